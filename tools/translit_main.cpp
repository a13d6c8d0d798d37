// suvarkin-translit: converts IAST text from files or standard input to
// Devanagari on standard output, for converting files and for scripts.
#include "transliteration.h"

#include <QByteArray>
#include <QFile>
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

// The offset of the first byte that does not start a well-formed UTF-8
// sequence (overlong forms, surrogates and values past U+10FFFF included),
// or nothing when all of it is well formed.
std::optional<qsizetype> firstInvalidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char lo = 0x80, hi = 0xbf; // allowed range of the second byte
        if (b >= 0xc2 && b <= 0xdf) {
            length = 2;
        } else if (b >= 0xe0 && b <= 0xef) {
            length = 3;
            if (b == 0xe0)
                lo = 0xa0;
            else if (b == 0xed)
                hi = 0x9f;
        } else if (b >= 0xf0 && b <= 0xf4) {
            length = 4;
            if (b == 0xf0)
                lo = 0x90;
            else if (b == 0xf4)
                hi = 0x8f;
        } else {
            return i;
        }
        if (i + length > n || p[i + 1] < lo || p[i + 1] > hi)
            return i;
        for (int k = 2; k < length; ++k) {
            if ((p[i + k] & 0xc0) != 0x80)
                return i;
        }
        i += length;
    }
    return std::nullopt;
}

std::optional<QByteArray> readAll(const QString &name)
{
    QFile file;
    const bool opened = name == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                     : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened) {
        complain(name + u": cannot open: "_s + file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        complain(name + u": cannot read: "_s + file.errorString());
        return std::nullopt;
    }
    return bytes;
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
        const std::optional<QByteArray> bytes = readAll(name);
        if (!bytes)
            return 1;
        if (const auto bad = firstInvalidUtf8(*bytes)) {
            const QString where = name == u"-" ? u"standard input"_s : name;
            complain(where + u": not valid UTF-8 at byte "_s + QString::number(*bad) +
                     u"; nothing was converted"_s);
            return 1;
        }
        QString converted = toDevanagari(QString::fromUtf8(*bytes));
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
