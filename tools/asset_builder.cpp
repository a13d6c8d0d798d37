/*
 * Turns the text sources of a data folder into three SQLite files and puts them in place together.
 * The parsers check each source strictly and give back either complete rows or one error with its
 * line; buildAll() gathers the errors of the sources and stops before writing if there is one. The
 * make functions then fill a ScratchDatabase, which remembers its first failure, so a caller runs
 * the steps in sequence and asks ok() at the end. A database must pass finish(), which also closes
 * it, before installTogether() renames it over its target. The single-file writers take the same
 * path with one database, and syntheticEntries() makes generated entries instead of parsed ones.
 */
#include "asset_builder.h"

#include "data/field_cipher.h"
#include "text/search_key.h"
#include "text/text_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace AssetBuilder {

namespace {

// The eight values the ge field may hold. parseGrammarSource() compares whole strings against this
// list and also prints it in its error, so a label added here is accepted and announced at once.
const QStringList kCaseLabels = {u"一格"_s, u"二格"_s, u"三格"_s, u"四格"_s,
                                 u"五格"_s, u"六格"_s, u"七格"_s, u"呼格"_s};

// The text of a source, or nothing with `line` set to where the first
// byte that is not UTF-8 stands.
std::optional<QString> decodeUtf8(const QByteArray &bytes, int *line)
{
    if (const auto bad = TextInput::firstInvalidUtf8(bytes)) {
        *line = int(bytes.left(*bad).count('\n')) + 1;
        return std::nullopt;
    }
    QString text = QString::fromUtf8(bytes);
    // A leading byte order mark would become part of the first line, and then neither the grammar
    // header nor a first "==" or "dictionary:" would match.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// A tab always passes; a line break passes only with `allowLineBreaks`. A carriage return is
// refused either way, so one that splitLines() left in place, because no line feed followed it, is
// reported by the callers that check for it.
bool hasControlCharacters(const QString &text, bool allowLineBreaks)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || (allowLineBreaks && u == u'\n'))
            continue;
        if (u < 0x20 || u == 0x7f)
            return true;
    }
    return false;
}

// "a\r\nb\n" gives "a" and "b". Only one empty last line is dropped, so "a\n\n" still gives "a"
// and an empty line, and an empty text gives an empty list. Line numbers in errors are list
// positions plus one, so no other line may be dropped here.
QStringList splitLines(const QString &text)
{
    QString normalized = text;
    normalized.replace(u"\r\n"_s, u"\n"_s);
    QStringList lines = normalized.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line break at the end of the file
    return lines;
}

// A database being made in a temporary file next to its target. Every step
// is checked; finish() verifies the result and closes it; the caller puts it
// in place (see installTogether). The temporary file goes with the object
// unless it was put in place.
class ScratchDatabase
{
public:
    // The temporary file stands in the target's own folder, so that installing it is a rename
    // within one directory and not a copy. The random part keeps two builds for the same target
    // apart, and it also makes the connection name unique, which Qt needs because a second
    // connection of the same name replaces the first.
    explicit ScratchDatabase(const QString &finalPath)
        : m_final(finalPath),
          m_temp(finalPath + u".tmp-"_s + QUuid::createUuid().toString(QUuid::Id128)),
          m_name(u"builder:"_s + m_temp)
    {
        QFile::remove(m_temp);
        m_db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        m_db.setDatabaseName(m_temp);
        if (!m_db.open())
            fail(m_db.lastError().text());
    }
    ~ScratchDatabase()
    {
        // The order matters: Qt wants no QSqlDatabase object to refer to a connection when it is
        // removed, and the file should be closed before it is deleted. After finish() has already
        // closed the database, this call does nothing.
        close();
        QSqlDatabase::removeDatabase(m_name);
        removeTemporaryFiles();
    }
    // An object owns one file and one connection name; a copy would delete both a second time.
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    // "esk.o: <what went wrong>", or empty.
    QString error() const { return m_error; }
    const QString &finalPath() const { return m_final; }
    const QString &tempPath() const { return m_temp; }

    // After a first failure this returns without touching the database, so a sequence of calls
    // needs no test between the steps and the first message is the one that survives.
    bool exec(const QString &sql)
    {
        if (!ok())
            return false;
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            return fail(q.lastError().text());
        return true;
    }

    // Inserts every row in one transaction; `bind` binds one row's values.
    template <typename Row, typename Bind>
    bool insertAll(const QString &sql, const QList<Row> &rows, Bind bind)
    {
        if (!ok())
            return false;
        if (!m_db.transaction())
            return fail(m_db.lastError().text());
        {
            // The inner block ends the prepared statement before the commit, so that no open
            // statement stands in its way.
            QSqlQuery insert(m_db);
            if (!insert.prepare(sql))
                return rollback(insert.lastError().text());
            qint64 next = 1;
            for (const Row &row : rows) {
                // A positive id is kept and the count goes on from it: ids 0, 10, 0 are stored as
                // 1, 10, 11. An id that comes up twice violates the primary key, and the whole
                // insert is rolled back.
                const qint64 id = row.id > 0 ? row.id : next;
                next = id + 1;
                // `bind` must add its values in the order of the placeholders in `sql`, one for
                // each, since they are matched by position.
                bind(insert, id, row);
                if (!insert.exec())
                    return rollback(insert.lastError().text());
            }
        }
        // A commit that fails (a full disk) undoes every insert: without
        // this check an empty table would go on to be installed.
        if (!m_db.commit())
            return rollback(m_db.lastError().text());
        return true;
    }

    // Checks that `table` holds `expected` rows per value of `column` (or
    // in all, for an empty `column`) and that SQLite finds the file sound,
    // then closes the database.
    bool finish(const QString &table, const QString &column, const QHash<QString, qint64> &expected)
    {
        if (!ok())
            return false;
        {
            // The query lives in an inner block because it has to be gone before close() shuts the
            // connection below.
            QSqlQuery check(m_db);
            // SQLite answers with a single row "ok" for a sound file, and otherwise with rows that
            // describe the damage, the first of which goes into the error.
            if (!check.exec(u"PRAGMA quick_check"_s) || !check.next())
                return fail(check.lastError().text());
            if (check.value(0).toString() != u"ok")
                return fail(u"the new file is damaged: "_s + check.value(0).toString());
            QHash<QString, qint64> counts;
            // The names are pasted into the statement as they are, so `table` and `column` must be
            // plain identifiers and not text from a source. Without a column there is exactly one
            // result row, the total.
            const QString sql =
                column.isEmpty() ? u"SELECT '', count(*) FROM %1"_s.arg(table)
                                 : u"SELECT %2, count(*) FROM %1 GROUP BY %2"_s.arg(table, column);
            if (!check.exec(sql))
                return fail(check.lastError().text());
            while (check.next())
                counts.insert(check.value(0).toString(), check.value(1).toLongLong());
            // next() returns false at the end of the rows and also on an error; only lastError()
            // tells a complete count from one cut short.
            if (check.lastError().isValid())
                return fail(check.lastError().text());
            // The comparison works both ways: a group that is missing, one that was not expected
            // and a wrong count all fail. With rows for a, a and b, the file must give 2 for a and
            // 1 for b, and nothing else.
            if (counts != expected)
                return fail(u"the new file does not hold the rows of the sources"_s);
        }
        close();
        return ok();
    }

    // Called once the file is in place: nothing is left to remove.
    void released() { m_released = true; }

private:
    // Keeps only the first message, since later ones tend to be consequences of it. The file name
    // in front means the text is never empty, even when the driver gives no message, and ok()
    // relies on that. The result is false so that callers can return it directly.
    bool fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = QFileInfo(m_final).fileName() + u": "_s + message;
        return false;
    }
    // The message was taken from the failed query before this call, so undoing the transaction
    // cannot replace it.
    bool rollback(const QString &message)
    {
        m_db.rollback();
        return fail(message);
    }
    void close()
    {
        if (!m_db.isValid())
            return;
        m_db.close();
        // Assigning an empty object gives up this reference to the connection, which
        // removeDatabase() in the destructor depends on. It also makes isValid() false, so that
        // close() can be called again.
        m_db = QSqlDatabase();
    }
    // Once released, the file has been renamed to its target and the main temporary name is left
    // alone. The side files SQLite may have made beside it carry the temporary name, and they are
    // removed in both cases.
    void removeTemporaryFiles()
    {
        if (!m_released)
            QFile::remove(m_temp);
        for (const QString &side : {u"-journal"_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(m_temp + side);
    }

    // The declaration order counts: members are initialized in this order, and m_name is built
    // from m_temp, which is built from m_final.
    QString m_final;
    QString m_temp;
    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
    bool m_released = false;
};

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdString());
}

// Moves every finished database over its target, all or none: each old
// target is first moved aside, and if any step fails, every target is
// given back what it held. Returns an empty text on success; else what went
// wrong and in what state the targets are.
QString installTogether(const std::vector<ScratchDatabase *> &files)
{
    // What the undo needs to know about one target: where its old file went, and whether the new
    // one already stands in its place.
    struct Step
    {
        ScratchDatabase *file;
        QString backup; // empty: the target did not exist
        bool placed = false;
    };
    std::vector<Step> steps;
    QString problem;
    for (ScratchDatabase *file : files) {
        Step step{file, {}, false};
        std::error_code ec;
        const QString target = file->finalPath();
        // Asks about the link itself and not what it points to, so a symbolic link with no file
        // behind it is also moved aside and can be given back.
        if (std::filesystem::exists(std::filesystem::symlink_status(fsPath(target), ec))) {
            step.backup = target + u".old-"_s + QUuid::createUuid().toString(QUuid::Id128);
            std::filesystem::rename(fsPath(target), fsPath(step.backup), ec);
            // On this failure the target still holds its old file, so the step is not recorded and
            // the undo leaves this target alone.
            if (ec) {
                problem = u"cannot move the old %1 aside: %2"_s.arg(
                    target, QString::fromLocal8Bit(ec.message()));
                break;
            }
        }
        // Recorded before the second rename: if that one fails, the old file is already under its
        // backup name and the undo must know of it.
        steps.push_back(step);
        std::filesystem::rename(fsPath(file->tempPath()), fsPath(target), ec);
        if (ec) {
            problem = u"cannot move the new database to %1: %2"_s.arg(
                target, QString::fromLocal8Bit(ec.message()));
            break;
        }
        steps.back().placed = true;
    }
    if (problem.isEmpty()) {
        // Old files are deleted only after every new one is in place; until then each of them may
        // still be needed for the undo.
        for (const Step &step : steps) {
            step.file->released();
            if (!step.backup.isEmpty())
                QFile::remove(step.backup);
        }
        return {};
    }
    // Undo, newest first.
    QStringList lost;
    // Suppose the first two targets were replaced and the third rename failed. The third has
    // `placed` false and only gets its backup back; the other two first give up the new file, then
    // get their backup back.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const QString target = it->file->finalPath();
        std::error_code ec;
        // The new file returns to its temporary name, and as it was never released, its
        // ScratchDatabase deletes it.
        if (it->placed)
            std::filesystem::rename(fsPath(target), fsPath(it->file->tempPath()), ec);
        // Skipped if the new file could not be moved away, so the backup keeps its own name and
        // the message below can point to it. Without a backup, moving the new file away already
        // restores the target's absence.
        if (!ec && !it->backup.isEmpty())
            std::filesystem::rename(fsPath(it->backup), fsPath(target), ec);
        if (ec)
            lost << (it->backup.isEmpty()
                         ? target
                         : u"%1 (the old file is kept as %2)"_s.arg(target, it->backup));
    }
    // buildAll() searches the result for the words "could not restore" to learn whether the
    // targets are unchanged, so the two places must change together.
    if (!lost.isEmpty())
        return problem + u"; could not restore "_s + lost.join(u", "_s);
    return problem;
}

// `path` names the file to be written; its parent folders are created as needed. A folder that
// already exists counts as success, and an empty result means there was no problem.
QString prepareDirectory(const QString &path)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return u"cannot create the directory %1"_s.arg(dir);
    return {};
}

} // namespace

QString SourceError::toString() const
{
    return line > 0 ? u"%1:%2: %3"_s.arg(file).arg(line).arg(message)
                    : u"%1: %2"_s.arg(file, message);
}

QStringList dictionaryKeys(Database database)
{
    return Dictionaries::keysIn(database);
}

// Works in two phases. Until the first "==" line, only head lines, blank lines and "#" comments
// are accepted; from then on every line that does not begin with "==" belongs to the description
// of the open entry, even one that starts with "#" or looks like a head line. The first error ends
// the parse, and no partial source is returned.
std::optional<DictionarySource> parseDictionarySource(const QString &file,
                                                      const QByteArray &content, SourceError *error)
{
    const auto fail = [&](int line, const QString &message) -> std::optional<DictionarySource> {
        if (error)
            *error = {file, line, message};
        return std::nullopt;
    };
    int badLine = 0;
    const auto text = decodeUtf8(content, &badLine);
    if (!text)
        return fail(badLine, u"the text is not valid UTF-8"_s);

    DictionarySource source;
    bool haveDict = false;
    bool haveDatabase = false;
    const QStringList lines = splitLines(*text);
    DictionaryEntry *current = nullptr;
    int currentLine = 0;
    QStringList descLines;

    // Closes the open entry, if there is one, and returns false when its description is blank.
    // Blank lines at the end are dropped, while those inside are kept: "x", "", "y", "" becomes
    // "x", an empty line and "y".
    const auto finishEntry = [&]() -> bool {
        if (!current)
            return true;
        while (!descLines.isEmpty() && descLines.last().trimmed().isEmpty())
            descLines.removeLast();
        current->desc = descLines.join(u'\n');
        descLines.clear();
        return !current->desc.trimmed().isEmpty();
    };

    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString &line = lines.at(i);
        if (line.startsWith(u"=="_s)) {
            // The new heading shows that the previous entry is complete, so a missing description
            // is reported at that entry's own heading and not at this line.
            if (!finishEntry())
                return fail(currentLine, u"the entry has no description"_s);
            if (!haveDict)
                return fail(lineNo, u"an entry comes before the \"dictionary:\" line"_s);
            if (!haveDatabase)
                return fail(lineNo, u"an entry comes before the \"database:\" line"_s);
            const QString head = line.mid(2);
            const qsizetype bar = head.indexOf(u'|');
            DictionaryEntry entry;
            entry.dict = source.dict;
            entry.name = (bar < 0 ? head : head.left(bar)).trimmed();
            // "== agni | agni2" gives the name "agni" and the key "agni2"; without a bar the key
            // is folded from the name. Only the first bar separates, so later ones belong to the
            // key. A bar with nothing after it is an error and does not fall back to folding.
            entry.nick = bar < 0 ? foldNick(entry.name) : head.mid(bar + 1).trimmed();
            if (entry.name.isEmpty())
                return fail(lineNo, u"the entry has no headword"_s);
            if (entry.nick.isEmpty())
                return fail(lineNo, u"the entry has an empty search key"_s);
            if (hasControlCharacters(entry.name, false) || hasControlCharacters(entry.nick, false))
                return fail(lineNo, u"the headword contains a control character"_s);
            source.entries.append(entry);
            // Taken anew after each append, because the list may move its elements when it grows
            // and the old pointer would then be stale.
            current = &source.entries.last();
            currentLine = lineNo;
            continue;
        }
        if (current) {
            if (hasControlCharacters(line, false))
                return fail(lineNo, u"the description contains a control character"_s);
            descLines << line;
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const qsizetype colon = trimmed.indexOf(u':');
        // A line without a colon gets an empty key and so ends in the "expected" error below.
        const QString key = colon < 0 ? QString() : trimmed.left(colon).trimmed();
        const QString value = colon < 0 ? QString() : trimmed.mid(colon + 1).trimmed();
        if (key == u"dictionary") {
            if (haveDict)
                return fail(lineNo, u"a second \"dictionary:\" line"_s);
            source.dict = value;
            haveDict = true;
        } else if (key == u"database") {
            if (haveDatabase)
                return fail(lineNo, u"a second \"database:\" line"_s);
            if (value == u"main")
                source.database = Database::Main;
            else if (value == u"second")
                source.database = Database::Second;
            else
                return fail(
                    lineNo,
                    u"the database must be \"main\" or \"second\", not \"%1\""_s.arg(value));
            haveDatabase = true;
        } else {
            return fail(
                lineNo,
                u"expected \"dictionary: <key>\", \"database: main|second\" or an entry line \"== <headword>\""_s);
        }
        // Tested as soon as both lines are known, so they may come in either order; an error
        // points to the later of the two.
        if (haveDict && haveDatabase && !dictionaryKeys(source.database).contains(source.dict))
            return fail(
                lineNo,
                u"\"%1\" is not a dictionary of the %2 database (expected one of: %3)"_s.arg(
                    source.dict, source.database == Database::Main ? u"main"_s : u"second"_s,
                    dictionaryKeys(source.database).join(u", "_s)));
    }
    // No heading follows the last entry, so it is closed here.
    if (!finishEntry())
        return fail(currentLine, u"the entry has no description"_s);
    if (!haveDict || !haveDatabase)
        return fail(0, u"the \"dictionary:\" and \"database:\" lines are missing"_s);
    if (source.entries.isEmpty())
        return fail(0, u"the file has no entries"_s);
    return source;
}

// Returns all rows or none. Values are taken exactly as written, which is why blanks at the ends
// of a field are refused and not trimmed away.
std::optional<QList<GrammarRow>> parseGrammarSource(const QString &file, const QByteArray &content,
                                                    SourceError *error)
{
    const auto fail = [&](int line, const QString &message) -> std::optional<QList<GrammarRow>> {
        if (error)
            *error = {file, line, message};
        return std::nullopt;
    };
    int badLine = 0;
    const auto text = decodeUtf8(content, &badLine);
    if (!text)
        return fail(badLine, u"the text is not valid UTF-8"_s);
    const QStringList lines = splitLines(*text);
    const QString header = u"syllable\tcat\tword\tsex\texplain\tge\tsingle\tdual\tplural"_s;
    // The header is compared as a whole, including the order of the columns, because the fields
    // below are read by position. The message shows blanks for the tabs to stay readable.
    if (lines.isEmpty() || lines.first() != header)
        return fail(1, u"the first line must be the header \"%1\" (tab-separated)"_s.arg(
                           QString(header).replace(u'\t', u' ')));
    QList<GrammarRow> rows;
    for (int i = 1; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString &line = lines.at(i);
        // A line of nothing but tabs counts as blank and is skipped, not reported as nine empty
        // fields. A "#" marks a comment only in the first column.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        if (f.size() != 9)
            return fail(lineNo, u"expected 9 tab-separated fields, found %1"_s.arg(f.size()));
        for (int k = 0; k < 9; ++k) {
            if (f.at(k).trimmed().isEmpty())
                return fail(lineNo, u"field %1 is empty"_s.arg(k + 1));
            if (f.at(k) != f.at(k).trimmed())
                return fail(lineNo, u"field %1 has blanks at its ends"_s.arg(k + 1));
        }
        if (f[1] != u"多音" && f[1] != u"单音")
            return fail(lineNo, u"the syllable class must be 多音 or 单音"_s);
        if (f[3] != u"阳" && f[3] != u"中" && f[3] != u"阴")
            return fail(lineNo, u"the gender must be 阳, 中 or 阴"_s);
        if (!kCaseLabels.contains(f[5]))
            return fail(lineNo, u"the case label must be one of %1"_s.arg(kCaseLabels.join(u' ')));
        GrammarRow row;
        row.syllable = f[0];
        row.cat = f[1];
        row.word = f[2];
        row.sex = f[3];
        row.explain = f[4];
        row.ge = f[5];
        row.single = f[6];
        row.dual = f[7];
        row.plural = f[8];
        rows.append(row);
    }
    if (rows.isEmpty())
        return fail(0, u"the file has no rows"_s);
    return rows;
}

namespace {

// The dictionary database for `entries`, made and verified in a temporary
// file next to `out`'s final path.
void makeDictionaryDatabase(ScratchDatabase &out, const FieldCipher &cipher,
                            const QList<DictionaryEntry> &entries)
{
    // `id` is the rowid, so ordering by it costs nothing; the columns are
    // those the queries read. The indexes serve the exact searches on the
    // search key and the encrypted headword, and the prefix searches (LIKE
    // is case-insensitive for ASCII, so the prefix index uses NOCASE).
    out.exec(u"PRAGMA page_size = 4096"_s);
    // A page size takes effect while the file is still empty or at a later VACUUM, so it is set
    // before this first table. The results of the calls are not tested here; the caller finds a
    // failure through ok().
    out.exec(
        u"CREATE TABLE dicts (id INTEGER PRIMARY KEY NOT NULL, dict TEXT NOT NULL, nick TEXT NOT NULL, name TEXT NOT NULL, \"desc\" TEXT NOT NULL)"_s);
    out.insertAll(u"INSERT INTO dicts (id, dict, nick, name, \"desc\") VALUES (?, ?, ?, ?, ?)"_s,
                  entries, [&](QSqlQuery &insert, qint64 id, const DictionaryEntry &e) {
                      insert.addBindValue(id);
                      insert.addBindValue(e.dict);
                      insert.addBindValue(e.nick);
                      // Only the headword and the description are encrypted; dict and nick stay
                      // plain so that SQLite can group, fold and compare prefixes on them. The
                      // exact search on the name index can only find a headword if encrypting it
                      // again gives the same text.
                      insert.addBindValue(cipher.encrypt(e.name));
                      insert.addBindValue(cipher.encrypt(e.desc));
                  });
    // Runs after the rows are in: building an index once over a full table is cheaper than
    // updating it with each insert, ANALYZE needs the finished indexes for its statistics, and
    // VACUUM, which cannot run inside a transaction, rewrites the file last. SQLite uses the index
    // on an expression only for queries that contain the same expression.
    for (const QString &sql : {
             u"CREATE INDEX dicts_nick ON dicts (nick)"_s,
             u"CREATE INDEX dicts_name ON dicts (name)"_s,
             u"CREATE INDEX dicts_dict_nick_nocase ON dicts (dict, nick COLLATE NOCASE)"_s,
             // One-letter suggestions: a dictionary's entries by initial, in
             // id order, so the first five are read off without scanning.
             u"CREATE INDEX dicts_dict_initial ON dicts (dict, lower(substr(nick, 1, 1)), id)"_s,
             u"ANALYZE"_s,
             u"VACUUM"_s,
         })
        out.exec(sql);
    QHash<QString, qint64> expected;
    for (const DictionaryEntry &e : entries)
        ++expected[e.dict];
    out.finish(u"dicts"_s, u"dict"_s, expected);
}

void makeGrammarDatabase(ScratchDatabase &out, const QList<GrammarRow> &rows)
{
    out.exec(u"PRAGMA page_size = 4096"_s);
    out.exec(
        u"CREATE TABLE ges (id INTEGER PRIMARY KEY NOT NULL, syllable TEXT NOT NULL, cat TEXT NOT NULL, word TEXT NOT NULL, sex TEXT NOT NULL, explain TEXT NOT NULL, ge TEXT NOT NULL, single TEXT NOT NULL, dual TEXT NOT NULL, plural TEXT NOT NULL)"_s);
    out.insertAll(
        u"INSERT INTO ges (id, syllable, cat, word, sex, explain, ge, single, dual, plural) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        rows, [](QSqlQuery &insert, qint64 id, const GrammarRow &r) {
            // The order repeats the column list of the INSERT above; two swapped values would pass
            // every check, as all columns but the id are text and finish() only counts rows.
            for (const QVariant &v :
                 {QVariant(id), QVariant(r.syllable), QVariant(r.cat), QVariant(r.word),
                  QVariant(r.sex), QVariant(r.explain), QVariant(r.ge), QVariant(r.single),
                  QVariant(r.dual), QVariant(r.plural)})
                insert.addBindValue(v);
        });
    out.exec(u"CREATE INDEX ges_table ON ges (syllable, cat, sex)"_s);
    out.exec(u"VACUUM"_s);
    QHash<QString, qint64> expected;
    // With no rows the hash stays empty, while count(*) without grouping still yields one row, so
    // finish() refuses an empty table.
    if (!rows.isEmpty())
        expected.insert(QString(), rows.size());
    out.finish(u"ges"_s, QString(), expected);
}

// What a failed build leaves: nothing replaced, or what could not be undone.
QString unchangedNote(const QString &outDir)
{
    return u"nothing was replaced: the files in %1 are as they were"_s.arg(
        QDir::toNativeSeparators(outDir));
}

} // namespace

// Returns an empty text on success, else the problem. An existing file at `path` is replaced only
// after the new one has been verified; on a failure before that, the scratch object removes its
// temporary file when it goes out of scope.
QString writeDictionaryDatabase(const QString &path, const FieldCipher &cipher,
                                const QList<DictionaryEntry> &entries)
{
    if (QString problem = prepareDirectory(path); !problem.isEmpty())
        return problem;
    ScratchDatabase out(path);
    makeDictionaryDatabase(out, cipher, entries);
    if (!out.ok())
        return out.error();
    return installTogether({&out});
}

// Same steps and same result as writeDictionaryDatabase(), but the rows are stored without
// encryption.
QString writeGrammarDatabase(const QString &path, const QList<GrammarRow> &rows)
{
    if (QString problem = prepareDirectory(path); !problem.isEmpty())
        return problem;
    ScratchDatabase out(path);
    makeGrammarDatabase(out, rows);
    if (!out.ok())
        return out.error();
    return installTogether({&out});
}

// Returns an empty list on success. Source errors are collected over all files so that one run
// shows them together; errors while making the databases end the build at the first.
QStringList buildAll(const QString &dataDir, const QString &outDir, const FieldCipher &cipher)
{
    QStringList errors;
    QList<DictionaryEntry> main;
    QList<DictionaryEntry> second;
    QList<GrammarRow> grammar;
    QStringList seenDicts;

    // Every `pattern` file of the data folder's `folder`, in name order, read
    // and given to `parse`; a folder without one is an error. Returns the
    // folder.
    const auto eachSource =
        [&](const QString &folder, const QString &pattern, const QString &what,
            const std::function<void(const QString &, const QByteArray &)> &parse) {
            const QDir dir(QDir(dataDir).filePath(folder));
            // The name order also fixes the ids: rows without an id of their own are numbered in
            // the order they are collected, so renaming a source can renumber entries.
            const QStringList files = dir.entryList({pattern}, QDir::Files, QDir::Name);
            if (files.isEmpty())
                errors << u"%1: no %2 (%3)"_s.arg(dir.path(), what, pattern);
            for (const QString &name : files) {
                const QString path = dir.filePath(name);
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly)) {
                    errors << u"%1: cannot read: %2"_s.arg(path, f.errorString());
                    continue;
                }
                parse(path, f.readAll());
            }
            return dir;
        };

    const QDir dictDir = eachSource(
        u"dictionaries"_s, u"*.txt"_s, u"dictionary sources"_s,
        [&](const QString &path, const QByteArray &content) {
            SourceError error;
            const auto source = parseDictionarySource(path, content, &error);
            if (!source) {
                errors << error.toString();
                return;
            }
            // One list serves both databases, so a key may be used by only one file in the whole
            // folder. The first file in name order keeps it, and the later one is reported.
            if (seenDicts.contains(source->dict)) {
                errors << u"%1: the dictionary \"%2\" is already defined by another file"_s.arg(
                    path, source->dict);
                return;
            }
            seenDicts << source->dict;
            (source->database == Database::Main ? main : second) << source->entries;
        });
    eachSource(u"grammar"_s, u"*.tsv"_s, u"grammar sources"_s,
               [&](const QString &path, const QByteArray &content) {
                   SourceError error;
                   const auto rows = parseGrammarSource(path, content, &error);
                   if (!rows)
                       errors << error.toString();
                   else
                       grammar << *rows;
               });
    // Asked only when there is no other error, since a source that failed to parse may be the one
    // that would have filled this database. For the same reason at most one of these two messages
    // appears.
    if (main.isEmpty() && errors.isEmpty())
        errors << u"%1: no dictionary of the main database"_s.arg(dictDir.path());
    if (second.isEmpty() && errors.isEmpty())
        errors << u"%1: no dictionary of the second database"_s.arg(dictDir.path());
    if (!errors.isEmpty())
        return errors << u"nothing was written to %1"_s.arg(QDir::toNativeSeparators(outDir));

    const QDir out(outDir);
    // Any file name would do here: the three targets share one folder, and prepareDirectory()
    // creates the parent of the path it is given.
    if (QString problem = prepareDirectory(out.filePath(u"esk.o"_s)); !problem.isEmpty())
        return {problem, unchangedNote(outDir)};
    // All three are made and verified before any replaces its target.
    ScratchDatabase esk(out.filePath(u"esk.o"_s));
    makeDictionaryDatabase(esk, cipher, main);
    ScratchDatabase fff(out.filePath(u"fff.o"_s));
    // Once one database has failed, filling the next would be wasted work, as none would be
    // installed.
    if (esk.ok())
        makeDictionaryDatabase(fff, cipher, second);
    ScratchDatabase ges(out.filePath(u"ges.o"_s));
    if (esk.ok() && fff.ok())
        makeGrammarDatabase(ges, grammar);
    for (const ScratchDatabase *file : {&esk, &fff, &ges}) {
        // Returning here destroys all three scratch objects, and with them their temporary files,
        // before any target has been touched.
        if (!file->ok())
            return {file->error(), unchangedNote(outDir)};
    }
    if (QString problem = installTogether({&esk, &fff, &ges}); !problem.isEmpty()) {
        errors << problem;
        // The note that nothing was replaced is true only if every target got its old file back,
        // so it is left out when the undo itself failed.
        if (!problem.contains(u"could not restore"_s))
            errors << unchangedNote(outDir);
    }
    return errors;
}

// One generator, started from `seed`, supplies every choice, so adding or removing a draw changes
// all that follows it. With a positive `count` the main database must have at least one dictionary
// key, because the keys are picked with a remainder by their number.
QList<DictionaryEntry> syntheticEntries(int count, quint32 seed)
{
    static const QStringList onsets = {
        u""_s,   u"k"_s, u"kh"_s, u"g"_s, u"gh"_s, u"c"_s,  u"j"_s, u"ṭ"_s,  u"ḍ"_s, u"t"_s,
        u"th"_s, u"d"_s, u"dh"_s, u"n"_s, u"p"_s,  u"ph"_s, u"b"_s, u"bh"_s, u"m"_s, u"y"_s,
        u"r"_s,  u"l"_s, u"v"_s,  u"ś"_s, u"ṣ"_s,  u"s"_s,  u"h"_s, u"kṣ"_s};
    static const QStringList vowels = {u"a"_s, u"ā"_s, u"i"_s,  u"ī"_s, u"u"_s, u"ū"_s,
                                       u"ṛ"_s, u"e"_s, u"ai"_s, u"o"_s, u"au"_s};
    static const QStringList codas = {u""_s, u""_s, u""_s, u"ṃ"_s, u"ḥ"_s, u"n"_s, u"t"_s};
    static const QStringList glosses = {u"天神，神"_s, u"法，正法"_s, u"行为，业"_s,
                                        u"火，火神"_s, u"去，走"_s,   u"存在，成为"_s,
                                        u"心，意"_s,   u"智慧"_s};
    const QStringList dicts = dictionaryKeys(Database::Main);

    QRandomGenerator rng(seed);
    QList<DictionaryEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString name;
        // bounded(4) gives 0 to 3, so a name has 2 to 5 syllables.
        const int syllables = 2 + int(rng.bounded(4));
        for (int s = 0; s < syllables; ++s)
            name += onsets.at(int(rng.bounded(qsizetype(onsets.size())))) +
                    vowels.at(int(rng.bounded(qsizetype(vowels.size()))));
        name += codas.at(int(rng.bounded(qsizetype(codas.size()))));

        // A few hundred bytes to about 6 KB of entry HTML, most entries short
        // (mean about 1.3 KB), as in real dictionaries.
        QString desc = u"<x-dev>"_s + name + u"</x-dev> <x-rom>"_s + name + u"</x-rom> "_s;
        const double u = rng.generateDouble();
        // The fourth power pushes most values toward zero: 0.5 gives 28 * 0.0625 = 1.75 and so 2
        // senses, 0.9 gives about 18.4 and so 19. As the draw stays below 1, there are never more
        // than 28.
        const int senses = 1 + int(28 * u * u * u * u);
        for (int s = 0; s < senses; ++s) {
            desc += u"<x-num>"_s + QString::number(s + 1) + u"</x-num> <b>"_s +
                    glosses.at(int(rng.bounded(qsizetype(glosses.size())))) + u"</b>; <s>"_s +
                    name + u"-kṛta</s> &quot;made by "_s + name + u"&quot;; "_s +
                    u"<i>cf.</i> <x-comp>comp</x-comp> □ used in the Veda and later texts. "_s;
        }
        // The running number keeps descriptions distinct even when two entries draw the same name
        // and senses.
        desc += u"<tail>"_s + QString::number(i) + u"</tail>"_s;

        DictionaryEntry e;
        // Deals the entries out in turn: with three dictionaries, entries 0 to 3 go to the first,
        // second, third and first again.
        e.dict = dicts.at(i % dicts.size());
        e.name = name;
        // The same folding the parser applies to a heading without a bar, so generated keys have
        // the form of real ones.
        e.nick = foldNick(name);
        e.desc = desc;
        entries.append(std::move(e));
    }
    return entries;
}

} // namespace AssetBuilder
