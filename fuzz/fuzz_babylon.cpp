// Babylon glossary sources from anywhere: the input is the .gls file, or,
// when it begins with "PK" or the gzip magic, an archive or compressed file
// holding whatever it holds, which the archive reader takes apart first.
#include "fuzz_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTemporaryDir dir;
    const QDir d(dir.path());
    QDir().mkpath(d.filePath(QStringLiteral("work")));
    const QString file = d.filePath(QStringLiteral("t.gls"));
    FuzzDictionary::write(file, bytes);
    FuzzDictionary::readWhole(file, d.filePath(QStringLiteral("work")));
    return 0;
}
