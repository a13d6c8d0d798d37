// Test fixtures: a known field cipher and tiny databases built on the fly
// with the asset builder's own code.
#pragma once

#include "asset_builder.h"
#include "data/field_cipher.h"

#include <QFuture>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace Fixtures {

// The cipher of the documented default settings.
const FieldCipher &cipher();

// Writes `entries` as a dictionary database at `path`; fails the test on error.
void writeDictionary(const QString &path, const QList<AssetBuilder::DictionaryEntry> &entries);
void writeGrammar(const QString &path, const QList<AssetBuilder::GrammarRow> &rows);

AssetBuilder::DictionaryEntry entry(const QString &dict, const QString &nick, const QString &name,
                                    const QString &desc = QStringLiteral("<b>desc</b>"),
                                    qint64 id = 0);

// A grammar row of paradigm word "deva" (天神) whose dual and plural are the
// singular with "-du" and "-pl" appended.
AssetBuilder::GrammarRow grammarRow(const QString &syllable, const QString &cat, const QString &sex,
                                    const QString &ge, const QString &single, qint64 id = 0);

// Runs an SQL statement against the file at `path` (to damage fixtures).
void execSql(const QString &path, const QString &sql);

// The outcome of running a command-line program.
struct ToolRun
{
    int exitCode = -1; // -1 when it crashed
    QByteArray out;
    QByteArray err;
};

// Runs `program` with `arguments`, `input` on its standard input, in
// `environment`; fails the test run when the program cannot start or does
// not finish.
ToolRun runTool(const QString &program, const QStringList &arguments, const QByteArray &input = {},
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Runs `program` with its standard output going to `outputFile` (such as
// /dev/full); `out` of the result stays empty.
ToolRun runToolInto(const QString &outputFile, const QString &program,
                    const QStringList &arguments, const QByteArray &input = {});

// Starts `program`, writes `input` to it and keeps its standard input open:
// the run a program must end by itself, on what it has read so far.
ToolRun runToolOnOpenInput(const QString &program, const QStringList &arguments,
                           const QByteArray &input);

// A small disk for a program to fill: `program` runs in a private mount
// namespace (unshare -rm) where `mountPoint` is a fresh tmpfs of
// `sizeBytes`, first given a copy of what `seedDir` holds (none when
// empty). Its standard output goes to `stdoutFile` when that is set (a path
// on the small disk, say), else back to the test. Afterwards what the small
// disk holds is copied into `resultDir`, for the test to look at. Where
// such a namespace cannot be made here, returns nothing and sets `whyNot`.
struct SmallDisk
{
    qint64 sizeBytes = 0;
    QString mountPoint;
    QString seedDir;
    QString resultDir;
    QString stdoutFile;
};
std::optional<ToolRun> runOnSmallDisk(const SmallDisk &disk, const QString &program,
                                      const QStringList &arguments, QString *whyNot,
                                      const QByteArray &input = {});

// Writes `bytes` to file `name` in `dir` and returns its path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);

// Waits for `future` and returns its result (rethrows what it raised).
template <typename T> T await(QFuture<T> future)
{
    future.waitForFinished();
    return future.result();
}

} // namespace Fixtures
