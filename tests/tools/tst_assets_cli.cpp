// suvarkin-assets build as a whole program on a disk that fills up: it
// builds all three databases or replaces none, and says which it was.
#include "fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList kDatabases = {u"esk.o"_s, u"fff.o"_s, u"ges.o"_s};

// File name to SHA-256 of every file in `dir`.
QMap<QString, QByteArray> contentsOf(const QString &dir)
{
    QMap<QString, QByteArray> files;
    const QDir d(dir);
    for (const QString &name : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(d.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

Fixtures::ToolRun build(const QString &dataDir, const QString &outDir)
{
    return Fixtures::runTool(QStringLiteral(SUVARKIN_ASSETS_EXE),
                             {u"build"_s, u"--config"_s, QStringLiteral(SUVARKIN_CONFIG_FILE),
                              u"--data"_s, dataDir, u"--out"_s, outDir});
}

// `suvarkin-assets build` of the sample data with `mount` as the output
// folder, on a tmpfs of `size` bytes first given the files of `seed`.
std::optional<Fixtures::ToolRun> buildOnSmallDisk(qint64 size, const QString &mount,
                                                  const QString &seed, const QString &result,
                                                  QString *whyNot)
{
    return Fixtures::runOnSmallDisk(
        {size, mount, seed, result, QString()}, QStringLiteral(SUVARKIN_ASSETS_EXE),
        {u"build"_s, u"--config"_s, QStringLiteral(SUVARKIN_CONFIG_FILE), u"--data"_s,
         QStringLiteral(SUVARKIN_DATA_DIR), u"--out"_s, mount},
        whyNot);
}

qint64 totalSize(const QString &dir)
{
    qint64 total = 0;
    for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::Files))
        total += f.size();
    return total;
}

} // namespace

class TestAssetsCli : public QObject
{
    Q_OBJECT

    QTemporaryDir work;
    QString reference; // the sample databases built on a roomy disk
    QString old;       // an earlier, smaller build: what a failed build must leave
    qint64 sampleSize = 0;
    qint64 firstSize = 0;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        reference = work.filePath(u"reference"_s);
        Fixtures::ToolRun r = build(QStringLiteral(SUVARKIN_DATA_DIR), reference);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        sampleSize = totalSize(reference);
        firstSize = QFileInfo(reference + u"/esk.o"_s).size();

        // Old databases from a smaller data folder: one dictionary each.
        const QString oldData = work.filePath(u"old-data"_s);
        QDir().mkpath(oldData + u"/dictionaries"_s);
        QDir().mkpath(oldData + u"/grammar"_s);
        for (const QString &name : {u"dictionaries/orvel.txt"_s, u"dictionaries/tanvira.txt"_s,
                                    u"grammar/ges.tsv"_s})
            QVERIFY(QFile::copy(QStringLiteral(SUVARKIN_DATA_DIR) + u'/' + name,
                                oldData + u'/' + name));
        old = work.filePath(u"old"_s);
        r = build(oldData, old);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(contentsOf(old).keys(), kDatabases);
        QVERIFY(contentsOf(old) != contentsOf(reference));
    }

    // A disk too small for the old files and all three new ones together:
    // the build fails, says so truly, and leaves the old files exactly as
    // they were, with nothing else beside them. Sizes from room for none of
    // the new files to room for the first and a part of the second.
    void fullDiskReplacesNothing_data()
    {
        QTest::addColumn<bool>("withOld");
        QTest::addColumn<qint64>("room"); // free space after the old files
        QTest::newRow("old files, room for none") << true << qint64(16 * 1024);
        QTest::newRow("old files, room for the first only") << true << firstSize + 16 * 1024;
        QTest::newRow("old files, room for two") << true << sampleSize - 8 * 1024;
        QTest::newRow("empty folder, between the first and all three")
            << false << (firstSize + sampleSize) / 2;
    }
    void fullDiskReplacesNothing()
    {
        QFETCH(bool, withOld);
        QFETCH(qint64, room);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        const QString mount = work.filePath(u"mnt-"_s + tag);
        const QString result = work.filePath(u"result-"_s + tag);
        QVERIFY(QDir().mkpath(mount) && QDir().mkpath(result));
        const qint64 seedSize = withOld ? totalSize(old) : 0;
        // tmpfs counts whole pages; round up so the old files fit.
        const qint64 size = ((seedSize + room + 4095) / 4096 + kDatabases.size()) * 4096;

        QString whyNot;
        const auto run = buildOnSmallDisk(size, mount, withOld ? old : QString(), result, &whyNot);
        if (!run)
            QSKIP(qPrintable(whyNot));
        QCOMPARE(run->exitCode, 1);
        QCOMPARE(run->out, QByteArray());
        const QString err = QString::fromUtf8(run->err);
        QVERIFY2(err.contains(u"full"_s), qPrintable(err)); // what went wrong
        QVERIFY2(err.trimmed().endsWith(u"suvarkin-assets: build failed; nothing was replaced: "
                                        u"the files in %1 are as they were"_s.arg(mount)),
                 qPrintable(err));
        const QMap<QString, QByteArray> expected = withOld ? contentsOf(old) : QMap<QString, QByteArray>();
        QCOMPARE(contentsOf(result), expected);
    }

    // With room enough the same build on the same kind of disk succeeds and
    // gives the very files of a build elsewhere (it is deterministic).
    void roomyDiskBuildsEverything()
    {
        const QString mount = work.filePath(u"mnt-roomy"_s);
        const QString result = work.filePath(u"result-roomy"_s);
        QVERIFY(QDir().mkpath(mount) && QDir().mkpath(result));
        QString whyNot;
        const auto run = buildOnSmallDisk(8 * 1024 * 1024, mount, old, result, &whyNot);
        if (!run)
            QSKIP(qPrintable(whyNot));
        QVERIFY2(run->exitCode == 0, run->err.constData());
        QCOMPARE(contentsOf(result), contentsOf(reference));
    }
};

QTEST_GUILESS_MAIN(TestAssetsCli)
#include "tst_assets_cli.moc"
