/*
 * Gives the readers expanded bytes whatever the storage: SequentialFile streams from start to end,
 * RandomAccessFile serves any offset. SequentialFile keeps a buffer that fill() extends, by plain
 * reads or by inflating, and its reading methods consume from that buffer. RandomAccessFile
 * settles its way of reading in the constructor: a plain file is sought directly, a dictzip file
 * is inflated by chunk through a two-slot cache, and other gzip is run through a SequentialFile
 * into a temporary file. Failures are thrown as SourceError with the shown name. Neither class
 * locks its position or buffers, so one object must not be used from two threads at once.
 */
#include "dictionaries/compressed_file.h"

#include "dictionaries/dictionary_source.h"
#include "dictionaries/source_text.h"
#include "logging.h"

#include <QDir>
#include <algorithm>
#include <cstring>
#include <zlib.h>

using namespace Qt::StringLiterals;

namespace UserDictionaries {

namespace {

constexpr qsizetype kBlock = 64 * 1024;
constexpr uchar kGzipFlagHeaderCrc = 0x02;
constexpr uchar kGzipFlagExtra = 0x04;
constexpr uchar kGzipFlagName = 0x08;
constexpr uchar kGzipFlagComment = 0x10;
constexpr uchar kGzipFlagsReserved = 0xe0;

// The uchar casts matter where char is signed: a byte such as 0x8b would otherwise extend its sign
// over the upper bits. Bytes 0x34 0x12 give 0x1234.
quint16 le16(const char *p)
{
    return quint16(uchar(p[0]) | uchar(p[1]) << 8);
}

quint32 le32(const char *p)
{
    return quint32(le16(p)) | quint32(le16(p + 2)) << 16;
}

// zlib leaves `msg` null for some errors, and then the bare code is reported.
QString zlibMessage(const z_stream &zs, int ret)
{
    if (zs.msg)
        return QString::fromLatin1(zs.msg);
    return u"zlib 错误 %1"_s.arg(ret);
}

bool isGzip(const QByteArray &head)
{
    return head.size() >= 2 && uchar(head[0]) == 0x1f && uchar(head[1]) == 0x8b;
}

// The dictzip chunk table in a gzip header's extra field: the "RA" subfield
// holds version 1, the chunk length, the count and each chunk's deflated
// size, all little-endian 16-bit numbers.
struct ChunkTable
{
    // An "RA" subfield was found, even if its content is unusable. compressionOf looks at this
    // alone, so a file with a broken table is refused by openDictzip rather than read as ordinary
    // gzip.
    bool present = false;
    // Set last, once the version and lengths have been checked and `sizes` is filled.
    bool valid = false;
    qint64 chunkLength = 0;
    std::vector<quint16> sizes;
};

// Walks the subfields, each made of two identifying bytes, a 16-bit length and that many bytes of
// data. The walk ends at the first "RA" or at a subfield that claims more than the field holds.
ChunkTable chunkTable(const QByteArray &extra)
{
    ChunkTable table;
    qsizetype p = 0;
    while (p + 4 <= extra.size()) {
        const qsizetype length = le16(extra.constData() + p + 2);
        if (p + 4 + length > extra.size())
            return table;
        if (extra[p] == 'R' && extra[p + 1] == 'A') {
            table.present = true;
            const char *data = extra.constData() + p + 4;
            if (length < 6 || le16(data) != 1)
                return table;
            table.chunkLength = le16(data + 2);
            const qsizetype count = le16(data + 4);
            // Three chunks need 6 + 2 * 3 = 12 bytes; more is accepted, less would read past the
            // subfield.
            if (length < 6 + 2 * count)
                return table;
            table.sizes.reserve(std::size_t(count));
            for (qsizetype i = 0; i < count; ++i)
                table.sizes.push_back(le16(data + 6 + 2 * i));
            table.valid = true;
            return table;
        }
        p += 4 + length;
    }
    return table;
}

// The gzip header at the start of `file`: its extra field, and where the
// deflated data begins (-1 when the header is cut short).
struct GzipHeader
{
    uchar flags = 0;
    QByteArray extra;
    qint64 dataStart = -1;
};

// Moves the file's position: it starts at 0 whatever the position was, and on success ends at the
// deflated data. An early return leaves `dataStart` at -1, though `flags` and `extra` may already
// be filled.
GzipHeader gzipHeader(QFile &file)
{
    GzipHeader header;
    file.seek(0);
    const QByteArray fixed = file.read(10);
    if (fixed.size() < 10 || !isGzip(fixed))
        return header;
    header.flags = uchar(fixed[3]);
    if (header.flags & kGzipFlagExtra) {
        const QByteArray length = file.read(2);
        if (length.size() < 2)
            return header;
        header.extra = file.read(le16(length.constData()));
        if (header.extra.size() < le16(length.constData()))
            return header;
    }
    // A name and a comment end with NUL; they are short, but read by blocks.
    for (const uchar flag : {kGzipFlagName, kGzipFlagComment}) {
        if (!(header.flags & flag))
            continue;
        for (;;) {
            const qint64 at = file.pos();
            const QByteArray block = file.read(4096);
            if (block.isEmpty())
                return header;
            if (const qsizetype nul = block.indexOf('\0'); nul >= 0) {
                // The block usually reaches beyond the NUL, so the position goes back to just
                // after it: a block read at 12 with its NUL at index 5 continues at 18.
                file.seek(at + nul + 1);
                break;
            }
        }
    }
    // The two bytes of the header checksum are stepped over, not compared.
    if (header.flags & kGzipFlagHeaderCrc && !file.seek(file.pos() + 2))
        return header;
    header.dataStart = file.pos();
    return header;
}

} // namespace

Compression compressionOf(const QString &path, const QString &shown)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(shown, u"无法打开：%1"_s.arg(file.errorString()));
    const GzipHeader header = gzipHeader(file);
    // A plain file and a cut-off gzip header both come back with `dataStart` -1, so the first two
    // bytes are read again to tell them apart.
    file.seek(0);
    if (!isGzip(file.read(2)))
        return Compression::None;
    return chunkTable(header.extra).present ? Compression::Dictzip : Compression::Gzip;
}

// ---------------------------------------------------------------------------

struct SequentialFile::Inflater
{
    z_stream zs{};
    QByteArray input;
    // True between the end of one gzip member and the start of the next; only then is the end of
    // the file a proper end.
    bool memberDone = false;
    bool ready = false;

    // 15 is the largest window, and adding 16 makes zlib expect the gzip header and check the
    // trailer itself.
    Inflater() { ready = inflateInit2(&zs, 15 + 16) == Z_OK; }
    ~Inflater()
    {
        if (ready)
            inflateEnd(&zs);
    }
    // zlib's internal state points back to its z_stream, so a copy would not work.
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;
};

SequentialFile::SequentialFile(const QString &path, QString shown, qint64 maxExpandedBytes)
    : m_shown(std::move(shown)), m_maxExpanded(maxExpandedBytes), m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        fail(u"无法打开：%1"_s.arg(m_file.errorString()));
    m_storedSize = m_file.size();
    // peek leaves the bytes in place; zlib needs to see the header from its first byte.
    if (isGzip(m_file.peek(2))) {
        m_inflater = std::make_unique<Inflater>();
        if (!m_inflater->ready)
            fail(u"zlib 无法初始化"_s);
    }
}

// Defined here because the unique_ptr needs the complete Inflater to delete it.
SequentialFile::~SequentialFile() = default;

void SequentialFile::fail(const QString &what) const
{
    throw SourceError(m_shown, what);
}

// For gzip, input already read but not yet inflated is taken off: 65536 bytes read with 60000
// waiting gives 5536.
qint64 SequentialFile::storedPosition() const
{
    if (!m_inflater)
        return m_position;
    return m_file.pos() - qint64(m_inflater->zs.avail_in);
}

// Appends at least one byte to m_buffer or returns false. It may move or reallocate the buffer, so
// pointers into it do not survive a call.
bool SequentialFile::fill()
{
    if (m_end)
        return false;
    // Dropping consumed bytes only when they make up half the buffer keeps the copying small
    // against what has been read.
    if (m_pos > 0 && m_pos >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    if (!m_inflater) {
        const qsizetype had = m_buffer.size();
        m_buffer.resize(had + kBlock);
        const qint64 got = m_file.read(m_buffer.data() + had, kBlock);
        if (got < 0)
            fail(u"读取失败：%1"_s.arg(m_file.errorString()));
        m_buffer.resize(had + got);
        m_end = got == 0;
        return got > 0;
    }
    z_stream &zs = m_inflater->zs;
    for (;;) {
        // next_in points into `input`, so the block may be overwritten only after zlib has used it
        // up.
        if (zs.avail_in == 0) {
            m_inflater->input.resize(kBlock);
            const qint64 got = m_file.read(m_inflater->input.data(), kBlock);
            if (got < 0)
                fail(u"读取失败：%1"_s.arg(m_file.errorString()));
            if (got == 0) {
                if (!m_inflater->memberDone)
                    fail(u"gzip 数据不完整（文件可能被截断）"_s);
                m_end = true;
                return false;
            }
            zs.next_in = reinterpret_cast<Bytef *>(m_inflater->input.data());
            zs.avail_in = uInt(got);
        }
        // This comes after the refill, so there is at least one byte to look at. Only the first is
        // tested here; inflate checks the rest of the new header.
        if (m_inflater->memberDone) {
            // Another member may follow; anything else after the data is
            // left unread, as gzip itself does.
            if (zs.next_in[0] != 0x1f) {
                qCDebug(lcDictionaries) << "bytes after the gzip data ignored in" << m_shown;
                m_end = true;
                return false;
            }
            // The reset keeps next_in and avail_in, so the next member goes on from the same input
            // block.
            inflateReset(&zs);
            m_inflater->memberDone = false;
        }
        const qsizetype had = m_buffer.size();
        m_buffer.resize(had + kBlock);
        zs.next_out = reinterpret_cast<Bytef *>(m_buffer.data() + had);
        zs.avail_out = uInt(kBlock);
        const int ret = inflate(&zs, Z_NO_FLUSH);
        const qsizetype produced = kBlock - qsizetype(zs.avail_out);
        m_buffer.resize(had + produced);
        // The sum runs on across members, so many small ones cannot add up to more than the bound
        // unnoticed. It is checked after each step, which keeps the excess within one block.
        m_expanded += produced;
        if (m_expanded > m_maxExpanded)
            fail(expansionRefused(m_maxExpanded));
        // Z_BUF_ERROR with no input left only asks for more, which the next round supplies.
        if (ret == Z_STREAM_END)
            m_inflater->memberDone = true;
        else if (ret != Z_OK && !(ret == Z_BUF_ERROR && zs.avail_in == 0))
            fail(u"gzip 数据损坏：%1"_s.arg(zlibMessage(zs, ret)));
        // A step may yield nothing, as when it consumes just a header or an empty member;
        // returning then would look like the end of the file.
        if (produced > 0)
            return true;
    }
}

QByteArray SequentialFile::readUntil(char delimiter, qsizetype maxBytes, bool *found)
{
    QByteArray out;
    for (;;) {
        const char *begin = m_buffer.constData() + m_pos;
        const qsizetype available = m_buffer.size() - m_pos;
        // One byte past `maxBytes` is searched, so a run of exactly `maxBytes` still finds its
        // delimiter. With a bound of 10 and 8 bytes gathered, up to 3 more are looked at.
        const qsizetype look = std::min(available, maxBytes + 1 - out.size());
        if (const void *hit = std::memchr(begin, delimiter, std::size_t(look))) {
            const qsizetype n = static_cast<const char *>(hit) - begin;
            out.append(begin, n);
            // The delimiter is consumed and counted in the position, though left out of the
            // result.
            m_pos += n + 1;
            m_position += n + 1;
            *found = true;
            return out;
        }
        out.append(begin, look);
        m_pos += look;
        m_position += look;
        if (out.size() > maxBytes || !fill()) {
            *found = false;
            return out;
        }
    }
}

QByteArray SequentialFile::read(qsizetype n)
{
    QByteArray out;
    while (out.size() < n) {
        if (m_pos == m_buffer.size() && !fill())
            break;
        const qsizetype take = std::min(n - out.size(), m_buffer.size() - m_pos);
        out.append(m_buffer.constData() + m_pos, take);
        m_pos += take;
        m_position += take;
    }
    return out;
}

// An empty buffer does not yet mean the end, so this may read and inflate, and may throw as fill()
// does.
bool SequentialFile::atEnd()
{
    return m_pos == m_buffer.size() && !fill();
}

// ---------------------------------------------------------------------------

RandomAccessFile::RandomAccessFile(const QString &path, QString shown, qint64 maxExpandedBytes)
    : m_shown(std::move(shown)), m_file(path)
{
    switch (compressionOf(path, m_shown)) {
    case Compression::None:
        if (!m_file.open(QIODevice::ReadOnly))
            fail(u"无法打开：%1"_s.arg(m_file.errorString()));
        m_plain = &m_file;
        m_size = m_file.size();
        break;
    case Compression::Dictzip:
        if (!m_file.open(QIODevice::ReadOnly))
            fail(u"无法打开：%1"_s.arg(m_file.errorString()));
        openDictzip(maxExpandedBytes);
        break;
    case Compression::Gzip:
        inflateToTemporary(path, maxExpandedBytes);
        break;
    }
}

RandomAccessFile::~RandomAccessFile() = default;

void RandomAccessFile::fail(const QString &what) const
{
    throw SourceError(m_shown, what);
}

// Builds the chunk offsets and checks them against the file size, the bound and the trailer, so
// that chunk() can rely on them.
void RandomAccessFile::openDictzip(qint64 maxExpanded)
{
    const GzipHeader header = gzipHeader(m_file);
    if (header.dataStart < 0)
        fail(u"gzip 文件头不完整（文件可能被截断）"_s);
    if (header.flags & kGzipFlagsReserved)
        fail(u"gzip 数据损坏：文件头的标志位无效"_s);
    const ChunkTable table = chunkTable(header.extra);
    // read() divides by the chunk length, so zero must not get through.
    if (!table.valid || table.chunkLength == 0)
        fail(u"dictzip 的块表无效"_s);
    const qint64 fileSize = m_file.size();
    m_chunkLength = table.chunkLength;
    m_chunkStarts.reserve(table.sizes.size() + 1);
    // Each chunk begins where the one before it ends: data at 100 with sizes 40 and 30 gives 100,
    // 140, 170. The extra last entry lets chunk() get any stored size as a difference.
    qint64 at = header.dataStart;
    for (const quint16 size : table.sizes) {
        m_chunkStarts.push_back(at);
        at += size;
    }
    m_chunkStarts.push_back(at);
    // The gzip trailer (CRC-32, then the size modulo 2^32) follows the last chunk.
    if (at + 8 > fileSize)
        fail(u"dictzip 的块表超出了文件末尾（文件可能被截断）"_s);
    const qint64 count = qint64(table.sizes.size());
    // All chunks but the last are full and the last holds at least one byte. Three chunks of 1000
    // thus expand to 2001 or more, which a bound of 2000 refuses.
    if (count > 0 && (count - 1) * m_chunkLength >= maxExpanded)
        fail(expansionRefused(maxExpanded));
    m_file.seek(fileSize - 4);
    const QByteArray trailer = m_file.read(4);
    if (trailer.size() < 4)
        fail(u"读取失败：%1"_s.arg(m_file.errorString()));
    m_size = le32(trailer.constData());
    if (m_size > maxExpanded)
        fail(expansionRefused(maxExpanded));
    // Three chunks of 1000 allow 2001 to 3000 bytes. Count and length are 16-bit numbers, so their
    // product stays below 2^32 and a size that passes has not wrapped round.
    const bool fits = count == 0
                          ? m_size == 0
                          : m_size > (count - 1) * m_chunkLength && m_size <= count * m_chunkLength;
    if (!fits)
        fail(u"dictzip 的块表与解压后的大小（%1 字节）不符"_s.arg(m_size));
}

void RandomAccessFile::inflateToTemporary(const QString &path, qint64 maxExpanded)
{
    // Without a chunk table there is no way into the middle of the stream:
    // it is inflated once, onto disk rather than into memory.
    SequentialFile in(path, m_shown, maxExpanded);
    m_temporary =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + u"/suvarkin-dictionary-XXXXXX"_s);
    if (!m_temporary->open())
        fail(u"无法创建临时文件：%1"_s.arg(m_temporary->errorString()));
    for (;;) {
        const QByteArray block = in.read(1024 * 1024);
        if (block.isEmpty())
            break;
        if (m_temporary->write(block) != block.size())
            fail(u"无法写入临时文件：%1"_s.arg(m_temporary->errorString()));
    }
    // Buffered writes can fail as late as this, so the flush is checked before the file is used
    // for reading.
    if (!m_temporary->flush())
        fail(u"无法写入临时文件：%1"_s.arg(m_temporary->errorString()));
    qCDebug(lcDictionaries) << "gzip without a chunk table inflated to a temporary file:" << m_shown
                            << in.position() << "bytes";
    // m_temporary owns the file and m_plain only borrows it; QTemporaryFile removes it from disk
    // when destroyed.
    m_plain = m_temporary.get();
    m_size = m_temporary->size();
}

// Returns the inflated chunk from the cache or loads it. `index` must be within the table, as it
// is not checked here. The reference is good only until its slot is loaded again, so use it before
// asking for further chunks.
const QByteArray &RandomAccessFile::chunk(qint64 index)
{
    for (const Chunk &c : m_recent) {
        if (c.index == index)
            return c.data;
    }
    const qint64 count = qint64(m_chunkStarts.size()) - 1;
    // The last chunk holds the remainder: a size of 2500 in three chunks of 1000 leaves 500.
    const qint64 expected =
        index + 1 < count ? m_chunkLength : m_size - (count - 1) * m_chunkLength;
    const qint64 start = m_chunkStarts[std::size_t(index)];
    const qint64 stored = m_chunkStarts[std::size_t(index) + 1] - start;
    if (!m_file.seek(start))
        fail(u"读取失败：%1"_s.arg(m_file.errorString()));
    QByteArray input = m_file.read(stored);
    if (input.size() != stored)
        fail(u"读取失败：%1"_s.arg(m_file.errorString()));

    Chunk &slot = m_recent[m_nextSlot];
    // The slots take turns by loading; a cache hit does not change which one is replaced next.
    m_nextSlot = 1 - m_nextSlot;
    // Marks the slot empty while it is overwritten, so a failure below cannot leave a damaged
    // chunk to be found under its old index.
    slot.index = -1;
    // One byte more than expected shows a chunk that inflates too far.
    slot.data.resize(expected + 1);
    z_stream zs{};
    // Negative window bits mean raw deflate: a chunk from the middle of the stream has no gzip
    // header or trailer of its own.
    if (inflateInit2(&zs, -15) != Z_OK)
        fail(u"zlib 无法初始化"_s);
    zs.next_in = reinterpret_cast<Bytef *>(input.data());
    zs.avail_in = uInt(input.size());
    zs.next_out = reinterpret_cast<Bytef *>(slot.data.data());
    zs.avail_out = uInt(slot.data.size());
    const int ret = inflate(&zs, Z_SYNC_FLUSH);
    const qint64 produced = qint64(slot.data.size()) - qint64(zs.avail_out);
    const QString message = zlibMessage(zs, ret);
    inflateEnd(&zs);
    // A chunk need not end the deflate stream, so Z_OK and Z_BUF_ERROR are accepted too and the
    // byte count below decides. inflateEnd has already run, so throwing here leaks nothing.
    if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR)
        fail(u"dictzip 第 %1 块的数据损坏：%2"_s.arg(index + 1).arg(message));
    if (produced != expected)
        fail(u"dictzip 第 %1 块解压后是 %2 字节，块表说是 %3 字节"_s.arg(index + 1)
                 .arg(produced)
                 .arg(expected));
    slot.data.resize(expected);
    slot.index = index;
    return slot.data;
}

// Returns exactly `length` bytes or throws. For dictzip the range may span chunks: with chunks of
// 1000, 30 bytes at 1990 take 10 from chunk 1 and 20 from chunk 2.
QByteArray RandomAccessFile::read(qint64 offset, qsizetype length)
{
    if (m_plain) {
        if (!m_plain->seek(offset))
            fail(u"读取失败：%1"_s.arg(m_plain->errorString()));
        QByteArray out = m_plain->read(length);
        if (out.size() != length)
            fail(u"读取失败：第 %1 字节起的 %2 字节读不到"_s.arg(offset).arg(length));
        return out;
    }
    QByteArray out;
    out.reserve(length);
    while (out.size() < length) {
        const qint64 at = offset + out.size();
        const QByteArray &data = chunk(at / m_chunkLength);
        const qint64 within = at % m_chunkLength;
        const qsizetype take =
            qsizetype(std::min<qint64>(length - out.size(), data.size() - within));
        // Without this, an offset past the end of the last chunk's data would make no progress and
        // loop for ever.
        if (take <= 0)
            fail(u"读取失败：第 %1 字节起的 %2 字节读不到"_s.arg(offset).arg(length));
        out.append(data.constData() + within, take);
    }
    return out;
}

} // namespace UserDictionaries
