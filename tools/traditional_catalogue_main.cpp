// suvarkin-traditional-catalogue SOURCE.ts OUT.ts: the build's step from the
// catalogue lupdate collects to the Traditional Chinese one lrelease compiles.
#include "traditional_catalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

// Returns 2 for a wrong number of arguments and 1 when reading, translating or writing fails, so a
// build can stop on it. The count of 3 includes the program name.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: suvarkin-traditional-catalogue SOURCE.ts OUT.ts\n");
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qUtf8Printable(args[1]),
                     qUtf8Printable(in.errorString()));
        return 1;
    }
    QString error;
    const auto translated = TraditionalCatalogue::translate(in.readAll(), &error);
    if (!translated) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(args[1]), qUtf8Printable(error));
        return 1;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // leaves an earlier output as it was. The tests run in order: a short write returns before
    // commit() is reached.
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(*translated) != translated->size() ||
        !out.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qUtf8Printable(args[2]),
                     qUtf8Printable(out.errorString()));
        return 1;
    }
    return 0;
}
