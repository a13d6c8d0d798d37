#include "dictionaries/dictionary_import.h"

#include "data/data_error.h"
#include "dictionaries/dictionary_file.h"
#include "dictionaries/entry_display.h"
#include "logging.h"
#include "text/entry_glosses.h"
#include "text/scheme_detection.h"
#include "text/search_key.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace UserDictionaries {
namespace {

// Headwords of this many entries decide the scheme; the entries wait in
// memory meanwhile, a few megabytes for the largest dictionaries.
constexpr qsizetype kDetectionEntries = 5000;
constexpr qint64 kCancelEvery = 256;
constexpr qint64 kProgressEvery = 1000;
constexpr size_t kGlossesComparedOneByOne = 48;

bool hasDevanagari(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0900 && c.unicode() <= 0x097f; });
}

// A headword that holds Devanagari is Devanagari, whatever the rest of the
// dictionary is written in: the romanisations leave its letters alone.
Scheme schemeOf(const QString &headword, Scheme scheme)
{
    return scheme != Scheme::Devanagari && hasDevanagari(headword) ? Scheme::Devanagari : scheme;
}

// The headword in IAST as the dictionary writes it, accents included.
QString displayForm(const QString &headword, Scheme scheme)
{
    const QString text = headword.normalized(QString::NormalizationForm_C).trimmed();
    return transliterate(text, schemeOf(text, scheme), Scheme::Iast)
        .normalized(QString::NormalizationForm_C);
}

bool isAccent(char32_t c, char32_t base)
{
    switch (c) {
    case 0x0301: // acute: the accent on a vowel, but also the mark of ś
        return base != U's' && base != U'S';
    case 0x0300: // grave
    case 0x0951: // Vedic udātta
    case 0x0952: // Vedic anudātta
    case 0x0953: // Devanagari grave and acute
    case 0x0954:
        return true;
    default:
        // The Vedic extensions' and the Devanagari extension's marks.
        return ((c >= 0x1cd0 && c <= 0x1cff) || (c >= 0xa8e0 && c <= 0xa8f1)) &&
               QChar::category(c) == QChar::Mark_NonSpacing;
    }
}

// `iast` without accents: its letters' own marks (macron, dots, the acute
// of ś, the tilde of ñ) stay.
QString withoutAccents(const QString &iast)
{
    const QString decomposed = iast.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    char32_t base = 0;
    for (const char32_t c : decomposed.toUcs4()) {
        if (QChar::category(c) != QChar::Mark_NonSpacing)
            base = c;
        else if (isAccent(c, base))
            continue;
        if (c == 0x200c || c == 0x200d)
            continue; // the joiners a conversion puts between letters
        out += QString::fromUcs4(&c, 1);
    }
    return out.normalized(QString::NormalizationForm_C);
}

QString sqlError(const QSqlQuery &query)
{
    return query.lastError().text();
}

// Qt binds a null QString as SQL NULL, which the NOT NULL columns refuse:
// an empty text is text all the same.
QVariant bindable(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return u""_s;
    return value;
}

// The connection under Qt's SQLite driver.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DataError(u"the dictionary file is not an SQLite connection"_s);
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        throw DataError(u"the dictionary file is not open"_s);
    return connection;
}

// One prepared INSERT on SQLite's own interface, stepped once a row. The
// import writes millions of rows (glosses above all), where Qt's binding
// through QVariant cost more than SQLite's own work; the glosses, made as
// UTF-8, go in without a conversion. Values are bound without a copy: they
// must live until step().
class RowInsert
{
public:
    RowInsert(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            fail();
    }
    ~RowInsert() { sqlite3_finalize(m_statement); }
    RowInsert(const RowInsert &) = delete;
    RowInsert &operator=(const RowInsert &) = delete;

    void bind(int column, qint64 value) { check(sqlite3_bind_int64(m_statement, column, value)); }
    void bind(int column, const QString &text)
    {
        static const char16_t empty[] = u"";
        const void *data = text.isNull() ? static_cast<const void *>(empty) : text.utf16();
        check(sqlite3_bind_text16(m_statement, column, data, int(text.size() * 2), SQLITE_STATIC));
    }
    void bindUtf8(int column, QByteArrayView text)
    {
        check(sqlite3_bind_text(m_statement, column, text.isNull() ? "" : text.data(),
                                int(text.size()), SQLITE_STATIC));
    }
    void step()
    {
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            fail();
        sqlite3_reset(m_statement);
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail();
    }
    [[noreturn]] void fail()
    {
        throw DataError(
            u"cannot write the dictionary file: %1"_s.arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

void run(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw DataError(u"cannot write the dictionary file: %1"_s.arg(sqlError(query)));
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), bindable(values.at(i)));
    if (!query.exec())
        throw DataError(u"cannot write the dictionary file: %1"_s.arg(sqlError(query)));
}

// The glosses' rows, kept a while and written in the table's order: the
// table is keyed by gloss and entry (dictionary_file.h), and rows that
// arrive in key order are appended to its B-tree instead of being sorted
// into it, several times faster for the millions a dictionary has. At most
// kGlossRowsAtOnce are held, so memory stays bounded whatever the size.
// They go kRowsPerStatement to a statement: a statement's own cost is
// about that of SQLite's work for a row.
class GlossRows
{
public:
    explicit GlossRows(sqlite3 *db)
        : m_one(db, insertSql(1).constData()), m_many(db, insertSql(kRowsPerStatement).constData())
    {}

    void add(QByteArrayView gloss, qint64 entry)
    {
        // The first eight bytes, big-endian, order most rows without
        // reading the text again.
        quint64 prefix = 0;
        for (qsizetype i = 0; i < 8; ++i)
            prefix = prefix << 8 | (i < gloss.size() ? uchar(gloss[i]) : 0);
        m_rows.push_back(Row{prefix, quint32(m_bytes.size()), quint32(gloss.size()), entry});
        m_bytes.append(gloss.data(), size_t(gloss.size()));
        if (m_rows.size() >= kGlossRowsAtOnce || m_bytes.size() >= kGlossBytesAtOnce)
            flush();
    }

    void flush()
    {
        // SQLite's order of UTF-8 text (BINARY): bytes, then length.
        const auto text = [this](const Row &r) {
            return std::string_view(m_bytes.data() + r.at, r.size);
        };
        std::sort(m_rows.begin(), m_rows.end(), [&](const Row &a, const Row &b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            const int c = text(a).compare(text(b));
            return c != 0 ? c < 0 : a.entry < b.entry;
        });
        size_t i = 0;
        for (; i + kRowsPerStatement <= m_rows.size(); i += kRowsPerStatement) {
            for (int k = 0; k < kRowsPerStatement; ++k)
                bind(m_many, 2 * k + 1, m_rows[i + size_t(k)]);
            m_many.step();
        }
        for (; i < m_rows.size(); ++i) {
            bind(m_one, 1, m_rows[i]);
            m_one.step();
        }
        m_rows.clear();
        m_bytes.clear();
    }

private:
    static constexpr size_t kGlossRowsAtOnce = 2'000'000;
    static constexpr size_t kGlossBytesAtOnce = 48 * 1024 * 1024;
    static constexpr int kRowsPerStatement = 64;

    struct Row
    {
        quint64 prefix;
        quint32 at;
        quint32 size;
        qint64 entry;
    };

    static QByteArray insertSql(int rows)
    {
        QByteArray sql = "INSERT INTO glosses (gloss, entry) VALUES (?, ?)";
        for (int r = 1; r < rows; ++r)
            sql += ", (?, ?)";
        return sql;
    }

    void bind(RowInsert &insert, int column, const Row &r)
    {
        insert.bindUtf8(column, QByteArrayView(m_bytes.data() + r.at, r.size));
        insert.bind(column + 1, r.entry);
    }

    RowInsert m_one, m_many;
    std::vector<Row> m_rows;
    std::string m_bytes;
};

// Writes the entries, their keys and glosses as they come, and what is
// known only at the end (key set, indexes, information).
class Writer
{
public:
    explicit Writer(QSqlDatabase &db)
        : m_entries(handleOf(db),
                    "INSERT INTO entries (id, headword, body, format) VALUES (?, ?, ?, ?)"),
          m_keys(handleOf(db), "INSERT INTO keys (key, iast, entry) VALUES (?, ?, ?)"),
          m_glosses(handleOf(db))
    {}

    void add(const SourceEntry &e, Scheme scheme)
    {
        QString headword;
        m_entryKeys.clear();
        m_entryRows.clear();
        for (const QString &h : e.headwords) {
            if (h.trimmed().isEmpty())
                continue;
            if (headword.isEmpty())
                headword = displayForm(h, scheme);
            HeadwordForms forms = headwordForms(h, scheme);
            // Keys are kept without the hyphens of compounds, as the lookup
            // asks for them ("devaloka" finds "deva-loka"). An alternate that
            // folds to the headword's key is kept when spelt otherwise: an
            // exact IAST search finds the entry by it ("guna" of "guṇa").
            forms.key.remove(u'-');
            const QString both = forms.key + u'\t' + forms.iast;
            if (forms.key.isEmpty() || m_entryKeys.contains(both))
                continue;
            m_entryKeys << both;
            m_entryRows << std::move(forms);
        }
        if (headword.isEmpty()) {
            ++m_skipped; // nothing to show it by, nothing to find it by
            return;
        }
        const qint64 id = ++m_entryCount;
        m_entries.bind(1, id);
        m_entries.bind(2, headword);
        m_entries.bind(3, e.body);
        m_entries.bind(4, qint64(e.format));
        m_entries.step();
        for (const HeadwordForms &f : std::as_const(m_entryRows)) {
            m_keys.bind(1, f.key);
            m_keys.bind(2, f.iast);
            m_keys.bind(3, id);
            m_keys.step();
            ++m_keyCount;
            m_keySet.insert(f.key);
        }
        const QByteArray html = entryGlossHtml(e.body, e.format).toUtf8();
        // An entry's glosses, each once: most entries have a few dozen,
        // compared one by one without a copy; a long entry's are hashed.
        m_entryGlossBytes.clear();
        m_entryGlossSpans.clear();
        m_manyGlosses.clear();
        EntryGlosses::forEach(html, m_glossBuffer, [&](QByteArrayView gloss) {
            if (m_entryGlossSpans.size() < kGlossesComparedOneByOne) {
                for (const auto &[at, size] : m_entryGlossSpans) {
                    if (size == gloss.size() &&
                        QByteArrayView(m_entryGlossBytes.data() + at, size) == gloss)
                        return;
                }
                m_entryGlossSpans.emplace_back(qsizetype(m_entryGlossBytes.size()), gloss.size());
                m_entryGlossBytes.append(gloss.data(), size_t(gloss.size()));
                if (m_entryGlossSpans.size() == kGlossesComparedOneByOne) {
                    for (const auto &[at, size] : m_entryGlossSpans)
                        m_manyGlosses.insert(QByteArray(m_entryGlossBytes.data() + at, size));
                }
            } else {
                const QByteArray g = gloss.toByteArray();
                if (m_manyGlosses.contains(g))
                    return;
                m_manyGlosses.insert(g);
            }
            m_glosses.add(gloss, id);
        });
    }

    // The rows still held, the indexes and the key set.
    void finish(QSqlDatabase &db)
    {
        m_glosses.flush();
        for (const QString &sql : indexStatements())
            run(db, sql);
        QStringList keys(m_keySet.begin(), m_keySet.end());
        m_keySet = {};
        std::sort(keys.begin(), keys.end());
        QStringEncoder utf16le(QStringEncoder::Utf16LE);
        const QByteArray blob = utf16le.encode(keys.join(u'\n'));
        run(db, u"INSERT INTO key_set (data) VALUES (?)"_s, {blob});
    }

    qint64 entries() const { return m_entryCount; }
    qint64 keys() const { return m_keyCount; }
    qint64 skipped() const { return m_skipped; }

private:
    RowInsert m_entries, m_keys;
    GlossRows m_glosses;
    QSet<QString> m_keySet;
    QStringList m_entryKeys;
    QList<HeadwordForms> m_entryRows;
    std::string m_entryGlossBytes;
    QSet<QByteArray> m_manyGlosses;
    std::vector<std::pair<qsizetype, qsizetype>> m_entryGlossSpans;
    std::string m_glossBuffer;
    qint64 m_entryCount = 0;
    qint64 m_keyCount = 0;
    qint64 m_skipped = 0;
};

// The temporary file's connection and the file itself, removed unless the
// import got as far as renaming it.
class TemporaryDatabase
{
public:
    explicit TemporaryDatabase(const QString &targetFile)
    {
        QTemporaryFile file(targetFile + u".part-XXXXXX"_s);
        file.setAutoRemove(false);
        if (!file.open())
            throw DataError(
                u"cannot create a file beside %1: %2"_s.arg(targetFile, file.errorString()));
        m_path = file.fileName();
        file.close();
        static QAtomicInt serial;
        m_connection = u"suvarkin-import:%1"_s.arg(serial.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connection);
        db.setDatabaseName(m_path);
        if (!db.open()) {
            const QString why = db.lastError().text();
            db = QSqlDatabase();
            discard();
            throw DataError(u"cannot open %1: %2"_s.arg(m_path, why));
        }
    }

    ~TemporaryDatabase() { discard(); }
    TemporaryDatabase(const TemporaryDatabase &) = delete;
    TemporaryDatabase &operator=(const TemporaryDatabase &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_connection, false); }

    // Closes the file and gives it `target`'s name, which must be free.
    void moveTo(const QString &target)
    {
        closeConnection();
        if (!QFile::rename(m_path, target))
            throw DataError(u"cannot rename %1 to %2 (it exists already, or the folder is not "
                            u"writable)"_s.arg(m_path, target));
        m_path.clear();
    }

private:
    void closeConnection()
    {
        if (m_connection.isEmpty())
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
        m_connection.clear();
    }

    void discard()
    {
        closeConnection();
        if (m_path.isEmpty())
            return;
        // No journal is kept, but a file SQLite made before that was set
        // goes too.
        for (const QString &suffix : {QString(), u"-journal"_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(m_path + suffix);
        m_path.clear();
    }

    QString m_path;
    QString m_connection;
};

} // namespace

HeadwordForms headwordForms(const QString &headword, Scheme scheme)
{
    HeadwordForms forms;
    forms.iast = withoutAccents(displayForm(headword, scheme)).simplified();
    forms.key = foldNick(forms.iast).simplified();
    return forms;
}

ImportResult importFrom(DictionarySource &source, const QString &targetFile,
                        const ImportOptions &options)
{
    const QFileInfo target(targetFile);
    if (target.exists() || target.isSymLink())
        throw DataError(u"%1 exists already"_s.arg(targetFile));
    if (!QDir().mkpath(target.absolutePath()))
        throw DataError(u"cannot create the folder %1"_s.arg(target.absolutePath()));
    const auto cancelled = [&options] {
        return options.cancel && options.cancel->load(std::memory_order_relaxed);
    };

    TemporaryDatabase temporary(target.absoluteFilePath());
    QSqlDatabase db = temporary.db();
    // The file is renamed into place only when whole: a journal would only
    // slow the import down. Large pages take the millions of small gloss
    // rows with fewer page writes.
    for (const QString &pragma :
         {u"PRAGMA page_size = 16384"_s, u"PRAGMA journal_mode = OFF"_s,
          u"PRAGMA synchronous = OFF"_s, u"PRAGMA locking_mode = EXCLUSIVE"_s,
          u"PRAGMA cache_size = -32768"_s})
        run(db, pragma);
    for (const QString &sql : schemaStatements())
        run(db, sql);
    run(db, u"BEGIN"_s);

    ImportResult result;
    result.info = source.info();
    // Its statements hold the connection: it goes before the file is closed.
    std::optional<Writer> writing(std::in_place, db);
    Writer &writer = *writing;
    std::optional<Scheme> scheme = options.scheme;
    SchemeDetector detector;
    std::vector<SourceEntry> waiting;
    const auto decide = [&] {
        const SchemeGuess guess = detector.result();
        scheme = guess.scheme;
        result.schemeReason = guess.reason;
        for (const SourceEntry &e : waiting)
            writer.add(e, *scheme);
        std::vector<SourceEntry>().swap(waiting);
    };
    qint64 read = 0, bytesDone = 0, bytesTotal = 0;
    bool stopped = false;
    source.read(
        [&](SourceEntry &&e) {
            ++read;
            if (read % kCancelEvery == 0 && cancelled()) {
                stopped = true;
                return false;
            }
            if (scheme) {
                writer.add(e, *scheme);
            } else {
                for (const QString &h : std::as_const(e.headwords)) {
                    detector.feed(h);
                    detector.feed(u"\n");
                }
                waiting.push_back(std::move(e));
                if (qsizetype(waiting.size()) >= kDetectionEntries)
                    decide();
            }
            if (options.progress && read % kProgressEvery == 0)
                options.progress(read, bytesDone, bytesTotal);
            return true;
        },
        [&](qint64 done, qint64 total) {
            bytesDone = done;
            bytesTotal = total;
        });
    if (stopped || cancelled())
        throw ImportCancelled{};
    if (!scheme)
        decide();

    writer.finish(db);
    if (cancelled())
        throw ImportCancelled{};
    const SourceInfo &info = result.info;
    const QList<std::pair<QString, QString>> values = {
        {u"name"_s, info.name},
        {u"format"_s, formatName(info.format)},
        {u"description"_s, info.description},
        {u"copyright"_s, info.copyright},
        {u"website"_s, info.website},
        {u"scheme"_s, schemeName(*scheme)},
        {u"scheme_reason"_s, result.schemeReason},
        {u"entries"_s, QString::number(writer.entries())},
        {u"imported"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {u"source"_s, QFileInfo(info.path).fileName()},
    };
    for (const auto &[key, value] : values)
        run(db, u"INSERT INTO info (key, value) VALUES (?, ?)"_s, {key, value});
    run(db, u"COMMIT"_s);
    result.scheme = *scheme;
    result.entries = writer.entries();
    result.keys = writer.keys();
    result.skipped = writer.skipped();
    writing.reset();
    db = QSqlDatabase();
    temporary.moveTo(target.absoluteFilePath());

    result.file = targetFile;
    result.bytes = QFileInfo(target.absoluteFilePath()).size();
    if (options.progress)
        options.progress(read, bytesTotal, bytesTotal);
    if (result.skipped > 0)
        qCDebug(lcDictionaries) << "import: left out" << result.skipped
                                << "entries without a headword";
    return result;
}

ImportResult importDictionary(const QString &sourcePath, const QString &targetFile,
                              const ImportOptions &options)
{
    const QFileInfo target(targetFile);
    if (target.exists() || target.isSymLink())
        throw DataError(u"%1 exists already"_s.arg(targetFile));
    if (!QDir().mkpath(target.absolutePath()))
        throw DataError(u"cannot create the folder %1"_s.arg(target.absolutePath()));
    // An archive's members are unpacked beside the target, on the disk the
    // dictionary goes to, and removed with the folder.
    QTemporaryDir work(target.absoluteFilePath() + u".work-XXXXXX"_s);
    if (!work.isValid())
        throw DataError(
            u"cannot create a folder beside %1: %2"_s.arg(targetFile, work.errorString()));
    const std::unique_ptr<DictionarySource> source =
        openSource(sourcePath, work.path(), options.limits);
    return importFrom(*source, targetFile, options);
}

} // namespace UserDictionaries
