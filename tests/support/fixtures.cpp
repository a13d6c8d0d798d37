#include "fixtures.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace Fixtures {

const FieldCipher &cipher()
{
    static const FieldCipher c = *FieldCipher::create(QStringLiteral("Qx Rilvendo Tupa"),
                                                      QStringLiteral("Wembril Oska 9Lf"));
    return c;
}

void writeDictionary(const QString &path, const QList<AssetBuilder::DictionaryEntry> &entries)
{
    const QString error = AssetBuilder::writeDictionaryDatabase(path, cipher(), entries);
    if (!error.isEmpty())
        qFatal("fixture %s: %s", qPrintable(path), qPrintable(error));
}

void writeGrammar(const QString &path, const QList<AssetBuilder::GrammarRow> &rows)
{
    const QString error = AssetBuilder::writeGrammarDatabase(path, rows);
    if (!error.isEmpty())
        qFatal("fixture %s: %s", qPrintable(path), qPrintable(error));
}

AssetBuilder::DictionaryEntry entry(const QString &dict, const QString &nick, const QString &name,
                                    const QString &desc, qint64 id)
{
    AssetBuilder::DictionaryEntry e;
    e.id = id;
    e.dict = dict;
    e.nick = nick;
    e.name = name;
    e.desc = desc;
    return e;
}

AssetBuilder::GrammarRow grammarRow(const QString &syllable, const QString &cat, const QString &sex,
                                    const QString &ge, const QString &single, qint64 id)
{
    AssetBuilder::GrammarRow r;
    r.id = id;
    r.syllable = syllable;
    r.cat = cat;
    r.word = QStringLiteral("deva");
    r.sex = sex;
    r.explain = QStringLiteral("天神");
    r.ge = ge;
    r.single = single;
    r.dual = single + QStringLiteral("-du");
    r.plural = single + QStringLiteral("-pl");
    return r;
}

void execSql(const QString &path, const QString &sql)
{
    const QString name = QStringLiteral("fixture-exec");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
        QSqlQuery q(db);
        if (!q.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

namespace {

enum class Input { Close, KeepOpen };

ToolRun runProcess(QProcess &process, const QString &program, const QStringList &arguments,
                   const QByteArray &input, Input afterInput)
{
    process.start(program, arguments);
    if (!process.waitForStarted())
        qFatal("cannot start %s", qPrintable(program));
    process.write(input);
    if (afterInput == Input::Close)
        process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(program));
    ToolRun result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace

ToolRun runTool(const QString &program, const QStringList &arguments, const QByteArray &input,
                const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    return runProcess(process, program, arguments, input, Input::Close);
}

ToolRun runToolInto(const QString &outputFile, const QString &program,
                    const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.setStandardOutputFile(outputFile);
    return runProcess(process, program, arguments, input, Input::Close);
}

ToolRun runToolOnOpenInput(const QString &program, const QStringList &arguments,
                           const QByteArray &input)
{
    QProcess process;
    return runProcess(process, program, arguments, input, Input::KeepOpen);
}

std::optional<ToolRun> runOnSmallDisk(const SmallDisk &disk, const QString &program,
                                      const QStringList &arguments, QString *whyNot,
                                      const QByteArray &input)
{
    // Exit status 125 says the mount failed; the reason is on standard error.
    static const QString script = QStringLiteral(
        "mount -t tmpfs -o size=\"$SMALL_DISK_SIZE\" tmpfs \"$SMALL_DISK\" || exit 125\n"
        "if [ -n \"$SMALL_DISK_SEED\" ]; then cp -a \"$SMALL_DISK_SEED\"/. \"$SMALL_DISK\"/ "
        "|| exit 125; fi\n"
        "if [ -n \"$SMALL_DISK_STDOUT\" ]; then \"$@\" >\"$SMALL_DISK_STDOUT\"; else \"$@\"; fi\n"
        "status=$?\n"
        "cp -a \"$SMALL_DISK\"/. \"$SMALL_DISK_RESULT\"/ || exit 125\n"
        "exit $status\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SMALL_DISK"), disk.mountPoint);
    environment.insert(QStringLiteral("SMALL_DISK_SIZE"), QString::number(disk.sizeBytes));
    environment.insert(QStringLiteral("SMALL_DISK_SEED"), disk.seedDir);
    environment.insert(QStringLiteral("SMALL_DISK_RESULT"), disk.resultDir);
    environment.insert(QStringLiteral("SMALL_DISK_STDOUT"), disk.stdoutFile);
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("--version")});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0) {
        *whyNot = QStringLiteral("unshare (util-linux) is not available to mount a small tmpfs");
        return std::nullopt;
    }
    const ToolRun run = runTool(QStringLiteral("unshare"),
                                QStringList{QStringLiteral("-rm"), QStringLiteral("sh"),
                                            QStringLiteral("-c"), script, QStringLiteral("sh"),
                                            program} +
                                    arguments,
                                input, environment);
    if (run.exitCode == 125 || (run.exitCode != 0 && run.err.startsWith("unshare:"))) {
        *whyNot = QStringLiteral("a small tmpfs cannot be mounted here (user or mount "
                                 "namespaces not allowed): ") +
                  QString::fromLocal8Bit(run.err.trimmed());
        return std::nullopt;
    }
    return run;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace Fixtures
