// suvarkin-translit: converts IAST text from files or standard input to
// Devanagari on standard output, for converting files and for scripts.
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
    "Usage: suvarkin-translit [--trim] [FILE...]\n"
    "\n"
    "Converts Sanskrit in IAST romanisation to Devanagari.\n"
    "\n"
    "Reads each FILE (or standard input when no FILE is given, or for \"-\")\n"
    "as UTF-8 and writes its conversion to standard output, one input after\n"
    "another with nothing in between. A byte order mark at the start of an\n"
    "input is skipped. Upper case is read as lower case;\n"
    "characters that are not IAST pass through unchanged.\n"
    "\n"
    "Each conversion begins with one space and is otherwise written exactly,\n"
    "line breaks included.\n"
    "\n"
    "Options:\n"
    "  --trim     remove white space at both ends of each conversion\n"
    "             (the leading space, a final line break)\n"
    "  -h, --help show this help\n"
    "  --         treat every later argument as a FILE\n"
    "\n"
    "Exit status: 0 on success; 1 when an input cannot be read or is not valid\n"
    "UTF-8, or the output cannot be written (nothing is written then); 2 for\n"
    "a wrong option.\n";

void complain(const QString &message)
{
    std::fprintf(stderr, "suvarkin-translit: %s\n", qUtf8Printable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    bool trim = false;
    bool optionsEnded = false;
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!optionsEnded && (arg == u"--help" || arg == u"-h")) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (!optionsEnded && arg == u"--trim") {
            trim = true;
        } else if (!optionsEnded && arg == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.startsWith(u'-') && arg != u"-") {
            complain(u"unknown option "_s + arg + u" (see --help)"_s);
            return 2;
        } else {
            inputs << arg;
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
        QString converted = toDevanagari(*text);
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
