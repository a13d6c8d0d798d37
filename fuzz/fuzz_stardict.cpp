// StarDict files from anywhere: the pieces of the input are the .ifo, the
// .idx, the .dict and, when there is a fourth, the .syn. The first byte of
// the .ifo piece, when it is a digit, picks compressed names (1: .idx.gz,
// 2: .dict.dz, 4: .syn.gz, added), the piece's bytes then being the stored
// file, so the gzip and dictzip readers meet damaged headers too.
#include "fuzz_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QList<QByteArray> pieces = FuzzDictionary::pieces(data, size);
    while (pieces.size() < 3)
        pieces << QByteArray();
    int flags = 0;
    if (!pieces[0].isEmpty() && pieces[0][0] >= '0' && pieces[0][0] <= '7') {
        flags = pieces[0][0] - '0';
        pieces[0].remove(0, 1);
    }
    QTemporaryDir dir;
    const QDir d(dir.path());
    QDir().mkpath(d.filePath(QStringLiteral("work")));
    FuzzDictionary::write(d.filePath(QStringLiteral("t.ifo")), pieces[0]);
    FuzzDictionary::write(
        d.filePath(flags & 1 ? QStringLiteral("t.idx.gz") : QStringLiteral("t.idx")), pieces[1]);
    FuzzDictionary::write(
        d.filePath(flags & 2 ? QStringLiteral("t.dict.dz") : QStringLiteral("t.dict")), pieces[2]);
    if (pieces.size() > 3)
        FuzzDictionary::write(
            d.filePath(flags & 4 ? QStringLiteral("t.syn.gz") : QStringLiteral("t.syn")),
            pieces[3]);
    FuzzDictionary::readWhole(d.filePath(QStringLiteral("t.ifo")),
                              d.filePath(QStringLiteral("work")));
    return 0;
}
