// suvarkin-template: the analysis template generator of the home screens'
// "分析模板" dialog on the command line, for people who prepare analyses in a
// text editor. Reads IAST sentences, one a line, and writes the template
// document to standard output.
#include "analysis/analysis_template.h"
#include "app_identity.h"
#include "text/text_input.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <optional>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace Qt::StringLiterals;
using AnalysisTemplate::ScriptCode;

namespace {

constexpr int exitInput = 1; // unreadable file or invalid UTF-8
constexpr int exitUsage = 2;

void printError(const QString &message)
{
    std::fprintf(stderr, "suvarkin-template: %s\n", qUtf8Printable(message));
}

std::optional<QString> readInput(const QString &name)
{
    QString error;
    auto text = TextInput::readUtf8(name, &error);
    if (!text)
        printError(error);
    return text;
}

std::optional<ScriptCode> parseScript(const QString &value)
{
    if (value == u"latin")
        return ScriptCode::Latin;
    if (value == u"devanagari")
        return ScriptCode::Devanagari;
    if (value == u"both")
        return ScriptCode::Both;
    return AnalysisTemplate::scriptCodeFromText(value);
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
        "Exit status: 0 done, 1 an input cannot be read or is not UTF-8 text,\n"
        "2 wrong usage.\n\n"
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
    if (parser.isSet(u"help"_s))
        parser.showHelp(0);
    if (parser.isSet(u"version"_s))
        parser.showVersion();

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

    // Each input is split into lines on its own, so a file without a final
    // line break does not run into the next one.
    QString document;
    for (const QString &input : inputs) {
        const std::optional<QString> text = readInput(input);
        if (!text)
            return exitInput;
        document += AnalysisTemplate::analysisTemplate(*text, *script, formFactor);
    }

#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY); // line feeds exactly as generated
#endif
    const QByteArray out = document.toUtf8();
    if (std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size()) ||
        std::fflush(stdout) != 0) {
        printError(u"cannot write to standard output"_s);
        return exitInput;
    }
    return 0;
}
