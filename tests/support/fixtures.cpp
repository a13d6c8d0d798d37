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

ToolRun runTool(const QString &program, const QStringList &arguments, const QByteArray &input,
                const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted())
        qFatal("cannot start %s", qPrintable(program));
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(program));
    ToolRun result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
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
