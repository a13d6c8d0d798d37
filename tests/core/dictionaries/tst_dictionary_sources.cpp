// Reading the dictionaries students bring: StarDict, dictd and Babylon
// glossaries, plain, gzip, dictzip and in archives; what each delivers, in
// which order, and the message for each thing that can be wrong in a file.
// Fixtures are written byte by byte, by pyglossary and dictzip, and the
// FreeDict Sanskrit–German dictionary Debian installs is read as it is.
#include "dictionaries/dictd_reader.h"
#include "dictionaries/dictionary_source.h"
#include "dictionary_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;
using namespace UserDictionaries;
using namespace DictionaryFixtures;

// The data functions use these types as columns, and QFETCH gets them back through Qt's meta-type
// system, which has to know them first.
Q_DECLARE_METATYPE(UserDictionaries::ReadLimits)
Q_DECLARE_METATYPE(DictionaryFixtures::StarDict)
Q_DECLARE_METATYPE(QList<DictionaryFixtures::Member>)
Q_DECLARE_METATYPE(DictionaryFixtures::ArchiveFormat)

namespace {

// These three belong to the system, not to the test data. The tests that use them fail, rather
// than skip, on a machine without them.
const QString kFreeDictIndex = u"/usr/share/dictd/freedict-san-deu.index"_s;
const QString kPyglossary = u"/usr/bin/pyglossary"_s;
const QString kSdcv = u"/usr/bin/sdcv"_s;

QString formatLabel(BodyFormat format)
{
    // There is no default label, so a compiler can warn here when BodyFormat gains a value. The
    // "?" is reached only by a value outside the three.
    switch (format) {
    case BodyFormat::Plain:
        return u"plain"_s;
    case BodyFormat::Html:
        return u"html"_s;
    case BodyFormat::Xdxf:
        return u"xdxf"_s;
    }
    return u"?"_s;
}

// An entry as one line: headwords, body and format, so that a list of them
// compares with a readable difference.
QString shown(const SourceEntry &entry)
{
    return entry.headwords.join(u" | "_s) + u" = "_s + entry.body + u" ("_s +
           formatLabel(entry.format) + u")"_s;
}

// The expected side of shown(): both must build the same form, such as "deva | devaH = god
// (plain)", or each comparison of entries fails. Several headwords are passed already joined by "
// | ".
QString entry(const QString &headwords, const QString &body, const QString &format = u"plain"_s)
{
    return headwords + u" = "_s + body + u" ("_s + format + u")"_s;
}

// What one complete reading gave. The two lists run in parallel: entries[i] is raw[i] in the form
// of shown().
struct Read
{
    SourceInfo info;
    QStringList entries;
    QList<SourceEntry> raw;
};

// The base that most StarDict tests alter. The texts give a .dict of 7 bytes, "godfire", with
// offsets 0 and 3. Each .idx record is 4 letters, a NUL and two 4-byte numbers, 13 bytes, so the
// .idx has 26. The expected messages below count on these sizes.
StarDict twoEntries()
{
    StarDict d;
    d.entries = {{"deva", "god"}, {"agni", "fire"}};
    return d;
}

// The smallest glossary with a name and one entry, ready to be put in an archive under any path.
QList<Member> glossaryMember(const QString &name)
{
    return {{name, "#bookname=Glossary\n\ndeva\ngod\n"}};
}

// Letters that do not compress, the same on every run.
QByteArray noise(qsizetype n)
{
    QByteArray out;
    quint32 x = 12345;
    for (qsizetype i = 0; i < n; ++i) {
        // A linear congruential generator; the unsigned arithmetic wraps at 32 bits, which is well
        // defined.
        x = x * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a short period, so the letter is drawn
        // from the upper 16. The remainder, 0 to 25, gives a to z.
        out += char('a' + (x >> 16) % 26);
    }
    return out;
}

} // namespace

class TestDictionarySources : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Set by read() alone; failure() hands back the error itself. Tests print it when a reading
    // they expected to succeed gave nothing.
    QString m_error;

    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    // Holds the files a test offers for reading. Without a name it gives the folder itself, in the
    // form the writers of the fixtures take.
    QString src(const QString &name = {}) const { return path(u"src/"_s + name); }
    // The folder handed to openSource() for what it unpacks, kept apart from src() so that tests
    // can tell unpacked files from those they wrote.
    QString work() const { return path(u"work"_s); }

    // Opens and reads all of `file`; on a SourceError nothing, with its
    // message in m_error.
    std::optional<Read> read(const QString &file, const ReadLimits &limits = {})
    {
        try {
            auto source = openSource(file, work(), limits);
            // The description is taken before the first entry is read, so what the tests compare
            // in info is known from opening alone.
            Read r{source->info(), {}, {}};
            source->read([&](SourceEntry &&e) {
                // The line must be made before the entry is moved into raw; the other way round it
                // would be built from an emptied entry.
                r.entries << shown(e);
                r.raw << std::move(e);
                return true;
            });
            return r;
        } catch (const SourceError &e) {
            // Entries delivered before the error are dropped with r: a reading is complete or it
            // is nothing.
            m_error = e.message();
            return std::nullopt;
        }
    }

    // The SourceError opening and reading `file` throws, if any.
    std::optional<SourceError> failure(const QString &file, const ReadLimits &limits = {})
    {
        // Opening and reading stand in one try block because a fault may show in either, and the
        // tests do not fix in which.
        try {
            auto source = openSource(file, work(), limits);
            source->read([](SourceEntry &&) { return true; });
        } catch (const SourceError &e) {
            return e;
        }
        return std::nullopt;
    }

    struct Written
    {
        QString file;
        QList<qint64> steps; // where progress is after each 1024 entries, and at the end
    };

    // Writes a dictionary of `count` entries in `format`, the second one's
    // text not UTF-8 when `broken`: the file to open, and the bytes of the
    // file progress counts in (the .idx, the .dict, the glossary) up to
    // every 1024th entry and in all.
    Written manyEntries(const QString &format, int count, bool broken)
    {
        // The byte 0xFF occurs nowhere in valid UTF-8, so the second entry's text fails at its
        // first byte.
        const auto text = [&](int i) {
            return broken && i == 1 ? "\xff"_ba : "text " + QByteArray::number(i);
        };
        Written out;
        qint64 bytes = 0;
        const auto step = [&](int i, qint64 entryBytes) {
            bytes += entryBytes;
            // i counts from 0, so after the entry with i = 1023 the first step is noted. With 3000
            // entries there are steps after 1024 and 2048.
            if ((i + 1) % 1024 == 0)
                out.steps << bytes;
        };
        if (format == u"StarDict") {
            StarDict d;
            for (int i = 0; i < count; ++i) {
                d.entries.append({"w" + QByteArray::number(i), text(i)});
                // The size of one .idx record: the headword, its NUL, and offset and size of 4
                // bytes each. For "w0" that is 2 + 1 + 8 = 11.
                step(i, d.entries.back().word.size() + 1 + 8);
            }
            out.file = writeStarDict(src(), u"t"_s, d);
        } else if (format == u"dictd") {
            QList<DictdEntry> entries;
            for (int i = 0; i < count; ++i) {
                entries.append({{"w" + QByteArray::number(i)}, text(i), {}});
                // For dictd the progress counts the .dict, so the text's bytes are added and the
                // index line is left out.
                step(i, entries.back().text.size());
            }
            out.file = writeDictd(src(), u"t"_s, entries);
        } else {
            QByteArray glossary = "#bookname=B\n\n";
            // In a glossary the header belongs to the same file as the entries, so its 13 bytes
            // are counted before the first one.
            bytes = glossary.size();
            for (int i = 0; i < count; ++i) {
                // The blank line that ends an entry belongs to it: "w0", "text 0" and three line
                // feeds make 11 bytes, so the second entry starts at byte 24.
                const QByteArray one = "w" + QByteArray::number(i) + "\n" + text(i) + "\n\n";
                glossary += one;
                step(i, one.size());
            }
            out.file = src(u"t.gls"_s);
            writeFile(out.file, glossary);
        }
        // The last step is the size of the whole file. The count of 3000 used by the test is no
        // multiple of 1024, so this value differs from the step before it.
        out.steps << bytes;
        return out;
    }

    // Checks that reading `file` fails naming `expectedFile` with a
    // message holding `fragment`.
    void expectFailure(const QString &file, const ReadLimits &limits, const QString &expectedFile,
                       const QString &fragment)
    {
        const auto error = failure(file, limits);
        // Must come first, since the checks below dereference the optional. A failed check returns
        // from this helper only; the calling test goes on with its next line.
        QVERIFY2(error, "no error");
        // The file name must match exactly, while the message needs only to contain the fragment.
        // That lets a row leave out parts of the text, such as the entry's number.
        QCOMPARE(error->file(), expectedFile);
        QVERIFY2(error->what_().contains(fragment), qPrintable(error->message()));
        QVERIFY(error->message().startsWith(expectedFile + u": "_s));
    }

private Q_SLOTS:
    void init()
    {
        // A new folder for each test and each data row; replacing the pointer deletes the one
        // before. Leftovers would matter, because the readers look for companion files next to the
        // one picked.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir().mkpath(src()));
        QVERIFY(QDir().mkpath(work()));
        m_error.clear();
    }

    // ---- StarDict -------------------------------------------------------

    void stardictFields_data()
    {
        // The value of sametypesequence: one letter for each field of every entry, or empty when
        // the entries carry the letters themselves.
        QTest::addColumn<QByteArray>("types");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("format");

        QTest::newRow("m: plain text") << "m"_ba
                                       << "god"_ba << u"god"_s << u"plain"_s;
        // With sametypesequence each text field but the last ends in NUL, and the last runs to the
        // end of the entry. The _ba literal knows its length, so the NUL inside it is kept.
        QTest::newRow("t then m: phonetic and text")
            << "tm"_ba
            << "de\xcb\x90va\0god"_ba << u"deːva\ngod"_s << u"plain"_s;
        QTest::newRow("h: HTML") << "h"_ba
                                 << "<b>deva</b>"_ba << u"<b>deva</b>"_s << u"html"_s;
        // There is no format of its own for Pango markup; its simple tags are passed on as HTML.
        QTest::newRow("g: Pango markup read as HTML")
            << "g"_ba
            << "<i>deva</i>"_ba << u"<i>deva</i>"_s << u"html"_s;
        QTest::newRow("x: XDXF") << "x"_ba
                                 << "<k>deva</k> god"_ba << u"<k>deva</k> god"_s << u"xdxf"_s;
        // An entry has a single format. As one field is HTML, the plain one is converted: "<"
        // becomes "&lt;", its line feed becomes "<br>", and another "<br>" joins the two fields.
        QTest::newRow("m then h: the text escaped into HTML")
            << "mh"_ba
            << "a<b\nc\0<i>x</i>"_ba << u"a&lt;b<br>c<br><i>x</i>"_s << u"html"_s;
        // The same conversion for XDXF: "&" becomes "&amp;", but the fields are joined by a line
        // feed instead of "<br>".
        QTest::newRow("t then x: the text escaped into XDXF")
            << "tx"_ba
            << "a&b\0<k>deva</k>"_ba << u"a&amp;b\n<k>deva</k>"_s << u"xdxf"_s;
        // When HTML and XDXF meet, the result is labelled HTML and the XDXF tags go through
        // unchanged.
        QTest::newRow("h then x: HTML holds both")
            << "hx"_ba
            << "<b>a</b>\0<k>b</k>"_ba << u"<b>a</b><br><k>b</k>"_s << u"html"_s;
        // The list is text ended by a NUL, so skipping it means going on right after that NUL.
        QTest::newRow("r: a resource list is left out")
            << "rm"_ba
            << "deva.png\0god"_ba << u"god"_s << u"plain"_s;
        // A field with a capital letter is binary. When another field follows, it begins with its
        // size as a 32-bit big-endian number; here 3, so the reader passes over "PNG" to reach
        // "god".
        QTest::newRow("P first: a picture with its size is left out")
            << "Pm"_ba << be32(3) + "PNG" + "god" << u"god"_s << u"plain"_s;
        // As the last field a binary one has no size and takes the rest of the entry, so
        // "RIFF...." must not be read as a length.
        QTest::newRow("W last: a sound to the end is left out")
            << "mW"_ba
            << "god\0RIFF...."_ba << u"god"_s << u"plain"_s;
        // The last field needs no NUL, but one that is there is dropped and does not count as a
        // NUL inside the text.
        QTest::newRow("the last field ending in NUL") << "m"_ba
                                                      << "god\0"_ba << u"god"_s << u"plain"_s;
        // An empty sametypesequence means that each field in the .dict starts with its own type
        // letter. The plain "god" is then joined to the HTML as in the rows above.
        QTest::newRow("each field typed")
            << ""_ba << textField('m', "god") + textField('h', "<b>x</b>") << u"god<br><b>x</b>"_s
            << u"html"_s;
        QTest::newRow("each field typed, a picture among them")
            << ""_ba << binaryField('P', "\x89PNG") + textField('m', "god") << u"god"_s
            << u"plain"_s;
        // An entry without text is still delivered, with an empty body and the plain format, so
        // the number of entries stays that of the .idx.
        QTest::newRow("only a picture")
            << ""_ba << binaryField('P', "PNG") << QString() << u"plain"_s;
        QTest::newRow("CR LF and CR become line feeds")
            << "m"_ba
            << "a\r\nb\rc"_ba << u"a\nb\nc"_s << u"plain"_s;
        // Dropped are 0x01, 0x7F, U+0085, U+202E and U+2066. The literal is written in pieces
        // because a \x escape takes in every hex digit that follows: "\x01b" would be a single
        // character.
        QTest::newRow("control and bidirectional characters go, tabs and line feeds stay")
            << "m"_ba
            << "a\x01"
               "b\x7f\xc2\x85"
               "c\xe2\x80\xae"
               "d\xe2\x81\xa6\te\n"_ba
            << u"abcd\te\n"_s << u"plain"_s;
    }
    void stardictFields()
    {
        QFETCH(QByteArray, types);
        QFETCH(QByteArray, data);
        QFETCH(QString, body);
        QFETCH(QString, format);
        StarDict d;
        d.sametypesequence = types;
        d.entries = {{"deva", data}};
        const auto r = read(writeStarDict(src(), u"t"_s, d));
        QVERIFY2(r, qPrintable(m_error));
        QCOMPARE(r->entries, QStringList{entry(u"deva"_s, body, format)});
    }

    // Entries come in the order of the .idx, a headword twice is two
    // entries, and each synonym joins the entry it points to, in the order
    // of the .syn (one equal to the headword adds nothing).
    void stardictEntriesAndSynonyms()
    {
        StarDict d;
        d.version = "3.0.0";
        d.bookname = "Deva <Test>";
        d.entries = {{"deva", "god"}, {"agni", "fire"}, {"deva", "a second deva"}};
        // The number is the entry's place in the .idx, counted from 0. So "devaH" joins the first
        // entry and, by its second line, also the third, which has the same headword but another
        // text.
        d.synonyms = {{"devaH", 0}, {"sura", 0}, {"vahni", 1}, {"deva", 0}, {"devaH", 2}};
        d.moreIfoLines = {"description=For the <b>tests</b><br>only", "author=Tanvira",
                          "email=t@example.org", "website=https://example.org/", "date=2026.01.01"};
        const auto r = read(writeStarDict(src(), u"t"_s, d));
        QVERIFY2(r, qPrintable(m_error));
        QCOMPARE(r->entries, (QStringList{entry(u"deva | devaH | sura"_s, u"god"_s),
                                          entry(u"agni | vahni"_s, u"fire"_s),
                                          entry(u"deva | devaH"_s, u"a second deva"_s)}));
        QCOMPARE(r->info.format, SourceFormat::StarDict);
        QCOMPARE(r->info.name, u"Deva <Test>"_s);
        QCOMPARE(r->info.description, u"For the <b>tests</b><br>only"_s);
        QCOMPARE(r->info.copyright, u"Tanvira\nt@example.org"_s);
        QCOMPARE(r->info.website, u"https://example.org/"_s);
        QCOMPARE(r->info.declaredEntries, 3);
        // The figure from the .ifo covers all five lines of the .syn, also the "deva" that adds no
        // headword.
        QCOMPARE(r->info.declaredSynonyms, 5);
        QCOMPARE(r->info.path, src(u"t.ifo"_s));
    }

    // idxoffsetbits=64: eight-byte offsets, the high half included.
    void stardictOffsets64()
    {
        StarDict d = twoEntries();
        d.version = "3.0.0";
        d.offsets64 = true;
        auto r = read(writeStarDict(src(), u"t"_s, d));
        QVERIFY2(r, qPrintable(m_error));
        QCOMPARE(r->entries,
                 (QStringList{entry(u"deva"_s, u"god"_s), entry(u"agni"_s, u"fire"_s)}));

        // Replaces the first offset by 2 to the power 32, whose lower half is zero. A reader that
        // dropped the upper half would find "god" at offset 0 and report nothing.
        d.offsets = {quint64(1) << 32};
        expectFailure(
            writeStarDict(src(), u"t"_s, d), {}, u"t.idx"_s,
            u"第 1 个词条“deva”指向 t.dict 的第 4294967296 字节起的 3 字节，超出了文件末尾（7 字节）"_s);
    }

    void stardictCompressed_data()
    {
        QTest::addColumn<bool>("idxGzip");
        QTest::addColumn<QString>("dict"); // how the .dict is stored
        QTest::addColumn<bool>("synGzip");
        QTest::newRow("plain") << false << u".dict"_s << false;
        QTest::newRow(".idx.gz") << true << u".dict"_s << false;
        QTest::newRow(".dict.dz by dictzip") << false << u".dict.dz"_s << false;
        // Plain gzip has no table of chunks to jump by, so this row asks for the text without the
        // random access that dictzip offers.
        QTest::newRow(".dict.gz without a chunk table") << false << u".dict.gz"_s << false;
        QTest::newRow(".syn.gz") << false << u".dict"_s << true;
        QTest::newRow("all compressed") << true << u".dict.dz"_s << true;
    }
    // Texts over several dictzip chunks (about 58 KB each), read in index
    // order, which here runs backwards through the .dict.
    void stardictCompressed()
    {
        QFETCH(bool, idxGzip);
        QFETCH(QString, dict);
        QFETCH(bool, synGzip);
        StarDict d;
        QStringList expected;
        // Each text has 20 lines of about 45 bytes, so the 300 entries make some 270 KB, enough
        // for several chunks.
        for (int i = 0; i < 300; ++i) {
            QByteArray body;
            for (int line = 0; line < 20; ++line)
                body += "entry " + QByteArray::number(i) + ", line " + QByteArray::number(line) +
                        ": some words of the meaning\n";
            d.entries.append({"w" + QByteArray::number(i), body});
            // Entry 7 alone has a synonym, so the expected line for it names two headwords.
            expected << entry(u"w%1"_s.arg(i) + (i == 7 ? u" | seven"_s : QString()),
                              QString::fromUtf8(body));
        }
        // The index order runs backwards through the texts.
        std::reverse(d.entries.begin(), d.entries.end());
        std::reverse(expected.begin(), expected.end());
        // After the reversal entry i stands at 299 - i, so "seven" has to point to 299 - 7 = 292
        // to reach w7.
        d.synonyms = {{"seven", 292}};
        writeStarDict(src(), u"t"_s, d);
        if (idxGzip) {
            writeFile(src(u"t.idx.gz"_s), gzip(readFile(src(u"t.idx"_s))));
            // With the plain file still in place the reading could succeed without touching the
            // compressed one, so the plain file has to go.
            QVERIFY(QFile::remove(src(u"t.idx"_s)));
        }
        if (synGzip) {
            writeFile(src(u"t.syn.gz"_s), gzip(readFile(src(u"t.syn"_s))));
            QVERIFY(QFile::remove(src(u"t.syn"_s)));
        }
        if (dict == u".dict.dz") {
            // The dictzip tool replaces t.dict by t.dict.dz, so there is no plain file to remove
            // in this case.
            dictzip(src(u"t.dict"_s));
        } else if (dict == u".dict.gz") {
            writeFile(src(u"t.dict.gz"_s), gzip(readFile(src(u"t.dict"_s))));
            QVERIFY(QFile::remove(src(u"t.dict"_s)));
        }
        // Makes sure that the .dict is stored the way the row says before the result of the
        // reading is judged.
        QVERIFY(QFileInfo::exists(src(u"t"_s + dict)));
        const auto r = read(src(u"t.ifo"_s));
        QVERIFY2(r, qPrintable(m_error));
        QCOMPARE(r->entries, expected);
    }

    void stardictErrors_data()
    {
        // Each row holds a dictionary with one fault, the limits to read it with, the file the
        // message has to blame and a part of the message. The row keeps a copy of d, so d can be
        // changed and used again for the next one.
        QTest::addColumn<StarDict>("dict");
        QTest::addColumn<ReadLimits>("limits");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const ReadLimits none;
        StarDict d = twoEntries();

        d.wordcount = 3;
        QTest::newRow("wordcount more than the .idx holds")
            << d << none << u"t.idx"_s << u".ifo 的 wordcount 为 3，但 .idx 中有 2 个词条"_s;
        // Here the .idx goes on after the announced number, so the message says only that there
        // are more and does not count them.
        d.wordcount = 1;
        QTest::newRow("wordcount fewer than the .idx holds")
            << d << none << u"t.idx"_s << u".ifo 的 wordcount 为 1，但 .idx 中的词条比这多"_s;
        d = twoEntries();
        d.synonyms = {{"sura", 0}};
        d.synwordcount = 4;
        QTest::newRow("synwordcount more than the .syn holds")
            << d << none << u"t.syn"_s << u".ifo 的 synwordcount 为 4，但文件中有 1 个同义词"_s;
        d.synwordcount = 0;
        QTest::newRow("synwordcount fewer than the .syn holds")
            << d << none << u"t.syn"_s << u".ifo 的 synwordcount 为 0，但同义词比这多"_s;
        d = twoEntries();
        // No synonyms are given, so there is no .syn to blame and the error names the .ifo, which
        // promised one.
        d.synwordcount = 2;
        QTest::newRow("synwordcount without a .syn")
            << d << none << u"t.ifo"_s << u"synwordcount 为 2，但找不到配套的 t.syn 文件"_s;
        d = twoEntries();
        // The true size in the message is that of twoEntries(): two records of 13 bytes.
        d.idxfilesize = 999;
        QTest::newRow("idxfilesize that lies")
            << d << none << u"t.idx"_s << u".ifo 的 idxfilesize 为 999，但 .idx 有 26 字节"_s;
        d = twoEntries();
        // Keeps the first record (13), the second headword with its NUL (5) and 3 of the 8 bytes
        // of its numbers. The headword is whole and can be quoted.
        d.idxKept = 13 + 5 + 3;
        QTest::newRow(".idx cut in the numbers")
            << d << none << u"t.idx"_s << u"文件被截断：第 2 个词条“agni”不完整"_s;
        // Keeps the first record and two letters of the second headword. Its NUL is gone, so the
        // message quotes the part that is left, "ag".
        d.idxKept = 13 + 2;
        QTest::newRow(".idx cut in the headword")
            << d << none << u"t.idx"_s << u"文件被截断：第 2 个词条“ag”不完整"_s;
        d = twoEntries();
        // Replaces the offset of the first entry; the second keeps its own. The range is checked
        // against the real size of the .dict, 7 bytes.
        d.offsets = {100};
        QTest::newRow("offset past the .dict")
            << d << none << u"t.idx"_s
            << u"第 1 个词条“deva”指向 t.dict 的第 100 字节起的 3 字节，超出了文件末尾（7 字节）"_s;
        d = twoEntries();
        // nullopt leaves the first size as it is. The second entry starts inside the file, at byte
        // 3, and only its end lies outside, so the check has to cover offset plus size.
        d.sizes = {std::nullopt, 50};
        QTest::newRow("size past the .dict")
            << d << none << u"t.idx"_s
            << u"第 2 个词条“agni”指向 t.dict 的第 3 字节起的 50 字节，超出了文件末尾（7 字节）"_s;
        d = twoEntries();
        // Split because "d" is a hex digit and would be taken into the escape. Positions in the
        // messages count from 1, so the bad byte is the second.
        d.entries[0].data = "g\xff"
                            "d";
        QTest::newRow("text not UTF-8")
            << d << none << u"t.dict"_s
            << u"第 1 个词条“deva”的释义不是有效的 UTF-8 文本（第 2 字节）"_s;
        d.entries[0].data = "go\0d"_ba;
        QTest::newRow("NUL inside a text")
            << d << none << u"t.dict"_s << u"第 1 个词条“deva”的释义中含有 NUL 字节（第 3 字节）"_s;
        d = twoEntries();
        // 0xC3 opens a two-byte character, but "n" cannot continue one. The position given is that
        // of the opening byte, the third.
        d.entries[1].word = "ag\xc3ni";
        QTest::newRow("headword not UTF-8")
            << d << none << u"t.idx"_s << u"的词头不是有效的 UTF-8 文本（第 3 字节）"_s;
        d.entries[1].word = "";
        QTest::newRow("empty headword") << d << none << u"t.idx"_s << u"第 2 个词条的词头为空"_s;
        // Control characters are removed before the test for emptiness, so nothing remains and the
        // message is that of an empty headword.
        d.entries[1].word = "\x01\x02";
        QTest::newRow("headword of control characters only")
            << d << none << u"t.idx"_s << u"第 2 个词条的词头为空"_s;
        // One byte over the default bound of 1024.
        d.entries[1].word = QByteArray(1025, 'a');
        QTest::newRow("headword over the bound")
            << d << none << u"t.idx"_s << u"的词头超过 1024 字节的上限"_s;
        d = twoEntries();
        ReadLimits small;
        // The bound itself is allowed: "god" with 3 bytes passes and "fire" with 4 does not. The
        // .idx is blamed because the size stands there, so the text need not be loaded to refuse
        // it.
        small.maxBodyBytes = 3;
        QTest::newRow("text over the bound")
            << d << small << u"t.idx"_s << u"第 2 个词条“agni”的释义有 4 字节，超过 3 字节的上限"_s;
        small = {};
        small.maxEntries = 1;
        QTest::newRow("wordcount over the bound")
            << d << small << u"t.ifo"_s << u"wordcount 为 2，超过 1 个词条的上限"_s;
        // The entry's own headword counts too: "deva" and two synonyms make 3.
        d.synonyms = {{"sura", 0}, {"devaH", 0}};
        small = {};
        small.maxHeadwordsPerEntry = 2;
        QTest::newRow("headwords and synonyms over the bound")
            << d << small << u"t.idx"_s
            << u"第 1 个词条“deva”有 3 个词头（含同义词），超过 2 个的上限"_s;
        // The .syn counts entries from 0 and the message from 1, so index 7 is reported as the
        // eighth.
        d.synonyms = {{"agni", 1}, {"sura", 7}};
        QTest::newRow("synonym of an entry past the last")
            << d << none << u"t.syn"_s
            << u"第 2 个同义词“sura”指向第 8 个词条，但词典只有 2 个词条"_s;
        d = twoEntries();
        // Replaces the whole .ifo. The remaining lines are right, with 2 words and 26 bytes, so
        // only the first line can cause the error.
        d.ifo = "Stardict dict file\nversion=2.4.2\nbookname=x\nwordcount=2\nidxfilesize=26\n"_ba;
        QTest::newRow("not an .ifo")
            << d << none << u"t.ifo"_s
            << u"不是 StarDict 的 .ifo 文件（第一行应为“StarDict's dict ifo file”）"_s;
        d = twoEntries();
        // Counted from the start of the file: 25 bytes of first line, 14 of version line, 9 for
        // "bookname=" and the "T" put the bad byte at 50.
        d.bookname = "T\xffst";
        QTest::newRow(".ifo not UTF-8")
            << d << none << u"t.ifo"_s << u"不是有效的 UTF-8 文本（第 50 字节）"_s;
        // This position, in contrast, counts within the value: "T" is 1 and the NUL is 2.
        d.bookname = "T\0st"_ba;
        QTest::newRow(".ifo value with NUL")
            << d << none << u"t.ifo"_s << u"bookname 的值中含有 NUL 字节（第 2 字节）"_s;
        d = twoEntries();
        d.version = "1.0";
        QTest::newRow("a version of another kind")
            << d << none << u"t.ifo"_s << u"不支持的 StarDict 版本“1.0”（支持 2.4.2 和 3.0.0）"_s;
        d = twoEntries();
        d.wordcount = -1;
        QTest::newRow("no wordcount") << d << none << u"t.ifo"_s << u"缺少必需的 wordcount 项"_s;
        d = twoEntries();
        d.bookname = "";
        QTest::newRow("no bookname") << d << none << u"t.ifo"_s << u"缺少必需的 bookname 项"_s;
        d = twoEntries();
        d.moreIfoLines = {"idxoffsetbits=48"};
        QTest::newRow("idxoffsetbits neither 32 nor 64")
            << d << none << u"t.ifo"_s << u"idxoffsetbits 只能是 32 或 64，不能是“48”"_s;
        d = twoEntries();
        // Without sametypesequence every text field has to end in NUL, also the last. "mgod" is
        // the type letter m and a text that does not end.
        d.sametypesequence = "";
        d.entries[0].data = "mgod";
        QTest::newRow("typed text without its NUL")
            << d << none << u"t.dict"_s
            << u"第 1 个词条“deva”的数据不完整：“m”字段缺少结尾的 NUL"_s;
        d.entries[0].data = "\x01god\0"_ba;
        QTest::newRow("a type that is not a letter")
            << d << none << u"t.dict"_s
            << u"第 1 个词条“deva”的数据中有未知的字段类型（字节 0x01）"_s;
        d = twoEntries();
        // W is followed by another field, so it has to give its size. It claims 100 bytes where
        // two are left.
        d.sametypesequence = "Wm";
        d.entries[0].data = be32(100) + "xx";
        QTest::newRow("binary field longer than the entry")
            << d << none << u"t.dict"_s
            << u"第 1 个词条“deva”的“W”字段长 100 字节，超出了词条的数据"_s;
    }
    void stardictErrors()
    {
        QFETCH(StarDict, dict);
        QFETCH(ReadLimits, limits);
        QFETCH(QString, file);
        QFETCH(QString, message);
        expectFailure(writeStarDict(src(), u"t"_s, dict), limits, file, message);
    }

    void stardictMissingFile_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no .dict") << u"t.dict"_s << u"找不到配套的 t.dict 或 t.dict.dz 文件"_s;
        QTest::newRow("no .idx") << u"t.idx"_s << u"找不到配套的 t.idx 或 t.idx.gz 文件"_s;
    }
    void stardictMissingFile()
    {
        QFETCH(QString, removed);
        QFETCH(QString, message);
        writeStarDict(src(), u"t"_s, twoEntries());
        // The .ifo stays and is the file picked, so it is also the file the error names; the
        // missing one appears in the message.
        QVERIFY(QFile::remove(src(removed)));
        expectFailure(src(u"t.ifo"_s), {}, u"t.ifo"_s, message);
    }

    void compressedErrors_data()
    {
        // Names what compressedErrors() does to the files; the texts must match the comparisons
        // there, or a row falls through to another kind of damage.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("gzip with a bad block")
            << u"bad block"_s << u"t.idx.gz"_s << u"gzip 数据损坏：invalid block type"_s;
        QTest::newRow("gzip cut short")
            << u"cut"_s << u"t.idx.gz"_s << u"gzip 数据不完整（文件可能被截断）"_s;
        QTest::newRow("gzip expanding past the bound")
            << u"gzip bomb"_s << u"t.dict.gz"_s
            << u"解压后超过 1 MiB 的上限，已拒绝读取（可能是压缩炸弹）"_s;
        QTest::newRow("dictzip expanding past the bound")
            << u"dictzip bomb"_s << u"t.dict.dz"_s
            << u"解压后超过 1 MiB 的上限，已拒绝读取（可能是压缩炸弹）"_s;
        QTest::newRow("dictzip with a bad chunk")
            << u"bad chunk"_s << u"t.dict.dz"_s
            << u"dictzip 第 1 块的数据损坏：invalid block type"_s;
        QTest::newRow("dictzip cut short") << u"dictzip cut"_s << u"t.dict.dz"_s
                                           << u"dictzip 的块表超出了文件末尾（文件可能被截断）"_s;
    }
    void compressedErrors()
    {
        QFETCH(QString, damage);
        QFETCH(QString, file);
        QFETCH(QString, message);
        StarDict d = twoEntries();
        // Two MiB of one letter compress to very little. The text is added before the dictionary
        // is written, so the .idx agrees with it and the limit on expansion is the only thing
        // broken.
        if (damage.contains(u"bomb"))
            d.entries[1].data += QByteArray(2 * 1024 * 1024, 'x');
        writeStarDict(src(), u"t"_s, d);
        ReadLimits limits;
        // Set for all rows. The others expand to a few bytes, so it has no effect on them.
        limits.maxExpandedBytes = 1024 * 1024;
        if (damage == u"bad block" || damage == u"cut") {
            QByteArray gz = gzip(readFile(src(u"t.idx"_s)));
            // Cutting 12 bytes takes the 8-byte trailer with checksum and length, and the end of
            // the compressed data. For the bad block, byte 10 is the first after a gzip header
            // without optional fields.
            if (damage == u"cut")
                gz.chop(12);
            else
                gz[10] = char(0xff); // final block, type 3: there is no such type
            writeFile(src(u"t.idx.gz"_s), gz);
            QVERIFY(QFile::remove(src(u"t.idx"_s)));
        } else if (damage == u"gzip bomb") {
            writeFile(src(u"t.dict.gz"_s), gzip(readFile(src(u"t.dict"_s))));
            QVERIFY(QFile::remove(src(u"t.dict"_s)));
        } else {
            dictzip(src(u"t.dict"_s));
            QByteArray dz = readFile(src(u"t.dict.dz"_s));
            if (damage == u"bad chunk") {
                // The deflated data begins after the extra field and the name.
                const qsizetype extra = uchar(dz[10]) | uchar(dz[11]) << 8;
                // The fixed header has 10 bytes, the length of the extra field 2, and then the
                // field itself follows; dictzip keeps its table of chunks there.
                qsizetype at = 12 + extra;
                // Bit 3 of the flags says that a file name follows. Without it the search for the
                // closing NUL would end somewhere in the data and damage the wrong byte.
                QVERIFY(dz[3] & 0x08);
                at = dz.indexOf('\0', at) + 1;
                // With all bits set the first block reads as the final one, of type 3, which does
                // not exist. The table of chunks is untouched, so the fault shows when the chunk
                // is expanded.
                dz[at] = char(0xff);
            } else if (damage == u"dictzip cut") {
                // Takes the 8-byte trailer and the last two bytes of compressed data, so the chunk
                // sizes in the table add up to more than the file holds.
                dz.chop(10);
            }
            writeFile(src(u"t.dict.dz"_s), dz);
        }
        expectFailure(src(u"t.ifo"_s), limits, file, message);
    }

    // The tools of the field read what our reader reads: sdcv looks up
    // every headword and synonym of a dictzipped dictionary and finds the
    // text we deliver for it.
    void stardictAgreesWithSdcv()
    {
        StarDict d;
        d.bookname = "Peer";
        d.entries = {{"agni", "fire, the god of fire"},
                     {"deva", "god\nthe shining one"},
                     {"अग्नि", "अग्नि: fire"}};
        d.synonyms = {{"vahni", 0}, {"sura", 1}};
        writeStarDict(src(), u"t"_s, d);
        dictzip(src(u"t.dict"_s));
        const auto r = read(src(u"t.ifo"_s));
        QVERIFY2(r, qPrintable(m_error));
        // Without this check an empty result would let the loops below pass without a single
        // lookup.
        QCOMPARE(r->raw.size(), 3);
        for (const SourceEntry &e : r->raw) {
            for (const QString &word : e.headwords) {
                // The options make sdcv run without questions, match the word exactly and answer
                // in JSON. Without the exact match it could offer similar words, and the count of
                // one below would mean little.
                const Run run =
                    runTool(kSdcv, {u"-n"_s, u"-e"_s, u"--json-output"_s, u"--utf8-input"_s,
                                    u"--utf8-output"_s, u"--data-dir"_s, src(), word});
                QCOMPARE(run.exitCode, 0);
                const QJsonArray found = QJsonDocument::fromJson(run.out).array();
                QCOMPARE(found.size(), 1);
                // A synonym is answered under the entry's own headword: looking up "sura" gives
                // "deva", which is the first of our headwords.
                QCOMPARE(found[0][u"word"_s].toString(), e.headwords.front());
                QCOMPARE(found[0][u"definition"_s].toString().trimmed(), e.body);
            }
        }
    }

    // ---- dictd ----------------------------------------------------------

    void dictdNumbers_data()
    {
        // The digits are A to Z, a to z, 0 to 9, + and /, worth 0 to 63, with the highest place
        // first. -1 stands for text that is no number.
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<qint64>("value");
        QTest::newRow("A") << "A"_ba << qint64(0);
        QTest::newRow("B") << "B"_ba << qint64(1);
        QTest::newRow("/") << "/"_ba << qint64(63);
        QTest::newRow("BA") << "BA"_ba << qint64(64);
        // h is 33 and P is 15, so the value is 33 * 64 + 15 = 2127.
        QTest::newRow("hP") << "hP"_ba << qint64(2127);
        // Ten digits of 6 bits give 60 bits, all set here: the largest number accepted.
        QTest::newRow("ten digits") << "//////////"_ba << (qint64(1) << 60) - 1;
        // The value, 2 to the power 60, would still fit into 64 bits; it is the number of digits
        // that is refused.
        QTest::newRow("eleven digits") << "BAAAAAAAAAA"_ba << qint64(-1);
        QTest::newRow("empty") << ""_ba << qint64(-1);
        // Padding belongs to the base64 of encoded data, not to these numbers, so "=" is refused
        // like any other foreign character.
        QTest::newRow("=") << "A="_ba << qint64(-1);
        QTest::newRow("a blank") << "A B"_ba << qint64(-1);
    }
    void dictdNumbers()
    {
        QFETCH(QByteArray, digits);
        QFETCH(qint64, value);
        QCOMPARE(DictdReader::decodeNumber(digits), value);
    }

    // Metadata entries are no entries; index lines at one text make one
    // entry; the first line's spelling wins where only what dictfmt drops
    // differs; texts come in .dict order.
    void dictdEntries()
    {
        const QList<DictdEntry> entries = {
            {{"00-database-short"}, "00-database-short\n     Test dictd\n", {}},
            {{"00databaseinfo"}, "Made for the tests.\nSecond line.\n", {}},
            {{"00-database-url"}, "https://example.org/dict\n", {}},
            {{"00-database-utf8"}, "\n", {}},
            {{"cat"}, "Cat /k\xc3\xa6t/ <n>\nKatze\n\n", {}},
            {{"agni", "vahni"}, "agni, vahni <n, m>\nfire\n", {}},
            {{"dog"}, "hound\nHund\n", {}},
            {{"deva"}, "deva\ngod\n", {}},
            {{"deva"}, "deva\nsecond\n", {}},
            {{"अकसमत"}, "अकस्मात्\nunerwartet\n", "अकस्मात्"},
        };
        const auto r = read(writeDictd(src(), u"t"_s, entries));
        QVERIFY2(r, qPrintable(m_error));
        // "cat" becomes "Cat" because the text's first line differs just in case, while "dog"
        // stays, as "hound" is another word. The two texts for "deva" remain two entries, and line
        // feeds at the end of a text are dropped.
        QCOMPARE(r->entries,
                 (QStringList{entry(u"Cat"_s, u"Cat /kæt/ <n>\nKatze"_s),
                              entry(u"agni | vahni"_s, u"agni, vahni <n, m>\nfire"_s),
                              entry(u"dog"_s, u"hound\nHund"_s), entry(u"deva"_s, u"deva\ngod"_s),
                              entry(u"deva"_s, u"deva\nsecond"_s),
                              entry(u"अकस्मात्"_s, u"अकस्मात्\nunerwartet"_s)}));
        QCOMPARE(r->info.format, SourceFormat::Dictd);
        // Comes from the text of 00-database-short, without the line that repeats its headword and
        // without the indentation.
        QCOMPARE(r->info.name, u"Test dictd"_s);
        QCOMPARE(r->info.description, u"Made for the tests.\nSecond line."_s);
        QCOMPARE(r->info.website, u"https://example.org/dict"_s);
        // Of the ten fixtures four are metadata. "agni" and "vahni" share one text and count once,
        // which leaves 6.
        QCOMPARE(r->info.declaredEntries, 6);
    }

    // The index is sorted by headword; the entries follow the texts.
    void dictdTextOrder()
    {
        writeFile(src(u"t.dict"_s), "first\nsecond\nthird\n");
        // A is 0, G is 6, H is 7 and N is 13. So "b" points to "first" at 0, "c" to "second" at 6
        // and "a" to "third" at 13, and the result follows these offsets, not the letters.
        writeFile(src(u"t.index"_s), "a\tN\tG\nb\tA\tG\nc\tG\tH\n");
        const auto r = read(src(u"t.index"_s));
        QVERIFY2(r, qPrintable(m_error));
        QCOMPARE(r->entries, (QStringList{entry(u"b"_s, u"first"_s), entry(u"c"_s, u"second"_s),
                                          entry(u"a"_s, u"third"_s)}));
        QCOMPARE(r->info.name, u"t"_s); // no 00-database-short
    }

    void dictdErrors_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<QByteArray>("dict");
        QTest::addColumn<ReadLimits>("limits");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const ReadLimits none;
        QTest::newRow("two columns") << "deva\tA\tD\nagni\tD\n"_ba
                                     << "godfire"_ba << none << u"t.index"_s
                                     << u"第 2 行格式不对：应为“词头<Tab>位置<Tab>长度”"_s;
        // The first "=" is already an error, though "A" alone would be the valid number 0.
        QTest::newRow("not a base64 number")
            << "deva\tA=\tD\n"_ba
            << "god"_ba << none << u"t.index"_s << u"第 1 行的“A=”不是 dictd 的 base64 数字"_s;
        // Z is 25, so the text would end at byte 25 of a file of 3.
        QTest::newRow("past the end of the .dict")
            << "deva\tA\tZ\n"_ba
            << "god"_ba << none << u"t.index"_s
            << u"第 1 行指向 t.dict 的第 0 字节起的 25 字节，超出了文件末尾（3 字节）"_s;
        QTest::newRow("index not UTF-8")
            << "d\xffva\tA\tD\n"_ba
            << "god"_ba << none << u"t.index"_s << u"第 1 行不是有效的 UTF-8 文本（第 2 字节）"_s;
        QTest::newRow("empty headword")
            << "\tA\tD\n"_ba
            << "god"_ba << none << u"t.index"_s << u"第 1 行的词头为空"_s;
        QTest::newRow("text not UTF-8")
            << "deva\tA\tD\n"_ba
            << "g\xff"
               "d"_ba
            << none << u"t.dict"_s
            << u"索引第 1 行“deva”所指的词条的释义不是有效的 UTF-8 文本（第 2 字节）"_s;
        QTest::newRow("NUL in a text")
            << "deva\tA\tD\n"_ba
            << "g\0d"_ba << none << u"t.dict"_s
            << u"索引第 1 行“deva”所指的词条的释义中含有 NUL 字节（第 2 字节）"_s;
        // A null QByteArray tells dictdErrors() to write no .dict at all; an empty but non-null
        // one would create an empty file.
        QTest::newRow("no .dict") << "deva\tA\tD\n"_ba << QByteArray() << none << u"t.index"_s
                                  << u"找不到配套的 t.dict 或 t.dict.dz 文件"_s;
        ReadLimits limits;
        limits.maxEntries = 1;
        // D is 3 and E is 4, so both lines are valid ranges of "godfire", and it is the second
        // entry that breaks the limit.
        QTest::newRow("more entries than the bound")
            << "deva\tA\tD\nagni\tD\tE\n"_ba
            << "godfire"_ba << limits << u"t.index"_s << u"词条超过 1 个的上限"_s;
        limits = {};
        limits.maxBodyBytes = 2;
        QTest::newRow("text over the bound")
            << "deva\tA\tD\n"_ba
            << "god"_ba << limits << u"t.index"_s << u"第 1 行的释义有 3 字节，超过 2 字节的上限"_s;
        limits = {};
        limits.maxHeadwordBytes = 3;
        QTest::newRow("headword over the bound")
            << "deva\tA\tD\n"_ba
            << "god"_ba << limits << u"t.index"_s << u"第 1 行的词头超过 3 字节的上限"_s;
        // 3000 letters are also over the bound for a headword. The message shows that the length
        // of the line is judged first, so a file of another kind is refused without taking a huge
        // line apart.
        QTest::newRow("a line too long for an index")
            << QByteArray(3000, 'a') + "\tA\tD\n"
            << "god"_ba << none << u"t.index"_s << u"第 1 行超过 2112 字节，不像 dictd 的索引"_s;
        limits = {};
        // Both lines point to the same range and would become one entry with two headwords. The
        // error names the line that goes over the limit, the second.
        limits.maxHeadwordsPerEntry = 1;
        QTest::newRow("headwords of one text over the bound")
            << "deva\tA\tD\nsura\tA\tD\n"_ba
            << "god"_ba << limits << u"t.index"_s
            << u"第 2 行：指向同一段释义的词头超过 1 个的上限"_s;
    }
    void dictdErrors()
    {
        QFETCH(QByteArray, index);
        QFETCH(QByteArray, dict);
        QFETCH(ReadLimits, limits);
        QFETCH(QString, file);
        QFETCH(QString, message);
        writeFile(src(u"t.index"_s), index);
        // Tests for null, not for empty, to tell the row without a .dict from one with an empty
        // file.
        if (!dict.isNull())
            writeFile(src(u"t.dict"_s), dict);
        expectFailure(src(u"t.index"_s), limits, file, message);
    }

    void freedictSanskritGerman_data()
    {
        QTest::addColumn<QStringList>("headwords");
        QTest::addColumn<QString>("body");
        // Index "अकसमत": virama and vowel signs dropped.
        QTest::newRow("अकस्मात्") << QStringList{u"अकस्मात्"_s} << u"अकस्मात्\nunerwartet, plötzlich"_s;
        // Index "अङकत", grammar after the headword.
        QTest::newRow("अङ्कित") << QStringList{u"अङ्कित"_s} << u"अङ्कित <pp>\ngekennzeichnet"_s;
        // Index "अनत गम": anusvara dropped, the blank kept.
        QTest::newRow("अन्तं गम्") << QStringList{u"अन्तं गम्"_s} << u"अन्तं गम्\ndahinterkommen"_s;
        // Index "अनतखद": visarga dropped.
        QTest::newRow("अन्तःखेद") << QStringList{u"अन्तःखेद"_s}
                                << u"अन्तःखेद <n, m>\nVerdruss im Herzen"_s;
        // Index lines "अ" and "अन" at one text whose first line names both.
        QTest::newRow("अ॰, अन॰") << QStringList{u"अ॰"_s, u"अन॰"_s}
                                 << u"अ॰, अन॰\n\nverneinend = un-"_s;
        // The first entry of the .dict, though "तथ" sorts late in the index.
        QTest::newRow("तिथी") << QStringList{u"तिथी"_s} << u"तिथी <n, f>\nMondtag"_s;
    }
    // Debian's FreeDict Sanskrit–German as installed: an index that drops
    // viramas and vowel signs, texts that begin with the true headword.
    void freedictSanskritGerman()
    {
        QFETCH(QStringList, headwords);
        QFETCH(QString, body);
        // The package is required: without it the test fails with a hint, so a missing
        // installation does not go unnoticed.
        QVERIFY2(QFileInfo::exists(kFreeDictIndex),
                 "dict-freedict-san-deu is not installed: scripts/setup installs it");
        const auto r = read(kFreeDictIndex);
        QVERIFY2(r, qPrintable(m_error));
        QStringList found;
        for (const SourceEntry &e : r->raw) {
            // Collects every entry with this first headword, so the comparison with a list of one
            // also proves that it does not occur twice.
            if (e.headwords.front() == headwords.front())
                found << shown(e);
        }
        QCOMPARE(found, QStringList{entry(headwords.join(u" | "_s), body)});
    }
    void freedictSanskritGermanInfo()
    {
        QVERIFY2(QFileInfo::exists(kFreeDictIndex),
                 "dict-freedict-san-deu is not installed: scripts/setup installs it");
        const auto r = read(kFreeDictIndex);
        QVERIFY2(r, qPrintable(m_error));
        QCOMPARE(r->info.name, u"Sanskrit-German FreeDict Dictionary ver. 0.2.3"_s);
        QVERIFY2(r->info.description.startsWith(
                     u"Sanskrit-German FreeDict Dictionary\n\nMaintainer: Michael Bunk "
                     u"<michael.bunk@gmail.com>\n\nEdition: 0.2.3"_s),
                 qPrintable(r->info.description));
        QCOMPARE(r->info.website, QString()); // "unknown"
        // 106 index lines besides the metadata, two of them at one text.
        QCOMPARE(r->raw.size(), 105);
        QCOMPARE(r->info.declaredEntries, 105);
        QCOMPARE(r->raw.front().headwords, QStringList{u"तिथी"_s});
        // The spellings of the index must have been replaced by those of the texts. Since "अन" is
        // a whole headword here, contains() compares complete strings and does not trip over
        // longer words.
        for (const SourceEntry &e : r->raw) {
            for (const QString &stripped : {u"अकसमत"_s, u"अङकत"_s, u"अनत गम"_s, u"अन"_s})
                QVERIFY2(!e.headwords.contains(stripped), qPrintable(shown(e)));
        }
    }

    // ---- Babylon --------------------------------------------------------

    void babylonEntries()
    {
        // Many oddities in one file: a byte order mark, CR LF, a blank line before the header, a
        // header line with no place in info, empty alternatives between bars, and several blank
        // lines between entries.
        writeFile(src(u"t.gls"_s),
                  "\xef\xbb\xbf\r\n#stripmethod=keep\r\n#bookname=Test glossary\r\n"
                  "#author=Tanvira\r\n#description=For <b>tests</b>\r\n\r\n"
                  "deva|devaH||sura|\r\ngod<br>divine\r\n\r\n\r\n"
                  "agni\r\nfire\r\nsecond line\r\n\r\n"
                  "de\x01va\xe2\x80\xae|deva\r\nagain\x02\r\n");
        const auto r = read(src(u"t.gls"_s));
        QVERIFY2(r, qPrintable(m_error));
        // Bodies are labelled HTML even without tags, and the lines of a definition are joined by
        // "<br>". In the last entry removing the control characters makes both headwords "deva",
        // so one is left.
        QCOMPARE(r->entries,
                 (QStringList{entry(u"deva | devaH | sura"_s, u"god<br>divine"_s, u"html"_s),
                              entry(u"agni"_s, u"fire<br>second line"_s, u"html"_s),
                              entry(u"deva"_s, u"again"_s, u"html"_s)}));
        QCOMPARE(r->info.format, SourceFormat::Babylon);
        QCOMPARE(r->info.name, u"Test glossary"_s);
        QCOMPARE(r->info.description, u"For <b>tests</b>"_s);
        QCOMPARE(r->info.copyright, u"Tanvira"_s);
    }

    // Without a header the file's name names the glossary.
    void babylonWithoutHeader()
    {
        // The last entry has neither a blank line nor a line feed after it; the end of the file
        // has to complete it.
        writeFile(src(u"plain words.gls"_s), "deva\ngod\n\nagni\nfire");
        const auto r = read(src(u"plain words.gls"_s));
        QVERIFY2(r, qPrintable(m_error));
        QCOMPARE(r->entries, (QStringList{entry(u"deva"_s, u"god"_s, u"html"_s),
                                          entry(u"agni"_s, u"fire"_s, u"html"_s)}));
        QCOMPARE(r->info.name, u"plain words"_s);
    }

    void babylonErrors_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<ReadLimits>("limits");
        QTest::addColumn<QString>("message");
        const ReadLimits none;
        QTest::newRow("a headword without a definition")
            << "#bookname=x\n\ndeva\n\nagni\nfire\n"_ba << none
            << u"第 3 行：词头“deva”之后没有释义"_s;
        // Empty alternatives further on are skipped, but the first headword is the entry's own and
        // may not be empty.
        QTest::newRow("an empty first headword")
            << "|deva\ngod\n"_ba << none << u"第 1 行的词头为空"_s;
        QTest::newRow("a definition not UTF-8")
            << "deva\ngo\xff"
               "d\n"_ba
            << none << u"第 2 行的释义不是有效的 UTF-8 文本（第 3 字节）"_s;
        QTest::newRow("NUL in a definition")
            << "deva\ngo\0d\n"_ba << none << u"第 2 行的释义中含有 NUL 字节（第 3 字节）"_s;
        // The position counts from the start of the value, after the "=", while the line counts
        // from the start of the file.
        QTest::newRow("a header value not UTF-8")
            << "#bookname=T\xff"
               "st\n\ndeva\ngod\n"_ba
            << none << u"第 1 行的值不是有效的 UTF-8 文本（第 2 字节）"_s;
        ReadLimits limits;
        limits.maxHeadwordBytes = 3;
        QTest::newRow("a headword over the bound")
            << "deva\ngod\n"_ba << limits << u"第 1 行的词头超过 3 字节的上限"_s;
        limits = {};
        limits.maxEntries = 1;
        QTest::newRow("more entries than the bound")
            << "deva\ngod\n\nagni\nfire\n"_ba << limits << u"词条超过 1 个的上限"_s;
        limits = {};
        limits.maxHeadwordsPerEntry = 2;
        QTest::newRow("more headwords than the bound")
            << "a|b|c\nx\n"_ba << limits << u"第 1 行有 3 个词头，超过 2 个的上限"_s;
        // The limit is compared with the bytes of the definition alone: "god god" has 7, without
        // its line feed.
        limits = {};
        limits.maxBodyBytes = 5;
        QTest::newRow("a definition over the bound")
            << "deva\ngod god\n"_ba << limits
            << u"第 1 行起的词条的释义有 7 字节，超过 5 字节的上限"_s;
    }
    void babylonErrors()
    {
        QFETCH(QByteArray, text);
        QFETCH(ReadLimits, limits);
        QFETCH(QString, message);
        writeFile(src(u"t.gls"_s), text);
        expectFailure(src(u"t.gls"_s), limits, u"t.gls"_s, message);
    }

    // ---- Telling the format, archives ------------------------------------

    void formatByContent_data()
    {
        // Relative to src(). The rows pick single parts of a dictionary as well as its main file;
        // each part has to lead to the whole, shown by the number of entries.
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("error");
        QTest::newRow(".ifo") << u"sd/t.ifo"_s << u"StarDict"_s << 2 << QString();
        QTest::newRow(".idx") << u"sd/t.idx"_s << u"StarDict"_s << 2 << QString();
        QTest::newRow("StarDict's .dict.dz")
            << u"sd/t.dict.dz"_s << u"StarDict"_s << 2 << QString();
        QTest::newRow(".syn") << u"sd/t.syn"_s << u"StarDict"_s << 2 << QString();
        QTest::newRow(".index") << u"dd/d.index"_s << u"dictd"_s << 1 << QString();
        QTest::newRow("dictd's .dict") << u"dd/d.dict"_s << u"dictd"_s << 1 << QString();
        QTest::newRow(".gls") << u"gl/g.gls"_s << u"Babylon"_s << 1 << QString();
        QTest::newRow("a glossary named .txt")
            << u"gl/glossary.txt"_s << u"Babylon"_s << 1 << QString();
        // Neither name nor suffix helps here; the lines have to be recognised as a headword and
        // two base64 numbers.
        QTest::newRow("a dictd index named .txt")
            << u"dd/words.txt"_s << u"dictd"_s << 1 << QString();
        QTest::newRow(".zip") << u"a/sd.zip"_s << u"StarDict"_s << 2 << QString();
        // The suffix says nothing about an archive, so the type has to come from the bytes.
        QTest::newRow("a zip named .bin") << u"a/renamed.bin"_s << u"StarDict"_s << 2 << QString();
        QTest::newRow(".tar.gz") << u"a/dd.tar.gz"_s << u"dictd"_s << 1 << QString();
        QTest::newRow(".tgz") << u"a/gl.tgz"_s << u"Babylon"_s << 1 << QString();
        QTest::newRow(".tar") << u"a/plain.tar"_s << u"dictd"_s << 1 << QString();
        // A file with a suffix that names a format gets that format's own error, more exact than
        // the general one for unknown files.
        QTest::newRow("an .ifo that is not one")
            << u"bad/x.ifo"_s << QString() << 0
            << u"x.ifo: 不是 StarDict 的 .ifo 文件（第一行应为“StarDict's dict ifo file”）"_s;
        QTest::newRow("an .index that is not one")
            << u"bad/y.index"_s << QString() << 0
            << u"y.index: 第 1 行格式不对：应为“词头<Tab>位置<Tab>长度”"_s;
        QTest::newRow("text of another kind")
            << u"bad/notes.txt"_s << QString() << 0
            << u"notes.txt: 无法识别的词典格式：不是 StarDict（.ifo）、dictd（.index）或 Babylon "
               u"词汇表源文件（.gls），也不是装着它们的 .zip 或 .tar.gz 压缩包"_s;
        // A .dict can belong to StarDict or to dictd, so the message names both files that could
        // make it complete.
        QTest::newRow("a .dict alone")
            << u"bad/lonely.dict"_s << QString() << 0
            << u"lonely.dict: 这是词典的一部分，但旁边找不到同名的 lonely.ifo 或 lonely.index 文件"_s;
        QTest::newRow("no such file")
            << u"bad/missing.ifo"_s << QString() << 0 << u"missing.ifo: 文件不存在"_s;
        QTest::newRow("a folder")
            << u"bad"_s << QString() << 0
            << u"bad: 这是文件夹，请选择词典文件（.ifo、.index、.gls）或压缩包"_s;
    }
    void formatByContent()
    {
        QFETCH(QString, picked);
        QFETCH(QString, format);
        QFETCH(int, entries);
        QFETCH(QString, error);
        // The synonym is there so that a .syn exists for the row that picks it.
        StarDict d = twoEntries();
        d.synonyms = {{"sura", 0}};
        writeStarDict(src(u"sd"_s), u"t"_s, d);
        dictzip(src(u"sd/t.dict"_s));
        writeDictd(src(u"dd"_s), u"d"_s, {{{"deva"}, "deva\ngod\n", {}}});
        QVERIFY(QFile::copy(src(u"dd/d.index"_s), src(u"dd/words.txt"_s)));
        // The renamed index keeps its whole name in that of its companion: words.txt goes with
        // words.txt.dict.
        QVERIFY(QFile::copy(src(u"dd/d.dict"_s), src(u"dd/words.txt.dict"_s)));
        writeFile(src(u"gl/g.gls"_s), "#bookname=G\n\ndeva\ngod\n");
        // Starts with a blank line, so the format cannot be told from the very first byte.
        writeFile(src(u"gl/glossary.txt"_s), "\n#bookname=G\n\ndeva\ngod\n");
        writeArchive(src(u"a/sd.zip"_s), ArchiveFormat::Zip, membersOf(src(u"sd"_s), u"sd/"_s));
        QVERIFY(QFile::copy(src(u"a/sd.zip"_s), src(u"a/renamed.bin"_s)));
        // These members lie at the top of the archive, while those of the zip above are in a
        // folder, so both layouts are covered.
        QList<Member> dictd = {{u"d.index"_s, readFile(src(u"dd/d.index"_s))},
                               {u"d.dict"_s, readFile(src(u"dd/d.dict"_s))}};
        writeArchive(src(u"a/dd.tar.gz"_s), ArchiveFormat::TarGz, dictd);
        writeArchive(src(u"a/plain.tar"_s), ArchiveFormat::Tar, dictd);
        writeArchive(src(u"a/gl.tgz"_s), ArchiveFormat::TarGz, glossaryMember(u"g/g.gls"_s));
        // Lacks the first line that marks an .ifo, although what follows has the right form.
        writeFile(src(u"bad/x.ifo"_s), "version=2.4.2\n");
        writeFile(src(u"bad/y.index"_s), "deva god\n");
        writeFile(src(u"bad/notes.txt"_s), "Notes on the dictionaries.\n");
        writeFile(src(u"bad/lonely.dict"_s), "god");

        const auto r = read(src(picked));
        if (!error.isEmpty()) {
            QVERIFY(!r);
            // Compares the complete message, including the name of the picked file at its start.
            QCOMPARE(m_error, error);
            return;
        }
        QVERIFY2(r, qPrintable(m_error));
        QCOMPARE(formatName(r->info.format), format);
        QCOMPARE(r->raw.size(), entries);
        if (picked.startsWith(u"a/"))
            QCOMPARE(r->info.path, src(picked)); // the archive, not what came out of it
    }

    // Only regular files come out of an archive, in their folders; links
    // and folders of their own are left out.
    void archiveMembers()
    {
        writeStarDict(src(u"sd"_s), u"t"_s, twoEntries());
        QList<Member> members = membersOf(src(u"sd"_s), u"dict/sub/"_s);
        // Folders also stand as members of their own in many archives. They carry no data and must
        // not disturb the reading.
        members.prepend({u"dict/"_s, {}, MemberType::Directory});
        members.append({u"dict/README.txt"_s, "About this dictionary."});
        // For a link the content is its target. The .ifo suffix matters: taken for a file, it
        // would be a second dictionary in the archive.
        members.append({u"dict/link.ifo"_s, "/etc/passwd", MemberType::Symlink});
        writeArchive(src(u"d.zip"_s), ArchiveFormat::Zip, members);
        const auto r = read(src(u"d.zip"_s));
        QVERIFY2(r, qPrintable(m_error));
        QCOMPARE(r->entries,
                 (QStringList{entry(u"deva"_s, u"god"_s), entry(u"agni"_s, u"fire"_s)}));
        QCOMPARE(r->info.path, src(u"d.zip"_s));
        // Unpacked files keep their path from the archive, and those that are not part of the
        // dictionary are unpacked too.
        QVERIFY(QFileInfo::exists(work() + u"/dict/sub/t.ifo"_s));
        QVERIFY(QFileInfo::exists(work() + u"/dict/README.txt"_s));
        // Both checks are needed: exists() follows links and is false for one whose target is
        // missing, while isSymLink() sees the link itself.
        QVERIFY(!QFileInfo(work() + u"/dict/link.ifo"_s).isSymLink());
        QVERIFY(!QFileInfo::exists(work() + u"/dict/link.ifo"_s));
    }

    void archiveErrors_data()
    {
        QTest::addColumn<ArchiveFormat>("format");
        QTest::addColumn<QList<Member>>("members");
        QTest::addColumn<ReadLimits>("limits");
        // The number of bytes removed from the end of the finished archive; 0 leaves it whole.
        QTest::addColumn<int>("cut");
        QTest::addColumn<QString>("member"); // the file named, when not the archive
        QTest::addColumn<QString>("message");
        const ReadLimits none;
        QTest::newRow("no dictionary")
            << ArchiveFormat::Zip << QList<Member>{{u"README.txt"_s, "Nothing here."}} << none << 0
            << QString()
            << u"压缩包中没有可以导入的词典（StarDict 的 .ifo、dictd 的 .index 或 Babylon 的 .gls 文件）"_s;
        QTest::newRow("two dictionaries")
            << ArchiveFormat::TarGz << glossaryMember(u"a/g.gls"_s) + glossaryMember(u"b/h.gls"_s)
            << none << 0 << QString()
            << u"压缩包中有 2 部词典（a/g.gls、b/h.gls），请一次只导入一部"_s;
        // An unsuitable path refuses the whole archive; the member is not skipped, although the
        // glossary in it would be readable.
        QTest::newRow("a member climbing out")
            << ArchiveFormat::Zip << glossaryMember(u"../evil.gls"_s) << none << 0 << QString()
            << u"压缩包中的“../evil.gls”路径不安全（绝对路径或含有“..”），已拒绝"_s;
        // Goes down one folder and up two, so looking at the start of the path is not enough to
        // notice it.
        QTest::newRow("a member climbing out from a folder")
            << ArchiveFormat::TarGz << glossaryMember(u"dict/../../evil.gls"_s) << none << 0
            << QString()
            << u"压缩包中的“dict/../../evil.gls”路径不安全（绝对路径或含有“..”），已拒绝"_s;
        QTest::newRow("an absolute member")
            << ArchiveFormat::Tar << glossaryMember(u"/tmp/evil.gls"_s) << none << 0 << QString()
            << u"压缩包中的“/tmp/evil.gls”路径不安全（绝对路径或含有“..”），已拒绝"_s;
        ReadLimits limits;
        // The glossary itself is tiny. The 2 MiB are in a member that no reader needs, so the
        // bound has to count everything that is unpacked.
        limits.maxExpandedBytes = 1024 * 1024;
        QTest::newRow("expanding past the bound")
            << ArchiveFormat::Zip
            << glossaryMember(u"g.gls"_s) +
                   QList<Member>{{u"zeros.bin"_s, QByteArray(2 * 1024 * 1024, '\0')}}
            << limits << 0 << QString()
            << u"解压后超过 1 MiB 的上限，已拒绝读取（可能是压缩炸弹）"_s;
        QList<Member> many;
        // Runs up to and including 10000, which makes 10001 members, one more than allowed. They
        // are empty, so the bound on size does not come into play.
        for (int i = 0; i <= 10000; ++i)
            many.append({u"f%1"_s.arg(i), {}});
        QTest::newRow("too many members") << ArchiveFormat::TarGz << many << none << 0 << QString()
                                          << u"压缩包中的文件超过 10000 个，已拒绝"_s;
        // noise() keeps the member larger than the 4000 bytes cut off even when compressed, so the
        // cut falls into its data and does not merely take the zip's directory. The fragment stops
        // at the colon, leaving the detail that follows open.
        QTest::newRow("cut short")
            << ArchiveFormat::Zip
            << QList<Member>{{u"g.gls"_s, "#bookname=G\n\ndeva\n" + noise(8000) + "\n"}} << none
            << 4000 << QString() << u"压缩包中的“g.gls”损坏或无法读取："_s;
        StarDict d = twoEntries();
        d.wordcount = 3;
        // init() runs for each row, after this function, so src() has no folder for this test yet.
        // The members carry their bytes with them, and this folder may vanish at the end of the
        // function.
        QTemporaryDir dir;
        writeStarDict(dir.path(), u"t"_s, d);
        QTest::newRow("a fault in a member names it")
            << ArchiveFormat::Zip << membersOf(dir.path(), u"dict/"_s) << none << 0
            << u"dict/t.idx"_s << u".ifo 的 wordcount 为 3，但 .idx 中有 2 个词条"_s;
    }
    void archiveErrors()
    {
        QFETCH(ArchiveFormat, format);
        QFETCH(QList<Member>, members);
        QFETCH(ReadLimits, limits);
        QFETCH(int, cut);
        QFETCH(QString, member);
        QFETCH(QString, message);
        const QString name = format == ArchiveFormat::Zip     ? u"d.zip"_s
                             : format == ArchiveFormat::TarGz ? u"d.tar.gz"_s
                                                              : u"d.tar"_s;
        writeArchive(src(name), format, members);
        if (cut > 0) {
            QByteArray bytes = readFile(src(name));
            bytes.chop(cut);
            writeFile(src(name), bytes);
        }
        // For a fault inside the archive the error names both, as in "d.zip: dict/t.idx", so that
        // the reader knows which file to open and where to look in it.
        expectFailure(src(name), limits, member.isEmpty() ? name : name + u": "_s + member,
                      message);
        // Seen from work(), the two climbing paths of the table would both land here. The next
        // line looks beside the archive as well. These checks run even when expectFailure() has
        // failed.
        QVERIFY(!QFileInfo::exists(path(u"evil.gls"_s)));
        QVERIFY(!QFileInfo::exists(src(u"evil.gls"_s)));
    }

    // ---- Reading: progress, cancelling ------------------------------------

    void progressAndCancel_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("brokenFile");
        QTest::addColumn<QString>("brokenMessage");
        QTest::newRow("StarDict") << u"StarDict"_s << u"t.dict"_s
                                  << u"第 2 个词条“w1”的释义不是有效的 UTF-8 文本（第 1 字节）"_s;
        QTest::newRow("dictd")
            << u"dictd"_s << u"t.dict"_s
            << u"索引第 2 行“w1”所指的词条的释义不是有效的 UTF-8 文本（第 1 字节）"_s;
        QTest::newRow("Babylon") << u"Babylon"_s << u"t.gls"_s
                                 << u"第 7 行的释义不是有效的 UTF-8 文本（第 1 字节）"_s;
    }
    // Progress goes forward in bytes of the main file, every 1024 entries
    // and at the end; a sink that says stop ends the reading there, without
    // looking at the broken entry after it.
    void progressAndCancel()
    {
        QFETCH(QString, format);
        QFETCH(QString, brokenFile);
        QFETCH(QString, brokenMessage);
        const Written broken = manyEntries(format, 3000, true);
        int delivered = 0;
        // The sink refuses to go on at the first entry. The second one is broken, so a reader that
        // looked ahead would throw here instead of returning.
        QVERIFY_THROWS_NO_EXCEPTION(openSource(broken.file, work())->read([&](SourceEntry &&) {
            ++delivered;
            return false;
        }));
        QCOMPARE(delivered, 1);
        // The counterpart on the same file: a sink that goes on does meet the error, which proves
        // that stopping was what avoided it.
        expectFailure(broken.file, {}, brokenFile, brokenMessage); // read on

        const Written whole = manyEntries(format, 3000, false);
        QList<qint64> steps;
        QVERIFY_THROWS_NO_EXCEPTION(openSource(whole.file, work())
                                        ->read([](SourceEntry &&) { return true; },
                                               [&](qint64 done, qint64 all) {
                                                   // The total has to be the same in each call. A
                                                   // failed comparison leaves the lambda at once, so
                                                   // the step is then missing from the list below as
                                                   // well.
                                                   QCOMPARE(all, whole.steps.back());
                                                   steps << done;
                                               }));
        // For 3000 entries that means exactly three calls: after 1024, after 2048 and at the end.
        QCOMPARE(steps, whole.steps);
    }

    // ---- pyglossary writes, we read ----------------------------------------

    void pyglossary_data()
    {
        QTest::addColumn<QString>("writeFormat");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("entries");
        // The StarDict writer sorts, so "agni" comes first though it is last in the input. The
        // definition with a tag arrives as HTML and the others as plain text.
        QTest::newRow("StarDict") << u"Stardict"_s << u"out/t.ifo"_s << QStringList()
                                  << u"Test Sanskrit"_s
                                  << QStringList{
                                         entry(u"agni"_s, u"fire, again"_s),
                                         entry(u"deva | devaH"_s, u"god<br>divine"_s, u"html"_s),
                                         entry(u"अग्नि"_s, u"fire"_s)};
        // pyglossary would install into /usr/share/dictd without install=False.
        QTest::newRow("dictd") << u"DictOrg"_s << u"out/t.index"_s
                               << QStringList{u"--write-options=install=False;dictzip=True"_s}
                               << u"t"_s
                               << QStringList{entry(u"deva | devaH"_s, u"god<br>divine"_s),
                                              entry(u"अग्नि"_s, u"fire"_s),
                                              entry(u"agni"_s, u"fire, again"_s)};
    }
    void pyglossary()
    {
        QFETCH(QString, writeFormat);
        QFETCH(QString, output);
        QFETCH(QStringList, options);
        QFETCH(QString, name);
        QFETCH(QStringList, entries);
        // Lines with ## hold metadata; the others have the headwords, joined by bars, a tab and
        // the definition.
        writeFile(src(u"in.txt"_s), "##name\tTest Sanskrit\n##description\tA small test\n"
                                    "deva|devaH\tgod<br>divine\nअग्नि\tfire\nagni\tfire, again\n");
        QVERIFY(QDir().mkpath(src(u"out"_s)));
        const Run run =
            runTool(kPyglossary,
                    QStringList{src(u"in.txt"_s), src(output), u"--read-format=Tabfile"_s,
                                u"--write-format="_s + writeFormat, u"--no-progress-bar"_s,
                                u"--no-color"_s} +
                        options,
                    src());
        // Shows what pyglossary wrote to its error output, without which a failure of the tool
        // could be mistaken for one of our reader.
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const auto r = read(src(output));
        QVERIFY2(r, qPrintable(m_error));
        QCOMPARE(r->entries, entries);
        QCOMPARE(r->info.name, name);
    }
};

// Needs no display either: files and external tools are all these tests work with.
QTEST_GUILESS_MAIN(TestDictionarySources)
#include "tst_dictionary_sources.moc"
