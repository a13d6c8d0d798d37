// suvarkin-translit: converts Sanskrit from files or standard input between
// Devanagari and the romanisations, on standard output, for converting
// files and for scripts. By default IAST to the application's Devanagari.
#include "text/scheme_conversion.h"
#include "text/scheme_detection.h"
#include "text/text_input.h"
#include "text/transliteration.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr char usage[] =
    "Usage: suvarkin-translit [--from=SCHEME|auto] [--to=SCHEME] [--trim] [FILE...]\n"
    "       suvarkin-translit --detect [FILE...]\n"
    "       suvarkin-translit --list-schemes\n"
    "\n"
    "Converts Sanskrit between Devanagari and the romanisations IAST,\n"
    "Harvard-Kyoto, SLP1, ITRANS and Velthuis.\n"
    "\n"
    "Reads each FILE (or standard input when no FILE is given, or for \"-\")\n"
    "as UTF-8 and writes its conversion to standard output, one input after\n"
    "another with nothing in between. A byte order mark at the start of an\n"
    "input is skipped. Numerals, dandas, om, accents and characters that are\n"
    "not letters of the scheme pass through unchanged.\n"
    "\n"
    "Without --to the output is the application's Devanagari: each conversion\n"
    "begins with one space and is otherwise written exactly, line breaks\n"
    "included; upper case is read as lower case. Input in another scheme than\n"
    "IAST is read through IAST. With --to the output is the plain conversion\n"
    "into that scheme.\n"
    "\n"
    "Options:\n"
    "  --from=SCHEME  the scheme of the input (default iast); auto detects it\n"
    "                 for each input\n"
    "  --to=SCHEME    the scheme of the output (default: the application's\n"
    "                 Devanagari)\n"
    "  --detect       write the detected scheme of each input and why, one\n"
    "                 line each, instead of converting\n"
    "  --list-schemes list the scheme names and exit\n"
    "  --trim         remove white space at both ends of each conversion\n"
    "                 (the leading space, a final line break)\n"
    "  -h, --help     show this help\n"
    "  --             treat every later argument as a FILE\n"
    "\n"
    "Schemes: devanagari, iast, hk (Harvard-Kyoto), slp1, itrans, velthuis.\n"
    "\n"
    "Exit status: 0 on success; 1 when an input cannot be read or is not valid\n"
    "UTF-8, or the output cannot be written (nothing is written then); 2 for\n"
    "a wrong option or scheme name.\n";

void complain(const QString &message)
{
    std::fprintf(stderr, "suvarkin-translit: %s\n", qUtf8Printable(message));
}

// The value of option `name` in `arg` ("--name=value"), or of the next
// argument ("--name value"); nothing when `arg` is another option.
std::optional<QString> optionValue(const QString &arg, QStringView name, int *i, int argc,
                                   char *argv[])
{
    if (arg.startsWith(name) && arg.size() > name.size() && arg[name.size()] == u'=')
        return arg.mid(name.size() + 1);
    if (arg == name && *i + 1 < argc)
        return QString::fromLocal8Bit(argv[++*i]);
    return std::nullopt;
}

std::optional<Scheme> parseScheme(const QString &name)
{
    const std::optional<Scheme> scheme = schemeFromName(name);
    if (!scheme)
        complain(u"unknown scheme "_s + name + u" (see --list-schemes)"_s);
    return scheme;
}

void listSchemes()
{
    for (const SchemeInfo &info : allSchemes()) {
        const QString line =
            QString::fromUtf16(info.name) + u'\t' + QString::fromUtf16(info.title) + u'\n';
        std::fputs(line.toUtf8().constData(), stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    bool trim = false;
    bool detect = false;
    bool optionsEnded = false;
    bool autoDetect = false;
    Scheme from = Scheme::Iast;
    std::optional<Scheme> to; // nothing: the application's Devanagari
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (optionsEnded || arg == u"-" || !arg.startsWith(u'-')) {
            inputs << arg;
            continue;
        }
        if (arg == u"--help" || arg == u"-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == u"--list-schemes") {
            listSchemes();
            return 0;
        }
        if (arg == u"--trim") {
            trim = true;
        } else if (arg == u"--detect") {
            detect = true;
        } else if (arg == u"--") {
            optionsEnded = true;
        } else if (const auto value = optionValue(arg, u"--from", &i, argc, argv)) {
            autoDetect = value->compare(u"auto", Qt::CaseInsensitive) == 0;
            if (!autoDetect) {
                const std::optional<Scheme> scheme = parseScheme(*value);
                if (!scheme)
                    return 2;
                from = *scheme;
            }
        } else if (const auto value = optionValue(arg, u"--to", &i, argc, argv)) {
            to = parseScheme(*value);
            if (!to)
                return 2;
        } else {
            complain(u"unknown option "_s + arg + u" (see --help)"_s);
            return 2;
        }
    }
    if (inputs.isEmpty())
        inputs << u"-"_s;

    // Everything is read, checked and converted before the first byte goes
    // out, so a bad input leaves the output empty rather than cut short.
    QByteArray output;
    for (const QString &name : inputs) {
        QString error;
        const std::optional<QString> text = TextInput::readUtf8(name, &error);
        if (!text) {
            complain(error + u"; nothing was converted"_s);
            return 1;
        }
        if (detect) {
            const SchemeGuess guess = detectScheme(*text);
            output += (schemeName(guess.scheme) + u'\t' + guess.reason + u'\n').toUtf8();
            continue;
        }
        const Scheme source = autoDetect ? detectScheme(*text).scheme : from;
        QString converted;
        if (to)
            converted = transliterate(*text, source, *to);
        else if (source == Scheme::Iast)
            converted = toDevanagari(*text);
        else
            converted = toDevanagari(transliterate(*text, source, Scheme::Iast));
        if (trim)
            converted = converted.trimmed();
        output += converted.toUtf8();
    }
    if (std::fwrite(output.constData(), 1, size_t(output.size()), stdout) !=
            size_t(output.size()) ||
        std::fflush(stdout) != 0) {
        complain(u"cannot write the output"_s);
        return 1;
    }
    return 0;
}
