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
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace UserDictionaries {
namespace {

// Headwords of this many entries decide the scheme; the entries wait in
// memory meanwhile, a few megabytes for the largest dictionaries.
constexpr qsizetype kDetectionEntries = 5000;
constexpr qint64 kCancelEvery = 256;
constexpr qint64 kProgressEvery = 1000;
// Rows written by one statement: SQLite's work per row is small, so the
// statement's own cost counts, and a few dozen rows share it.
constexpr int kRowsPerStatement = 64;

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

// Rows for one table, written kRowsPerStatement at a time by one prepared
// statement; the last few by a statement of their own.
class BatchInsert
{
public:
    BatchInsert(QSqlDatabase db, const QString &table, const QStringList &columns)
        : m_db(std::move(db)), m_table(table), m_columns(columns), m_full(m_db)
    {
        m_values.reserve(qsizetype(columns.size()) * kRowsPerStatement);
        prepare(m_full, kRowsPerStatement);
    }

    void add(std::initializer_list<QVariant> row)
    {
        for (const QVariant &v : row)
            m_values << v;
        ++m_rows;
        if (m_rows == kRowsPerStatement)
            flush();
    }

    void flush()
    {
        if (m_rows == 0)
            return;
        QSqlQuery rest(m_db);
        QSqlQuery &query = m_rows == kRowsPerStatement ? m_full : rest;
        if (m_rows != kRowsPerStatement)
            prepare(rest, m_rows);
        for (qsizetype i = 0; i < m_values.size(); ++i)
            query.bindValue(int(i), bindable(m_values.at(i)));
        if (!query.exec())
            throw DataError(u"cannot write the dictionary file: %1"_s.arg(sqlError(query)));
        m_values.clear();
        m_rows = 0;
    }

private:
    void prepare(QSqlQuery &query, int rows)
    {
        const QString one = u'(' + QStringList(m_columns.size(), u"?"_s).join(u", "_s) + u')';
        const QString sql = u"INSERT INTO %1 (%2) VALUES "_s.arg(m_table, m_columns.join(u", "_s)) +
                            QStringList(rows, one).join(u", "_s);
        if (!query.prepare(sql))
            throw DataError(u"cannot write the dictionary file: %1"_s.arg(sqlError(query)));
    }

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    QSqlQuery m_full;
    QVariantList m_values;
    int m_rows = 0;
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

// Writes the entries, their keys and glosses as they come, and what is
// known only at the end (key set, indexes, information).
class Writer
{
public:
    explicit Writer(QSqlDatabase &db)
        : m_entries(db, u"entries"_s, {u"id"_s, u"headword"_s, u"body"_s, u"format"_s}),
          m_keys(db, u"keys"_s, {u"key"_s, u"iast"_s, u"entry"_s}),
          m_glosses(db, u"glosses"_s, {u"gloss"_s, u"entry"_s})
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
            if (forms.key.isEmpty() || m_entryKeys.contains(forms.key))
                continue;
            m_entryKeys << forms.key;
            m_entryRows << std::move(forms);
        }
        if (headword.isEmpty()) {
            ++m_skipped; // nothing to show it by, nothing to find it by
            return;
        }
        const qint64 id = ++m_entryCount;
        m_entries.add({id, headword, e.body, int(e.format)});
        for (const HeadwordForms &f : std::as_const(m_entryRows)) {
            m_keys.add({f.key, f.iast, id});
            ++m_keyCount;
            QString bare = f.key;
            bare.remove(u'-');
            if (!bare.isEmpty())
                m_keySet.insert(bare);
        }
        const QByteArray html = entryGlossHtml(e.body, e.format).toUtf8();
        m_entryGlosses.clear();
        EntryGlosses::forEach(html, m_glossBuffer, [&](QByteArrayView gloss) {
            const QByteArray g = gloss.toByteArray();
            if (m_entryGlosses.contains(g))
                return;
            m_entryGlosses.insert(g);
            m_glosses.add({QString::fromUtf8(g), id});
        });
    }

    // The rows still held, the indexes and the key set.
    void finish(QSqlDatabase &db)
    {
        m_entries.flush();
        m_keys.flush();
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
    BatchInsert m_entries, m_keys, m_glosses;
    QSet<QString> m_keySet;
    QStringList m_entryKeys;
    QList<HeadwordForms> m_entryRows;
    QSet<QByteArray> m_entryGlosses;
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
    // slow the import down.
    for (const QString &pragma :
         {u"PRAGMA journal_mode = OFF"_s, u"PRAGMA synchronous = OFF"_s,
          u"PRAGMA locking_mode = EXCLUSIVE"_s, u"PRAGMA cache_size = -32768"_s})
        run(db, pragma);
    for (const QString &sql : schemaStatements())
        run(db, sql);
    run(db, u"BEGIN"_s);

    ImportResult result;
    result.info = source.info();
    Writer writer(db);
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
        {u"entries"_s, QString::number(writer.entries())},
        {u"imported"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {u"source"_s, QFileInfo(info.path).fileName()},
    };
    for (const auto &[key, value] : values)
        run(db, u"INSERT INTO info (key, value) VALUES (?, ?)"_s, {key, value});
    run(db, u"COMMIT"_s);
    db = QSqlDatabase();
    temporary.moveTo(target.absoluteFilePath());

    result.scheme = *scheme;
    if (options.scheme)
        result.schemeReason.clear();
    result.entries = writer.entries();
    result.keys = writer.keys();
    result.skipped = writer.skipped();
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
