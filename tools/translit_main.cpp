// suvarkin-translit: converts Sanskrit from files or standard input between
// Devanagari and the romanisations, on standard output, for converting
// files and for scripts. By default IAST to the application's Devanagari.
#include "text/scheme_conversion.h"
#include "text/scheme_detection.h"
#include "text/text_input.h"
#include "text/transliteration.h"
#include "tool_output.h"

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
    "Inputs are read line by line, and a line may be at most 1 MiB long.\n"
    "The output is written only when every input has been read and converted.\n"
    "\n"
    "Exit status: 0 on success; 1 when an input cannot be read, is not valid\n"
    "UTF-8 or has a line too long, or the output cannot be written (nothing is\n"
    "written then); 2 for a wrong option or scheme name.\n";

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

QByteArray schemeList()
{
    QString list;
    for (const SchemeInfo &info : allSchemes())
        list += QString::fromUtf16(info.name) + u'\t' + QString::fromUtf16(info.title) + u'\n';
    return list.toUtf8();
}

// Writes `bytes` at once (help, scheme list): 0, or 1 when that fails.
int writeNow(const QByteArray &bytes)
{
    QString error;
    if (ToolOutput::writeToStandardOutput(bytes, &error))
        return 0;
    complain(error);
    return 1;
}

struct Conversion
{
    std::optional<Scheme> to; // nothing: the application's Devanagari
    bool trim = false;

    // One piece of an input (a line with its break) converted; the
    // application's Devanagari begins each whole conversion with a space,
    // so a piece after the first goes without it.
    QString convert(const QString &text, Scheme from, bool first) const
    {
        if (to)
            return transliterate(text, from, *to);
        QString converted = from == Scheme::Iast
                                ? toDevanagari(text)
                                : toDevanagari(transliterate(text, from, Scheme::Iast));
        if (!first)
            converted.remove(0, 1);
        return converted;
    }
};

// Converts the lines `reader` gives into `out`, as the conversion of the
// whole input would be. False on a read or write error, in `error`.
bool convertLines(TextInput::LineReader &reader, Scheme from, const Conversion &conversion,
                  ToolOutput::Spool &out, QString *error)
{
    const qint64 start = out.size();
    qint64 keep = start; // with --trim: the end of the last non-blank text
    bool first = true;
    bool started = false;
    const auto put = [&](QString piece) {
        if (conversion.trim) {
            if (!started) {
                qsizetype lead = 0;
                while (lead < piece.size() && piece.at(lead).isSpace())
                    ++lead;
                piece.remove(0, lead);
                if (piece.isEmpty())
                    return true;
                started = true;
            }
            qsizetype last = piece.size();
            while (last > 0 && piece.at(last - 1).isSpace())
                --last;
            if (last > 0) {
                keep = out.size() + QStringView(piece).first(last).toUtf8().size();
            }
        }
        return out.write(piece.toUtf8());
    };
    while (const std::optional<QString> line = reader.next()) {
        if (!put(conversion.convert(*line, from, first))) {
            *error = out.error();
            return false;
        }
        first = false;
    }
    if (!reader.error().isEmpty()) {
        *error = reader.error();
        return false;
    }
    if (first && !put(conversion.convert(QString(), from, true))) { // an empty input
        *error = out.error();
        return false;
    }
    if (conversion.trim && !out.truncate(started ? keep : start)) {
        *error = out.error();
        return false;
    }
    return true;
}

// Reads input `name` through, guessing its scheme; with `copy` set, what
// was read is kept there for the conversion to read again.
std::optional<SchemeGuess> detectInput(const QString &name, ToolOutput::Spool *copy,
                                       QString *error)
{
    TextInput::LineReader reader(name);
    if (!reader.open()) {
        *error = reader.error();
        return std::nullopt;
    }
    SchemeDetector detector;
    while (const std::optional<QString> line = reader.next()) {
        detector.feed(*line);
        if (copy && !copy->write(line->toUtf8())) {
            *error = copy->error();
            return std::nullopt;
        }
    }
    if (!reader.error().isEmpty()) {
        *error = reader.error();
        return std::nullopt;
    }
    return detector.result();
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
        if (arg == u"--help" || arg == u"-h")
            return writeNow(usage);
        if (arg == u"--list-schemes")
            return writeNow(schemeList());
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
    // Inputs are read a line at a time, so memory stays flat whatever their
    // size; what is made waits in a spool.
    const Conversion conversion{to, trim};
    ToolOutput::Spool output;
    for (const QString &name : inputs) {
        QString error;
        bool ok = true;
        if (detect) {
            const std::optional<SchemeGuess> guess = detectInput(name, nullptr, &error);
            ok = guess && output.write((schemeName(guess->scheme) + u'\t' + guess->reason + u'\n')
                                           .toUtf8());
            if (guess && !ok)
                error = output.error();
        } else if (autoDetect) {
            // The scheme is known only at the end: read through once,
            // keeping the text, then convert the copy.
            ToolOutput::Spool copy;
            const std::optional<SchemeGuess> guess = detectInput(name, &copy, &error);
            ok = guess.has_value();
            if (ok) {
                QIODevice *device = copy.reader();
                ok = device != nullptr;
                if (!ok)
                    error = copy.error();
                TextInput::LineReader again(device, name);
                ok = ok && convertLines(again, guess->scheme, conversion, output, &error);
            }
        } else {
            TextInput::LineReader reader(name);
            ok = reader.open();
            if (!ok)
                error = reader.error();
            ok = ok && convertLines(reader, from, conversion, output, &error);
        }
        if (!ok) {
            complain(error + u"; nothing was converted"_s);
            return 1;
        }
    }
    QString error;
    if (!ToolOutput::commitToStandardOutput(output, &error)) {
        complain(error);
        return 1;
    }
    return 0;
}
