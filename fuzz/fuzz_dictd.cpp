// dictd files from anywhere: the pieces of the input are the .index and the
// .dict; a first byte '1' in the index piece names the text .dict.dz, the
// piece then being the stored file (dictzip headers and chunks damaged too).
#include "fuzz_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QList<QByteArray> pieces = FuzzDictionary::pieces(data, size);
    while (pieces.size() < 2)
        pieces << QByteArray();
    bool dictzip = false;
    if (pieces[0].startsWith('1')) {
        dictzip = true;
        pieces[0].remove(0, 1);
    }
    QTemporaryDir dir;
    const QDir d(dir.path());
    QDir().mkpath(d.filePath(QStringLiteral("work")));
    FuzzDictionary::write(d.filePath(QStringLiteral("t.index")), pieces[0]);
    FuzzDictionary::write(
        d.filePath(dictzip ? QStringLiteral("t.dict.dz") : QStringLiteral("t.dict")), pieces[1]);
    FuzzDictionary::readWhole(d.filePath(QStringLiteral("t.index")),
                              d.filePath(QStringLiteral("work")));
    return 0;
}
