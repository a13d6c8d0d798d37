// suvarkin-assets: builds the bundled databases from the readable sources in
// data/, or a large synthetic main database for benchmarks.
#include "asset_builder.h"
#include "data/app_settings.h"
#include "data/field_cipher.h"
#include "tool_output.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Prefixes the message with the program's name and returns status 1, so that main can report and
// stop in one return statement.
int failWith(const QString &message)
{
    std::fprintf(stderr, "suvarkin-assets: %s\n", qUtf8Printable(message));
    return 1;
}

} // namespace

// Checks the command line first, then loads the settings and makes the cipher, and only then
// branches on the command. Both commands need the cipher, because the synthetic entries go through
// the same encrypting writer as a real build.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"suvarkin-assets"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Builds Suvarkin's databases.\n\n"
        "  build   reads <data>/dictionaries/*.txt and <data>/grammar/*.tsv and writes\n"
        "          esk.o, fff.o and ges.o into <out>, encrypted with the settings' key and IV.\n"
        "  synth   writes a synthetic main database of --entries entries to <out>/esk.o\n"
        "          (for benchmarks)."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"command"_s, u"build or synth"_s);
    QCommandLineOption configOpt(u"config"_s, u"Settings file with the field key and IV."_s,
                                 u"file"_s);
    QCommandLineOption dataOpt(u"data"_s, u"Folder of the sources (build)."_s, u"dir"_s);
    QCommandLineOption outOpt(u"out"_s, u"Output folder."_s, u"dir"_s);
    QCommandLineOption entriesOpt(u"entries"_s, u"Number of synthetic entries (synth)."_s, u"n"_s,
                                  u"200000"_s);
    QCommandLineOption seedOpt(u"seed"_s, u"Random seed (synth)."_s, u"n"_s, u"1"_s);
    parser.addOptions({configOpt, dataOpt, outOpt, entriesOpt, seedOpt});
    // parse() only reports a bad command line and leaves the exit to the caller, so the error gets
    // the same prefix and status as the others.
    if (!parser.parse(QCoreApplication::arguments()))
        return failWith(parser.errorText() + u" (see --help)"_s);
    // Written here rather than by the parser, which does not check the write.
    if (parser.isSet(u"help"_s)) {
        QString error;
        if (!ToolOutput::writeToStandardOutput(parser.helpText().toUtf8(), &error))
            return failWith(error);
        return 0;
    }

    const QStringList args = parser.positionalArguments();
    // The size test must come first: with no positional argument args[0] would be out of range.
    if (args.size() != 1 || (args[0] != u"build" && args[0] != u"synth"))
        return failWith(u"give one command, build or synth (see --help)"_s);
    if (!parser.isSet(configOpt) || !parser.isSet(outOpt))
        return failWith(u"--config and --out are required"_s);

    QString error;
    const auto settings = AppSettings::load(parser.value(configOpt), &error);
    if (!settings)
        return failWith(error);
    const auto cipher = FieldCipher::create(settings->fieldKey, settings->fieldIv);
    if (!cipher)
        return failWith(u"the field key or IV is malformed"_s);

    const QString outDir = parser.value(outOpt);
    if (args[0] == u"build") {
        if (!parser.isSet(dataOpt))
            return failWith(u"build needs --data"_s);
        const QStringList errors = AssetBuilder::buildAll(parser.value(dataOpt), outDir, *cipher);
        if (errors.isEmpty())
            return 0;
        // The last line says what became of the output folder.
        for (qsizetype i = 0; i + 1 < errors.size(); ++i)
            std::fprintf(stderr, "%s\n", qUtf8Printable(errors[i]));
        // With the errors a, b and c, the loop prints a and b on lines of their own, and this line
        // ends with "build failed; c".
        return failWith(u"build failed; "_s + errors.last());
    }

    bool ok = false;
    // toInt clears ok for text that is not a number and for one too large for an int. Without
    // --entries the option's default text, 200000, is parsed the same way.
    const int count = parser.value(entriesOpt).toInt(&ok);
    if (!ok || count <= 0)
        return failWith(u"--entries must be a positive number"_s);
    // ok is set afresh here. The default seed is 1, so two runs without --seed make the same
    // entries.
    const quint32 seed = parser.value(seedOpt).toUInt(&ok);
    if (!ok)
        return failWith(u"--seed must be a number"_s);
    // Only esk.o is written in this mode. The writer's empty text means success; any other text
    // becomes the error message.
    const QString problem = AssetBuilder::writeDictionaryDatabase(
        QDir(outDir).filePath(u"esk.o"_s), *cipher, AssetBuilder::syntheticEntries(count, seed));
    if (!problem.isEmpty())
        return failWith(problem);
    return 0;
}
