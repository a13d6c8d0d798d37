// dictd files from anywhere: the parts of the input are the .index and the
// .dict; a first byte '1' in the index part names the text .dict.dz, the
// part then being the stored file (dictzip headers and chunks damaged too).
#include "fuzz_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QList<QByteArray> parts = FuzzDictionary::parts(data, size);
    while (parts.size() < 2)
        parts << QByteArray();
    bool dictzip = false;
    if (parts[0].startsWith('1')) {
        dictzip = true;
        parts[0].remove(0, 1);
    }
    QTemporaryDir dir;
    const QDir d(dir.path());
    QDir().mkpath(d.filePath(QStringLiteral("work")));
    FuzzDictionary::write(d.filePath(QStringLiteral("t.index")), parts[0]);
    FuzzDictionary::write(
        d.filePath(dictzip ? QStringLiteral("t.dict.dz") : QStringLiteral("t.dict")), parts[1]);
    FuzzDictionary::readWhole(d.filePath(QStringLiteral("t.index")),
                              d.filePath(QStringLiteral("work")));
    return 0;
}
