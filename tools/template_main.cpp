// suvarkin-template: the analysis template generator of the home screens'
// "分析模板" dialog on the command line, for people who prepare analyses in a
// text editor. Reads IAST sentences, one a line, and writes the template
// document to standard output.
#include "analysis/analysis_template.h"
#include "app_identity.h"
#include "text/text_input.h"
#include "tool_output.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <optional>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int exitInput = 1; // unreadable file or invalid UTF-8
constexpr int exitUsage = 2;

void printError(const QString &message)
{
    std::fprintf(stderr, "suvarkin-template: %s\n", qUtf8Printable(message));
}

// Writes `text` at once (help, version): 0, or 1 when that fails.
int writeNow(const QString &text)
{
    QString error;
    if (ToolOutput::writeToStandardOutput(text.toUtf8(), &error))
        return 0;
    printError(error);
    return 1;
}

std::optional<ScriptCode> parseScript(const QString &value)
{
    if (value == u"latin")
        return ScriptCode::Latin;
    if (value == u"devanagari")
        return ScriptCode::Devanagari;
    if (value == u"both")
        return ScriptCode::Both;
    return scriptCodeFromText(value);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"suvarkin-template"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(SUVARKIN_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Turns IAST Sanskrit sentences, one a line, into a fill-in grammatical\n"
        "analysis template (the sentence, its Devanagari form, a decomposition\n"
        "section, one entry per word and a translation heading), the same text the\n"
        "app's \"分析模板\" dialog copies. Reads the files named, in order, or standard\n"
        "input when none is named (\"-\" also means standard input), and writes the\n"
        "template to standard output as UTF-8.\n\n"
        "Every line gives one block, an empty line too; words are separated by\n"
        "whitespace, and a \"|\" (danda) alone or attached to a word is not a word.\n\n"
        "Inputs are read line by line; a line may be at most 1 MiB long. The\n"
        "template is written only when every input has been read.\n\n"
        "Exit status: 0 done, 1 an input cannot be read, is not UTF-8 text or has\n"
        "a line too long, or the output cannot be written (nothing is written\n"
        "then), 2 wrong usage.\n\n"
        "Example:\n"
        "  suvarkin-template --script=latin sentences.txt > analysis.txt"_s);
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption scriptOpt(
        u"script"_s,
        u"Script of the Sanskrit forms: latin (or i), devanagari (or d), both (or a). "
        "Default: both."_s,
        u"script"_s, u"both"_s);
    QCommandLineOption phoneOpt(
        u"phone"_s, u"Use the phone app's block header: the Devanagari sentence only for "
                    "devanagari and both, and for both after the romanised sentence again."_s);
    parser.addOptions({scriptOpt, phoneOpt});
    parser.addPositionalArgument(u"files"_s, u"Input files (default: standard input)."_s,
                                 u"[files...]"_s);

    if (!parser.parse(QCoreApplication::arguments())) {
        printError(parser.errorText() % u" (see --help)"_s);
        return exitUsage;
    }
    // Written here rather than by the parser, which does not check the write.
    if (parser.isSet(u"help"_s))
        return writeNow(parser.helpText());
    if (parser.isSet(u"version"_s))
        return writeNow(QCoreApplication::applicationName() + u' ' +
                        QCoreApplication::applicationVersion() + u'\n');

    const std::optional<ScriptCode> script = parseScript(parser.value(scriptOpt));
    if (!script) {
        printError(u"unknown --script value \"%1\": use latin, devanagari or both"_s.arg(
            parser.value(scriptOpt)));
        return exitUsage;
    }
    const FormFactor formFactor = parser.isSet(phoneOpt) ? FormFactor::Phone : FormFactor::Desktop;

    QStringList inputs = parser.positionalArguments();
    if (inputs.isEmpty())
        inputs.append(u"-"_s);

    // Each input is read line by line and each line becomes its block at
    // once, so memory stays flat whatever the input's size; the document
    // waits in a spool until every input has been read, so an input error
    // leaves the output empty. Every line ends at its own input's end, so a
    // file without a final line break does not run into the next one.
    ToolOutput::Spool document;
    for (const QString &input : inputs) {
        TextInput::LineReader reader(input);
        if (!reader.open()) {
            printError(reader.error());
            return exitInput;
        }
        while (const std::optional<QString> piece = reader.next()) {
            // A piece ends at a line feed; a lone CR inside it breaks lines too.
            QString blocks;
            for (const QString &line : AnalysisTemplate::templateLines(*piece))
                blocks += AnalysisTemplate::analysisSentence(line, *script, formFactor);
            if (!document.write(blocks.toUtf8())) {
                printError(document.error());
                return exitInput;
            }
        }
        if (!reader.error().isEmpty()) {
            printError(reader.error());
            return exitInput;
        }
    }

#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY); // line feeds exactly as generated
#endif
    QString error;
    if (!ToolOutput::commitToStandardOutput(document, &error)) {
        printError(error);
        return exitInput;
    }
    return 0;
}
