// Importing a dictionary into its own SQLite file: headword forms and keys,
// the headwords' scheme, the tables as written (entries, keys, key set,
// glosses, information), and nothing left behind by a cancel, a broken
// source or a target that exists already. Most cases read a small source
// made in the test; the last ones read files written by pyglossary.
#include "data/data_error.h"
#include "dictionaries/dictionary_file.h"
#include "dictionaries/dictionary_import.h"
#include "dictionary_fixtures.h"
#include "list_source.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace UserDictionaries;

// Imports small dictionaries and then looks inside the SQLite file that results. Most cases hand
// entries to import(), which wraps them in a list source and calls importFrom(); the last ones
// call importDictionary() on files on disk. Each import writes to a fresh folder, so the helpers
// can read the tables back and list what else was left there. The cases follow a headword from its
// scheme to its IAST form and search key, then cover progress, cancelling and refusal. The two
// scheme types are registered here for use as test data columns.
Q_DECLARE_METATYPE(Scheme)
Q_DECLARE_METATYPE(std::optional<Scheme>)

namespace {

// Installed by a system package; the test that reads it fails when it is missing and does not
// skip.
const QString kFreeDictIndex = u"/usr/share/dictd/freedict-san-deu.index"_s;
const QString kPyglossary = u"/usr/bin/pyglossary"_s;

// The defaults give a plain body, so cases about headwords can leave it out.
SourceEntry entry(const QStringList &headwords, const QString &body = u"text"_s,
                  BodyFormat format = BodyFormat::Plain)
{
    return SourceEntry{headwords, body, format};
}

SourceInfo testInfo()
{
    SourceInfo info;
    info.format = SourceFormat::StarDict;
    info.name = u"Lanman's Reader"_s;
    info.description = u"<b>Vocabulary</b> of the reader"_s;
    info.copyright = u"public domain"_s;
    info.website = u"https://example.org/lanman"_s;
    // This stays 3 whatever entries a case passes, so a count of 2 in the information table shows
    // that the entries written were counted.
    info.declaredEntries = 3;
    // Nothing is read from this path; the information table is expected to keep just its last
    // part, lanman.ifo.
    info.path = u"/somewhere/lanman.ifo"_s;
    return info;
}

// The rows of `sql` in `file`, each as its columns joined by "|".
QStringList rows(const QString &file, const QString &sql)
{
    // Connection names are shared by the whole process, and adding one under a name in use
    // replaces the old connection. The counter gives each call its own name.
    static QAtomicInt serial;
    const QString name = u"tst-import-%1"_s.arg(serial.fetchAndAddRelaxed(1));
    QStringList out;
    {
        // The handle and the query both end with this block, before the connection is removed by
        // name.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(file);
        // Opened read-only, a missing file is an error; otherwise SQLite would create an empty
        // database and leave a stray file in the folder under test.
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        // A failure comes back as a row of text, so the caller's comparison fails and prints the
        // reason.
        if (!db.open())
            return {u"cannot open "_s + file};
        QSqlQuery q(db);
        if (!q.exec(sql))
            return {u"cannot run "_s + sql};
        while (q.next()) {
            QStringList columns;
            // NULL and the empty string both come out as empty text, so a comparison of these rows
            // cannot tell them apart.
            for (int c = 0; c < q.record().count(); ++c)
                columns << q.value(c).toString();
            out << columns.join(u'|');
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// Returns the stored bytes when the table has exactly one row and that row is a blob. Anything
// else gives a short text such as "rows: 0", also when the file does not open, so the comparison
// in the test shows what went wrong.
QByteArray keySetBytes(const QString &file)
{
    static QAtomicInt serial;
    const QString name = u"tst-keyset-%1"_s.arg(serial.fetchAndAddRelaxed(1));
    QByteArray out;
    int count = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            // typeof() is asked as well because toByteArray() would convert a text value without
            // complaint.
            if (q.exec(u"SELECT data, typeof(data) FROM key_set"_s)) {
                while (q.next()) {
                    ++count;
                    out =
                        q.value(1).toString() == u"blob" ? q.value(0).toByteArray() : "not a blob";
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return count == 1 ? out : QByteArray("rows: ") + QByteArray::number(count);
}

// Lists folders and hidden files too, sorted by name, so a temporary file or a journal left by an
// import is seen whatever it is called.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestDictionaryImport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int serial = 0;

    // A fresh empty folder for one import.
    QString folder()
    {
        // The number rises with each call, so no two imports of a run share a folder and a file
        // listing belongs to one import.
        const QString path = dir.filePath(u"import-%1"_s.arg(++serial));
        QDir().mkpath(path);
        return path;
    }

    // Exceptions from the import pass straight through to the caller; the cancel and refusal cases
    // rely on that.
    ImportResult import(const QList<SourceEntry> &entries, const QString &target,
                        const ImportOptions &options = {})
    {
        ListSource source(testInfo(), entries);
        return importFrom(source, target, options);
    }

private Q_SLOTS:
    void headwordForms_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<QString>("iast");
        QTest::addColumn<QString>("key");
        // The acute accent goes from the IAST form but ṃ and ś keep their marks; the key then
        // loses all marks and reads amsa.
        QTest::newRow("accented IAST") << u"áṃśa"_s << Scheme::Iast << u"aṃśa"_s << u"amsa"_s;
        QTest::newRow("Devanagari") << u"अंश"_s << Scheme::Devanagari << u"aṃśa"_s << u"amsa"_s;
        // The next rows spell the same word in other schemes: ś is S in SLP1, z in Harvard-Kyoto,
        // "s in Velthuis and sh in ITRANS. All must meet in one IAST form and one key.
        QTest::newRow("SLP1") << u"aMSa"_s << Scheme::Slp1 << u"aṃśa"_s << u"amsa"_s;
        QTest::newRow("Harvard-Kyoto")
            << u"aMza"_s << Scheme::HarvardKyoto << u"aṃśa"_s << u"amsa"_s;
        QTest::newRow("Velthuis") << u"a.m\"sa"_s << Scheme::Velthuis << u"aṃśa"_s << u"amsa"_s;
        QTest::newRow("ITRANS") << u"aMsha"_s << Scheme::Itrans << u"aṃśa"_s << u"amsa"_s;
        // Decomposed, ś and í carry the same combining acute, so whether it is an accent depends
        // on the letter under it.
        QTest::newRow("ś keeps its mark, the vowel loses its accent")
            << u"śíva"_s << Scheme::Iast << u"śiva"_s << u"siva"_s;
        // ṛ with an acute has no single code point, so the accent stands as a separate character
        // after the dotted letter.
        QTest::newRow("accent on a vowel with a dot")
            << u"ṛ́ṣi"_s << Scheme::Iast << u"ṛṣi"_s << u"rsi"_s;
        QTest::newRow("grave") << u"agnì"_s << Scheme::Iast << u"agni"_s << u"agni"_s;
        // Of the two combining marks the macron makes the vowel long and stays, composed into ā,
        // while the acute is dropped.
        QTest::newRow("decomposed accent on a long vowel")
            << u"a\u0304\u0301tman"_s << Scheme::Iast << u"ātman"_s << u"atman"_s;
        QTest::newRow("Vedic udātta and anudātta")
            << u"अ॑ग्नि॒"_s << Scheme::Devanagari << u"agni"_s << u"agni"_s;
        // The script of the headword itself wins over the scheme given for the dictionary.
        QTest::newRow("Devanagari in a romanised dictionary")
            << u"देव"_s << Scheme::HarvardKyoto << u"deva"_s << u"deva"_s;
        QTest::newRow("joiner between letters dropped")
            << u"अइ"_s << Scheme::Devanagari << u"ai"_s << u"ai"_s;
        // Outer blanks go and the inner run of blanks and tab becomes one space. The IAST form
        // keeps capital and hyphen; the key is in lower case but keeps the hyphen too.
        QTest::newRow("capitals, hyphens and blanks")
            << u"  Rāma-kṛta \t kathā "_s << Scheme::Iast << u"Rāma-kṛta kathā"_s
            << u"rama-krta katha"_s;
        // Both forms may be empty, so a caller has to expect a headword that yields nothing to
        // store.
        QTest::newRow("nothing but an accent")
            << u"\u0301"_s << Scheme::Iast << QString() << QString();
    }
    void headwordForms()
    {
        QFETCH(QString, headword);
        QFETCH(Scheme, scheme);
        QFETCH(QString, iast);
        QFETCH(QString, key);
        // The namespace is spelled out because this test method has the same name and would hide
        // the function.
        const HeadwordForms forms = UserDictionaries::headwordForms(headword, scheme);
        QCOMPARE(forms.iast, iast);
        QCOMPARE(forms.key, key);
    }

    void entriesAndKeysAsWritten()
    {
        const QString target = folder() + u"/lanman.sqlite"_s;
        // Six keys from eight headwords: one for the first entry, three for the second, since rāmá
        // without its accent repeats rāma, one for the third, and one for the fourth, where the
        // blank headword is dropped. The entry without headwords is the one skipped.
        const ImportResult r = import(
            {
                entry({u"áṃśa"_s}, u"share, part"_s),
                entry({u"Rāma"_s, u"rāma"_s, u"rāmá"_s, u"Rāmacandra"_s}, u"<b>Rāma</b>"_s,
                      BodyFormat::Html),
                entry({u"áṃśa"_s}, u"second entry"_s), // the same headword again
                entry({u" "_s, u"deva"_s}, u"<k>deva</k>"_s, BodyFormat::Xdxf),
                entry({}, u"no headword"_s),
            },
            target);
        QCOMPARE(r.entries, 4);
        QCOMPARE(r.keys, 6);
        QCOMPARE(r.skipped, 1);
        QCOMPARE(r.scheme, Scheme::Iast);
        QCOMPARE(r.schemeReason, u"IAST diacritic"_s);
        QCOMPARE(r.file, target);
        // The size reported has to match the finished file, not an earlier state of it.
        QCOMPARE(r.bytes, QFileInfo(target).size());
        QCOMPARE(r.info.name, u"Lanman's Reader"_s);

        // The entry keeps its first usable headword with accent and its body with markup; the last
        // column is 0 for plain text, 1 for HTML and 2 for XDXF. Entry 4 is named deva because the
        // blank before it does not count.
        QCOMPARE(rows(target, u"SELECT id, headword, body, format FROM entries ORDER BY id"_s),
                 (QStringList{u"1|áṃśa|share, part|0"_s, u"2|Rāma|<b>Rāma</b>|1"_s,
                              u"3|áṃśa|second entry|0"_s, u"4|deva|<k>deva</k>|2"_s}));
        // Ordering by rowid shows the order of writing. Rāma and rāma share a key but differ in
        // IAST, so both rows stay, and the two entries for áṃśa are not merged.
        QCOMPARE(rows(target, u"SELECT key, iast, entry FROM keys ORDER BY rowid"_s),
                 (QStringList{u"amsa|aṃśa|1"_s, u"rama|Rāma|2"_s, u"rama|rāma|2"_s,
                              u"ramacandra|Rāmacandra|2"_s, u"amsa|aṃśa|3"_s, u"deva|deva|4"_s}));
        QCOMPARE(filesIn(QFileInfo(target).path()), QStringList{u"lanman.sqlite"_s});
    }

    void fileSchemaAndInformation()
    {
        const QString target = folder() + u"/info.sqlite"_s;
        // The window is a second wider on each side because the stored time has whole seconds.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        import({entry({u"aMza"_s}), entry({u"kRSNa"_s})}, target);
        const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);

        // The version number is kept in SQLite's own header field, apart from the information
        // table.
        QCOMPARE(rows(target, u"PRAGMA user_version"_s), QStringList{u"1"_s});
        QCOMPARE(
            rows(target, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s),
            (QStringList{u"entries"_s, u"glosses"_s, u"info"_s, u"key_set"_s, u"keys"_s}));
        // Indexes that SQLite makes by itself for a key constraint have no SQL text; the condition
        // leaves them out.
        QCOMPARE(rows(target, u"SELECT name || ' ' || tbl_name FROM sqlite_master "
                              u"WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"_s),
                 (QStringList{u"keys_by_iast keys"_s, u"keys_by_key keys"_s}));
        // Each lookup the dictionary answers is a search of an index.
        const auto plan = [&](const QString &sql) {
            return rows(target, u"EXPLAIN QUERY PLAN "_s + sql).join(u'\n');
        };
        // A covering index holds the entry number as well as the key, so the lookup need not read
        // the table. The expected wording is SQLite's own.
        const QString byKey = plan(u"SELECT entry FROM keys WHERE key = 'krsna'"_s);
        QVERIFY2(byKey.contains(u"SEARCH keys USING COVERING INDEX keys_by_key (key=?)"_s),
                 qPrintable(byKey));
        const QString byIast = plan(u"SELECT entry FROM keys WHERE iast = 'kṛṣṇa'"_s);
        QVERIFY2(byIast.contains(u"SEARCH keys USING COVERING INDEX keys_by_iast (iast=?)"_s),
                 qPrintable(byIast));
        // This is how SQLite reports a search in a table stored by its primary key, without a
        // rowid; no separate index is needed for glosses.
        const QString byGloss = plan(u"SELECT entry FROM glosses WHERE gloss = 'god'"_s);
        QVERIFY2(byGloss.contains(u"SEARCH glosses USING PRIMARY KEY (gloss=?)"_s),
                 qPrintable(byGloss));
        // The import time differs on each run, so it is left out here and checked by itself below.
        const QStringList info =
            rows(target, u"SELECT key, value FROM info WHERE key <> 'imported' ORDER BY key"_s);
        QCOMPARE(info,
                 (QStringList{u"copyright|public domain"_s,
                              u"description|<b>Vocabulary</b> of the reader"_s, u"entries|2"_s,
                              u"format|StarDict"_s, u"name|Lanman's Reader"_s, u"scheme|hk"_s,
                              u"scheme_reason|capitals or marks several schemes share"_s,
                              u"source|lanman.ifo"_s, u"website|https://example.org/lanman"_s}));
        const QStringList imported =
            rows(target, u"SELECT value FROM info WHERE key = 'imported'"_s);
        QCOMPARE(imported.size(), 1);
        // Whole seconds and a closing Z: the time is stored in UTC.
        static const QRegularExpression iso(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"_s);
        QVERIFY2(iso.match(imported[0]).hasMatch(), qPrintable(imported[0]));
        const QDateTime when = QDateTime::fromString(imported[0], Qt::ISODate);
        // The fraction of the earlier limit is cut off as well. With before at 12:00:04.700 the
        // limit becomes 12:00:04.000, and an import at 12:00:05.700 is stored as 12:00:05, inside
        // the window.
        QVERIFY(when >= before.addMSecs(-before.time().msec()) && when <= after);
    }

    void schemeDetected_data()
    {
        QTest::addColumn<QStringList>("headwords");
        QTest::addColumn<std::optional<Scheme>>("given");
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<bool>("reasoned");
        QTest::addColumn<QStringList>("iast");
        // Left empty, this option asks the import to work out the scheme from the headwords.
        const std::optional<Scheme> detected;
        QTest::newRow("IAST") << QStringList{u"agni"_s, u"kṛṣṇa"_s} << detected << Scheme::Iast
                              << true << QStringList{u"agni"_s, u"kṛṣṇa"_s};
        // Plain lower-case letters fit several schemes; IAST is the result then, and a reason is
        // still given.
        QTest::newRow("IAST without diacritics")
            << QStringList{u"agni"_s, u"deva"_s} << detected << Scheme::Iast << true
            << QStringList{u"agni"_s, u"deva"_s};
        QTest::newRow("Devanagari")
            << QStringList{u"अग्नि"_s, u"देव"_s} << detected << Scheme::Devanagari << true
            << QStringList{u"agni"_s, u"deva"_s};
        QTest::newRow("Harvard-Kyoto")
            << QStringList{u"kRSNa"_s, u"deva"_s, u"rAma"_s} << detected << Scheme::HarvardKyoto
            << true << QStringList{u"kṛṣṇa"_s, u"deva"_s, u"rāma"_s};
        QTest::newRow("SLP1") << QStringList{u"kfzRa"_s, u"Darma"_s, u"agni"_s} << detected
                              << Scheme::Slp1 << true
                              << QStringList{u"kṛṣṇa"_s, u"dharma"_s, u"agni"_s};
        QTest::newRow("ITRANS") << QStringList{u"kRRiShNa"_s, u"aMsha"_s, u"shiva"_s} << detected
                                << Scheme::Itrans << true
                                << QStringList{u"kṛṣṇa"_s, u"aṃśa"_s, u"śiva"_s};
        QTest::newRow("Velthuis") << QStringList{u"k.r.s.na"_s, u"a.m\"sa"_s} << detected
                                  << Scheme::Velthuis << true << QStringList{u"kṛṣṇa"_s, u"aṃśa"_s};
        // HK would read S as ṣ; the student says it is SLP1's ś.
        QTest::newRow("given over what detection would say")
            << QStringList{u"aMSa"_s, u"rAma"_s} << std::optional(Scheme::Slp1) << Scheme::Slp1
            << false << QStringList{u"aṃśa"_s, u"rāma"_s};
        // The same headwords as in the row before. Read as Harvard-Kyoto, S is ṣ, so the first one
        // becomes aṃṣa and not aṃśa.
        QTest::newRow("the same detected")
            << QStringList{u"aMSa"_s, u"rAma"_s} << detected << Scheme::HarvardKyoto << true
            << QStringList{u"aṃṣa"_s, u"rāma"_s};
    }
    void schemeDetected()
    {
        QFETCH(QStringList, headwords);
        QFETCH(std::optional<Scheme>, given);
        QFETCH(Scheme, scheme);
        QFETCH(bool, reasoned);
        QFETCH(QStringList, iast);
        QList<SourceEntry> entries;
        // One headword to an entry, so the rows in the keys table follow the list one for one.
        for (const QString &h : headwords)
            entries << entry({h});
        const QString target = folder() + u"/d.sqlite"_s;
        ImportOptions options;
        options.scheme = given;
        const ImportResult r = import(entries, target, options);
        QCOMPARE(r.scheme, scheme);
        // A scheme that was given has no reason to report; a detected one must have it.
        QCOMPARE(!r.schemeReason.isEmpty(), reasoned);
        QCOMPARE(rows(target, u"SELECT iast FROM keys ORDER BY rowid"_s), iast);
        QCOMPARE(rows(target, u"SELECT value FROM info WHERE key = 'scheme'"_s),
                 QStringList{schemeName(scheme)});
        // The row is expected even when the reason is empty, so a given scheme still leaves one
        // empty value here.
        QCOMPARE(rows(target, u"SELECT value FROM info WHERE key = 'scheme_reason'"_s),
                 QStringList{r.schemeReason});
    }

    // The first 5000 entries' headwords decide; what comes later is read as
    // they decided.
    void schemeDecidedByTheFirstEntries_data()
    {
        QTest::addColumn<int>("before"); // plain entries before the one with HK capitals
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<QString>("iast");
        // With 4999 entries before it, rAma is entry 5000 and still counts. With 5000 before it,
        // it is entry 5001: the scheme is already IAST and its capital A stays as it is.
        QTest::newRow("among the first") << 4999 << Scheme::HarvardKyoto << u"rāma"_s;
        QTest::newRow("after them") << 5000 << Scheme::Iast << u"rAma"_s;
    }
    void schemeDecidedByTheFirstEntries()
    {
        QFETCH(int, before);
        QFETCH(Scheme, scheme);
        QFETCH(QString, iast);
        QList<SourceEntry> entries(before, entry({u"agni"_s}));
        entries << entry({u"rAma"_s}) << entry({u"deva"_s});
        const QString target = folder() + u"/d.sqlite"_s;
        const ImportResult r = import(entries, target);
        QCOMPARE(r.scheme, scheme);
        QCOMPARE(r.entries, before + 2);
        // Entries are numbered from 1 in source order, so before + 1 is the rAma entry and deva
        // follows it.
        QCOMPARE(rows(target,
                      u"SELECT iast FROM keys WHERE entry >= %1 ORDER BY entry"_s.arg(before + 1)),
                 (QStringList{iast, u"deva"_s}));
    }

    void keySetIsSortedUtf16()
    {
        // Agni and agni fold to one line, and a headword that is a lone hyphen leaves nothing and
        // adds no line. Hyphens are dropped here though the key itself keeps them, so rāma-kṛta
        // appears as ramakrta.
        const QString target = folder() + u"/k.sqlite"_s;
        import({entry({u"deva"_s}), entry({u"Agni"_s, u"rāma-kṛta"_s}), entry({u"agni"_s}),
                entry({u"天"_s}), entry({u"-"_s, u"Zebra"_s}), entry({u"a-b c"_s})},
               target);
        // "ab c" (the hyphens dropped), agni, deva, ramakrta, zebra and 天
        // (U+5929) in QString order, joined by LF, two bytes each, low byte first.
        const QByteArray expected = QByteArray::fromHex("6100620020006300"
                                                        "0a00"
                                                        "610067006e006900"
                                                        "0a00"
                                                        "6400650076006100"
                                                        "0a00"
                                                        "720061006d0061006b00720074006100"
                                                        "0a00"
                                                        "7a006500620072006100"
                                                        "0a00"
                                                        "2959");
        QCOMPARE(keySetBytes(target), expected);
    }

    void glossesOfEachEntry()
    {
        // Bodies are cut at commas, semicolons and line ends, put in lower case and freed of
        // markup. Text inside x-dev and style gives no gloss, a repeated god counts once for its
        // entry, and in XDXF the k element gives one as well as the translation.
        const QString target = folder() + u"/g.sqlite"_s;
        import(
            {entry({u"deva"_s}, u"<b>God</b>, deity; <x-dev>देव</x-dev> 天神"_s, BodyFormat::Html),
             entry({u"deva"_s}, u"god\ngod, deity"_s),
             entry({u"agni"_s}, u"<style>.x { color: red }</style><p class=x>fire</p>"_s,
                   BodyFormat::Html),
             entry({u"soma"_s}, u"<k>soma</k> <dtrn>juice</dtrn>"_s, BodyFormat::Xdxf)},
            target);
        QCOMPARE(rows(target, u"SELECT gloss, entry FROM glosses ORDER BY entry, gloss"_s),
                 (QStringList{u"deity|1"_s, u"god|1"_s, u"天神|1"_s, u"deity|2"_s, u"god|2"_s,
                              u"fire|3"_s, u"juice|4"_s, u"soma|4"_s}));
    }

    // Enough rows that they go many to a statement, in an order of their
    // own: every one arrives.
    void manyGlossesAllWritten()
    {
        // 150 entries with three glosses each make 450 rows.
        QList<SourceEntry> entries;
        QStringList expected;
        for (int i = 1; i <= 150; ++i) {
            const QString n = QString::number(i).rightJustified(3, u'0');
            entries << entry({u"deva"_s}, u"zeta %1; alpha %1, common"_s.arg(n));
            // Listed in the order the query sorts them, not the order in the body, where zeta
            // comes first. The gloss common occurs in all 150 entries, so a row has to be told
            // apart by gloss and entry together.
            expected << u"alpha %1|%2"_s.arg(n).arg(i) << u"common|%1"_s.arg(i)
                     << u"zeta %1|%2"_s.arg(n).arg(i);
        }
        const QString target = folder() + u"/many.sqlite"_s;
        import(entries, target);
        QCOMPARE(rows(target, u"SELECT gloss, entry FROM glosses ORDER BY entry, gloss"_s),
                 expected);
    }

    void progressIsReported()
    {
        QList<std::array<qint64, 3>> calls;
        ImportOptions options;
        options.progress = [&](qint64 entries, qint64 done, qint64 total) {
            calls.append({entries, done, total});
        };
        import(QList<SourceEntry>(2500, entry({u"agni"_s})), folder() + u"/p.sqlite"_s, options);
        // A call comes at each thousandth entry, with the source's position one behind the count,
        // and a last one at the end, where count, position and total are all 2500.
        QCOMPARE(calls, (QList<std::array<qint64, 3>>{
                            {1000, 999, 2500}, {2000, 1999, 2500}, {2500, 2500, 2500}}));
    }

    void cancelLeavesNothing_data()
    {
        QTest::addColumn<int>("cancelAt"); // the progress call that cancels; 0 before the start
        QTest::addColumn<int>("entries");
        QTest::newRow("before the start") << 0 << 1000;
        // The first call comes at 1000 entries, well below the 5000 that decide the scheme.
        QTest::newRow("while the scheme is open") << 1 << 3000;
        // The sixth call comes at 6000 entries, after the scheme is settled, with 2000 still to
        // go.
        QTest::newRow("while writing") << 6 << 8000;
    }
    void cancelLeavesNothing()
    {
        QFETCH(int, cancelAt);
        QFETCH(int, entries);
        // The import gets a pointer to this flag, so it has to live until the import returns. For
        // the first row it is set before the import begins.
        std::atomic_bool cancel = cancelAt == 0;
        int calls = 0;
        ImportOptions options;
        options.cancel = &cancel;
        options.progress = [&](qint64, qint64, qint64) {
            // The count starts at 1, so with cancelAt 0 this never matches and the preset flag
            // does the work.
            if (++calls == cancelAt)
                cancel = true;
        };
        const QString where = folder();
        QVERIFY_THROWS_EXCEPTION(ImportCancelled,
                                 import(QList<SourceEntry>(entries, entry({u"agni"_s})),
                                        where + u"/c.sqlite"_s, options));
        // Neither the target nor a working file may remain, also when writing had begun.
        QCOMPARE(filesIn(where), QStringList());
        // A complete run reports at least once for each thousand entries. The three rows allow
        // fewer than 1, 3 and 8 calls, so a cancel that is noticed late fails here.
        QVERIFY(calls < entries / 1000); // it stopped before the end
    }

    void brokenSourceLeavesNothing_data()
    {
        QTest::addColumn<int>("failAfter");
        // 700 lies within the first 5000 entries, 6000 beyond them, so the source breaks once
        // before and once after the scheme is decided.
        QTest::newRow("while the scheme is open") << 700;
        QTest::newRow("while writing") << 6000;
    }
    void brokenSourceLeavesNothing()
    {
        QFETCH(int, failAfter);
        const QString where = folder();
        ListSource source(testInfo(), QList<SourceEntry>(8000, entry({u"agni"_s})), failAfter);
        try {
            importFrom(source, where + u"/b.sqlite"_s);
            QFAIL("the import went through");
        } catch (const SourceError &e) {
            // The source's own message must arrive unchanged. After 700 good entries it names
            // entry 701.
            QCOMPARE(e.message(), u"lanman.dict: entry %1 is cut short"_s.arg(failAfter + 1));
        }
        QCOMPARE(filesIn(where), QStringList());
    }

    void existingTargetIsRefused()
    {
        const QString where = folder();
        const QString target = where + u"/mine.sqlite"_s;
        {
            // The block closes the file, so its text is on disk before the import looks at the
            // target.
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the student's own file");
        }
        QVERIFY_THROWS_EXCEPTION(DataError, import({entry({u"agni"_s})}, target));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Refusing is not enough: the file must still hold what it held, with no working file
        // beside it.
        QCOMPARE(f.readAll(), QByteArray("the student's own file"));
        QCOMPARE(filesIn(where), QStringList{u"mine.sqlite"_s});
    }

    void unwritableFolderIsRefused()
    {
        const QString where = folder();
        // Read and search rights remain, so the folder can still be listed; creating a file in it
        // is what fails.
        QFile::setPermissions(where, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The superuser is not bound by permission bits, and the case would prove nothing then.
        if (QFileInfo(where).isWritable())
            QSKIP("the folder stays writable here (running as root)");
        QVERIFY_THROWS_EXCEPTION(DataError, import({entry({u"agni"_s})}, where + u"/x.sqlite"_s));
        // Write permission comes back before the check, since anything left inside could not be
        // deleted while the folder is read-only.
        QFile::setPermissions(where, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
        QCOMPARE(filesIn(where), QStringList());
    }

    // ---- files the tools of the field write ---------------------------------

    // Debian's FreeDict Sanskrit–German, a dictd dictionary in Devanagari.
    void freedictSanskritGerman()
    {
        QVERIFY2(QFileInfo::exists(kFreeDictIndex),
                 "dict-freedict-san-deu is not installed: scripts/setup installs it");
        const QString where = folder();
        const QString target = where + u"/san-deu.sqlite"_s;
        const ImportResult r = importDictionary(kFreeDictIndex, target);
        QCOMPARE(r.info.format, SourceFormat::Dictd);
        QCOMPARE(r.scheme, Scheme::Devanagari);
        QCOMPARE(r.entries, 105);
        QCOMPARE(r.keys, 106); // one text has two headwords
        // The format is 0, plain text, and the body keeps its Devanagari line, while the headword
        // column holds akasmāt.
        QCOMPARE(rows(target, u"SELECT e.headword, e.body, e.format FROM entries e "
                              u"JOIN keys k ON k.entry = e.id WHERE k.key = 'akasmat'"_s),
                 QStringList{u"akasmāt|अकस्मात्\nunerwartet, plötzlich|0"_s});
        // The entry with two headwords, found through one of them. The abbreviation sign ॰ passes
        // into both the IAST form and the key.
        QCOMPARE(rows(target, u"SELECT key, iast FROM keys WHERE entry = "
                              u"(SELECT entry FROM keys WHERE iast = 'ana॰') ORDER BY rowid"_s),
                 (QStringList{u"a॰|a॰"_s, u"ana॰|ana॰"_s}));
        // The dot of ṃ goes from the key, while the space between the two words stays.
        QCOMPARE(rows(target, u"SELECT key FROM keys WHERE iast = 'antaṃ gam'"_s),
                 QStringList{u"antam gam"_s});
        // The body is cut at the line end and the comma. Glosses keep their diacritics, unlike
        // keys, so plötzlich has its ö, and the Devanagari line counts as a gloss since no markup
        // sets it apart.
        QCOMPARE(rows(target, u"SELECT gloss FROM glosses WHERE entry = "
                              u"(SELECT entry FROM keys WHERE key = 'akasmat') ORDER BY gloss"_s),
                 (QStringList{u"plötzlich"_s, u"unerwartet"_s, u"अकस्मात्"_s}));
        QCOMPARE(rows(target, u"SELECT key || '=' || value FROM info WHERE key IN "
                              u"('entries', 'format', 'scheme', 'source') ORDER BY key"_s),
                 (QStringList{u"entries=105"_s, u"format=dictd"_s, u"scheme=devanagari"_s,
                              u"source=freedict-san-deu.index"_s}));
        QCOMPARE(filesIn(where), QStringList{u"san-deu.sqlite"_s});
    }

    void pyglossaryWrites_data()
    {
        QTest::addColumn<QString>("writeFormat");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("zipped");
        QTest::addColumn<QString>("name");
        QTest::newRow("StarDict") << u"Stardict"_s << u"out/t.ifo"_s << QStringList() << false
                                  << u"Lanman's Reader"_s;
        // pyglossary would install into /usr/share/dictd without install=False.
        QTest::newRow("dictd") << u"DictOrg"_s << u"out/t.index"_s
                               << QStringList{u"--write-options=install=False;dictzip=True"_s}
                               << false << u"t"_s;
        QTest::newRow("StarDict in a .zip")
            << u"Stardict"_s << u"out/t.ifo"_s << QStringList() << true << u"Lanman's Reader"_s;
    }
    void pyglossaryWrites()
    {
        QFETCH(QString, writeFormat);
        QFETCH(QString, output);
        QFETCH(QStringList, options);
        QFETCH(bool, zipped);
        QFETCH(QString, name);
        QTemporaryDir source;
        // Lines with ## carry the information; the others are headwords, a tab and the text, with
        // | between alternative headwords. kṛṣṇa and kṛṣṇá differ by an accent alone, so four
        // headwords give three keys.
        DictionaryFixtures::writeFile(source.filePath(u"in.txt"_s),
                                      "##name\tLanman's Reader\n##description\tA small test\n"
                                      "áṃśa\tshare, <b>part</b>\nkṛṣṇa|kṛṣṇá\tblack; dark\n"
                                      "deva\tgod, deity\n");
        QVERIFY(QDir().mkpath(source.filePath(u"out"_s)));
        // Input, output and working folder all lie in the temporary folder, which goes with its
        // contents when the test ends.
        const DictionaryFixtures::Run run = DictionaryFixtures::runTool(
            kPyglossary,
            QStringList{source.filePath(u"in.txt"_s), source.filePath(output),
                        u"--read-format=Tabfile"_s, u"--write-format="_s + writeFormat,
                        u"--no-progress-bar"_s, u"--no-color"_s} +
                options,
            source.path());
        // When the tool fails, its error output becomes the message of the test.
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QString path = source.filePath(output);
        // The members go into the archive under a lanman folder, so the import has to find the
        // .ifo file below the top level.
        if (zipped) {
            path = source.filePath(u"t.zip"_s);
            DictionaryFixtures::writeArchive(
                path, DictionaryFixtures::ArchiveFormat::Zip,
                DictionaryFixtures::membersOf(source.filePath(u"out"_s), u"lanman/"_s));
        }

        const QString where = folder();
        const QString target = where + u"/t.sqlite"_s;
        // All three rows go through the same call; nothing but the path tells the import what kind
        // of source it has.
        const ImportResult r = importDictionary(path, target);
        QCOMPARE(r.info.name, name);
        QCOMPARE(r.scheme, Scheme::Iast);
        QCOMPARE(r.entries, 3);
        QCOMPARE(r.keys, 3);
        QCOMPARE(rows(target, u"SELECT key, iast FROM keys ORDER BY key"_s),
                 (QStringList{u"amsa|aṃśa"_s, u"deva|deva"_s, u"krsna|kṛṣṇa"_s}));
        // The semicolon separates glosses as the comma does.
        QCOMPARE(rows(target, u"SELECT gloss FROM glosses WHERE entry = "
                              u"(SELECT entry FROM keys WHERE key = 'krsna') ORDER BY gloss"_s),
                 (QStringList{u"black"_s, u"dark"_s}));
        QCOMPARE(rows(target, u"SELECT value FROM info WHERE key = 'name'"_s), QStringList{name});
        // The archive's members were unpacked beside the target, and went.
        QCOMPARE(filesIn(where), QStringList{u"t.sqlite"_s});
    }

    void missingSourceLeavesNothing()
    {
        const QString where = folder();
        // The source path points beside the folder, not into it, so the listing below shows what
        // the import itself left.
        QVERIFY_THROWS_EXCEPTION(
            SourceError, importDictionary(where + u"/../no-such.ifo"_s, where + u"/t.sqlite"_s));
        QCOMPARE(filesIn(where), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDictionaryImport)
#include "tst_dictionary_import.moc"
