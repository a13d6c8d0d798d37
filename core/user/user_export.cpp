#include "user/user_export.h"

#include "data/data_error.h"
#include "data/sql_util.h"
#include "text/shown_text.h"
#include "text/text_input.h"
#include "text/transliteration.h"
#include "user/store_values.h"
#include "user/strict_json.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kFormat = u"suvarkin-user-data"_s;
constexpr int kFormatVersion = 1;

QString tooLargeReason()
{
    return u"文件超过 %1 MiB，不能导入（导出文件远小于此；这不是 Suvarkin 的导出文件）"_s.arg(
        UserExport::kMaxImportBytes / (1024 * 1024));
}

QString isoTime(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// A string kept from an import file without what could hide or turn text
// around; line breaks and tabs stay, which the app's own data may hold, so
// an export imports unchanged.
QString cleaned(const QString &text)
{
    return ShownText::withoutControls(text, ShownText::Breaks::Keep);
}

// Every string inside `value` cleaned, keys included.
QJsonValue cleanedValue(const QJsonValue &value)
{
    if (value.isString())
        return cleaned(value.toString());
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(cleanedValue(v));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(cleaned(it.key()), cleanedValue(it.value()));
        return out;
    }
    return value;
}

QByteArray bytesOf(const QByteArray &json, const StrictJson::Span &span)
{
    return json.sliced(span.begin, span.end - span.begin);
}

// The element of a list at `span` as an object; nothing when it is none.
std::optional<QJsonObject> objectAt(const QByteArray &json, const StrictJson::Span &span)
{
    if (json.at(span.begin) != '{')
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(bytesOf(json, span));
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

// A scalar member (format, version) as a value.
QJsonValue scalarAt(const QByteArray &json, const StrictJson::Span &span)
{
    return QJsonDocument::fromJson('[' + bytesOf(json, span) + ']').array().at(0);
}

UserExport::ImportError elementError(const char *key, qsizetype index, const StrictJson::Span &span,
                                     const QString &reason)
{
    return UserExport::ImportError{
        span.line, u"%1 第 %2 项：%3"_s.arg(QLatin1StringView(key)).arg(index + 1).arg(reason)};
}

bool textField(const QJsonObject &o, const char16_t *name, bool required, QString *out,
               QString *reason)
{
    const QJsonValue v = o.value(QString::fromUtf16(name));
    if (!v.isString() || (required && v.toString().isEmpty())) {
        *reason = u"缺少 \"%1\" 或其值不是文本"_s.arg(QString::fromUtf16(name));
        return false;
    }
    *out = v.toString();
    return true;
}

bool timeField(const QJsonObject &o, QDateTime *out, QString *reason)
{
    QString text;
    if (!textField(o, u"time", true, &text, reason))
        return false;
    *out = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!out->isValid()) {
        *reason = u"\"time\" 不是日期时间：%1"_s.arg(text);
        return false;
    }
    *out = out->toUTC();
    return true;
}

} // namespace

namespace UserExport {

QString ImportError::message() const
{
    return line > 0 ? u"第 %1 行：%2"_s.arg(line).arg(reason) : reason;
}

Contents read(QSqlDatabase &db)
{
    return {History::list(db), Favourites::list(db), SavedAnalyses::loadAll(db),
            UserDictionaries::listDictionaries(db)};
}

QByteArray toJson(const Contents &contents)
{
    QJsonArray history;
    for (const HistoryEntry &e : contents.history) {
        history.append(QJsonObject{{u"text"_s, e.text},
                                   {u"mode"_s, History::modeName(e.iast)},
                                   {u"dict"_s, e.dict},
                                   {u"time"_s, isoTime(e.time)}});
    }
    QJsonArray favourites;
    for (const Favourite &f : contents.favourites) {
        favourites.append(QJsonObject{{u"dict"_s, f.dict},
                                      {u"name"_s, f.name},
                                      {u"nick"_s, f.nick},
                                      {u"text"_s, f.plain},
                                      {u"time"_s, isoTime(f.time)}});
    }
    QJsonArray analyses;
    for (const SavedAnalysis &a : contents.analyses)
        analyses.append(SavedAnalyses::toJson(a));
    QJsonObject root{{u"format"_s, kFormat},
                     {u"version"_s, kFormatVersion},
                     {u"history"_s, history},
                     {u"favourites"_s, favourites},
                     {u"analyses"_s, analyses}};
    // Only what names them: the files stay with the store, and a student
    // without imported dictionaries exports the file as before.
    if (!contents.dictionaries.isEmpty()) {
        QJsonArray dictionaries;
        for (const UserDictionaries::RegisteredDictionary &d : contents.dictionaries)
            dictionaries.append(QJsonObject{
                {u"name"_s, d.name}, {u"format"_s, d.format}, {u"entries"_s, d.entries}});
        root.insert(u"dictionaries"_s, dictionaries);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::variant<Contents, ImportError> parseJson(const QByteArray &json)
{
    if (json.size() > kMaxImportBytes)
        return ImportError{0, tooLargeReason()};
    if (const auto bad = TextInput::firstInvalidUtf8(json))
        return ImportError{int(json.left(*bad).count('\n')) + 1, u"不是有效的 UTF-8 文本"_s};
    const auto layout = StrictJson::topLevel(json);
    if (const auto *error = std::get_if<StrictJson::Error>(&layout))
        return ImportError{error->line, error->reason};
    const auto &members = std::get<QHash<QString, StrictJson::Span>>(layout);

    const auto formatSpan = members.constFind(u"format"_s);
    if (formatSpan == members.cend() || scalarAt(json, *formatSpan).toString() != kFormat)
        return ImportError{formatSpan == members.cend() ? 1 : formatSpan->line,
                           u"不是 Suvarkin 导出的文件（\"format\" 不是 \"%1\"）"_s.arg(kFormat)};
    const auto versionSpan = members.constFind(u"version"_s);
    if (versionSpan == members.cend())
        return ImportError{1, u"缺少 \"version\""_s};
    {
        // Written as an integer, nothing else: "1", 1.0 and true are not
        // versions.
        static const QRegularExpression integer(u"^-?[0-9]{1,9}$"_s);
        const QString raw = QString::fromUtf8(bytesOf(json, *versionSpan));
        if (!integer.match(raw).hasMatch())
            return ImportError{versionSpan->line, u"\"version\" 应为整数，而不是 %1"_s.arg(raw)};
        if (raw.toInt() != kFormatVersion)
            return ImportError{versionSpan->line, u"不支持第 %1 版的导出文件"_s.arg(raw)};
    }
    // The imported dictionaries' list is passed over (their files are not
    // in the export), but it is a list all the same.
    for (const char16_t *name : {u"history", u"favourites", u"analyses", u"dictionaries"}) {
        const auto it = members.constFind(QString::fromUtf16(name));
        if (it != members.cend() && !it->isArray)
            return ImportError{it->line, u"\"%1\" 不是列表"_s.arg(QString::fromUtf16(name))};
    }
    const auto elements = [&members](const char16_t *name) {
        const auto it = members.constFind(QString::fromUtf16(name));
        return it == members.cend() ? QList<StrictJson::Span>() : it->elements;
    };

    Contents out;
    QString why;
    const QList<StrictJson::Span> history = elements(u"history");
    out.history.reserve(history.size());
    for (qsizetype i = 0; i < history.size(); ++i) {
        const auto o = objectAt(json, history[i]);
        HistoryEntry e;
        QString mode;
        if (!o)
            why = u"不是对象"_s;
        else if (textField(*o, u"text", true, &e.text, &why) &&
                 textField(*o, u"mode", true, &mode, &why) &&
                 textField(*o, u"dict", false, &e.dict, &why) && timeField(*o, &e.time, &why)) {
            if (mode == u"iast" || mode == u"key") {
                e.iast = mode == u"iast";
                e.text = cleaned(e.text);
                e.dict = cleaned(e.dict);
                if (!e.text.isEmpty()) // nothing but control characters
                    out.history << e;
                continue;
            }
            why = u"\"mode\" 既不是 \"iast\" 也不是 \"key\"：%1"_s.arg(mode);
        }
        return elementError("history", i, history[i], why);
    }
    const QList<StrictJson::Span> favourites = elements(u"favourites");
    for (qsizetype i = 0; i < favourites.size(); ++i) {
        const auto o = objectAt(json, favourites[i]);
        Favourite f;
        if (!o)
            why = u"不是对象"_s;
        else if (textField(*o, u"dict", true, &f.dict, &why) &&
                 textField(*o, u"name", true, &f.name, &why) &&
                 textField(*o, u"nick", false, &f.nick, &why) &&
                 textField(*o, u"text", false, &f.plain, &why) && timeField(*o, &f.time, &why)) {
            f.dict = cleaned(f.dict);
            f.name = cleaned(f.name);
            f.nick = cleaned(f.nick);
            f.plain = cleaned(f.plain);
            if (!f.dict.isEmpty() && !f.name.isEmpty())
                out.favourites << f;
            continue;
        }
        return elementError("favourites", i, favourites[i], why);
    }
    const QList<StrictJson::Span> analyses = elements(u"analyses");
    for (qsizetype i = 0; i < analyses.size(); ++i) {
        const auto o = objectAt(json, analyses[i]);
        std::optional<SavedAnalysis> a;
        if (!o)
            why = u"不是对象"_s;
        else if ((a = SavedAnalyses::fromJson(cleanedValue(*o).toObject(), &why))) {
            out.analyses << *a;
            continue;
        }
        return elementError("analyses", i, analyses[i], why);
    }
    return out;
}

MergeCounts merge(QSqlDatabase &db, const Contents &contents)
{
    MergeCounts counts;
    // Only the newest kMaxHistory searches of the file can outlast the trim:
    // the file's own repeats are merged first (the later time wins), and
    // what is older than those is dropped unwritten.
    HistoryList incoming;
    {
        // Imported strings hold no control characters: U+001F separates.
        QHash<QString, qsizetype> seen;
        for (const HistoryEntry &e : contents.history) {
            const QString key = e.text + u'\x1f' + History::modeName(e.iast) + u'\x1f' + e.dict;
            const auto it = seen.constFind(key);
            if (it == seen.cend()) {
                seen.insert(key, incoming.size());
                incoming << e;
            } else if (e.time > incoming[*it].time) {
                incoming[*it].time = e.time;
            }
        }
        std::stable_sort(
            incoming.begin(), incoming.end(),
            [](const HistoryEntry &a, const HistoryEntry &b) { return a.time > b.time; });
        if (incoming.size() > History::kMaxHistory) {
            counts.historyDropped = int(incoming.size() - History::kMaxHistory);
            incoming.resize(History::kMaxHistory);
        }
    }
    // Oldest first, so rows of equal time keep their order.
    HistoryList written;
    for (auto e = incoming.crbegin(); e != incoming.crend(); ++e) {
        QSqlQuery q = SqlUtil::exec(
            db,
            u"INSERT INTO history (text, mode, dict, time) VALUES (?, ?, ?, ?) "
            u"ON CONFLICT (text, mode, dict) DO UPDATE SET time = excluded.time "
            u"WHERE excluded.time > history.time"_s,
            {e->text, History::modeName(e->iast), e->dict, StoreValues::toStored(e->time)});
        if (q.numRowsAffected() > 0)
            written << *e;
    }
    History::trim(db);
    // What the trim kept of it is what was imported.
    for (const HistoryEntry &e : written) {
        QSqlQuery q = SqlUtil::exec(
            db, u"SELECT 1 FROM history WHERE text = ? AND mode = ? AND dict = ? AND time = ?"_s,
            {e.text, History::modeName(e.iast), e.dict, StoreValues::toStored(e.time)});
        if (q.next())
            ++counts.history;
        else
            ++counts.historyDropped;
    }
    for (auto f = contents.favourites.crbegin(); f != contents.favourites.crend(); ++f) {
        QSqlQuery q = SqlUtil::exec(
            db,
            u"INSERT INTO favourites (dict, name, nick, plain, time) VALUES (?, ?, ?, ?, ?) "
            u"ON CONFLICT (dict, name) DO NOTHING"_s,
            {f->dict, f->name, f->nick, f->plain, StoreValues::toStored(f->time)});
        counts.favourites += q.numRowsAffected() > 0 ? 1 : 0;
    }
    for (auto a = contents.analyses.crbegin(); a != contents.analyses.crend(); ++a) {
        SavedAnalysis incoming = *a;
        incoming.id = SavedAnalyses::findBySentence(db, a->sentence);
        if (incoming.id > 0) {
            const auto existing = SavedAnalyses::load(db, incoming.id);
            if (existing && existing->updated >= a->updated)
                continue;
        }
        incoming.id = SavedAnalyses::save(db, incoming);
        SavedAnalyses::rename(db, incoming.id, a->title);
        ++counts.analyses;
    }
    return counts;
}

QString MergeCounts::message() const
{
    QString text =
        u"已导入：%1 条历史，%2 条收藏，%3 个分析"_s.arg(history).arg(favourites).arg(analyses);
    if (historyDropped > 0)
        text += u"；另有 %1 条较早的历史未保留（历史只保留最新的 %2 条）"_s.arg(historyDropped)
                    .arg(History::kMaxHistory);
    return text;
}

std::variant<MergeCounts, ImportError> importJson(QSqlDatabase &db, const QByteArray &json)
{
    auto parsed = parseJson(json);
    if (const ImportError *error = std::get_if<ImportError>(&parsed))
        return *error;
    return merge(db, std::get<Contents>(parsed));
}

QByteArray readFile(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw DataError(u"cannot read %1: %2"_s.arg(path, in.errorString()));
    return in.readAll();
}

std::variant<QByteArray, ImportError> readImportFile(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return ImportError{0, u"无法读取 %1：%2"_s.arg(path, in.errorString())};
    // A regular file's size says it at once; a device or pipe is read up to
    // the bound.
    if (!in.isSequential() && in.size() > kMaxImportBytes)
        return ImportError{0, tooLargeReason()};
    QByteArray bytes = in.read(kMaxImportBytes + 1);
    if (bytes.size() > kMaxImportBytes)
        return ImportError{0, tooLargeReason()};
    if (in.error() != QFileDevice::NoError)
        return ImportError{0, u"无法读取 %1：%2"_s.arg(path, in.errorString())};
    return bytes;
}

std::variant<Contents, ImportError> readImport(const QString &path)
{
    auto bytes = readImportFile(path);
    if (const ImportError *error = std::get_if<ImportError>(&bytes))
        return *error;
    return parseJson(std::get<QByteArray>(bytes));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw DataError(u"cannot write %1: %2"_s.arg(path, out.errorString()));
    if (out.write(bytes) != bytes.size() || !out.commit())
        throw DataError(u"cannot write %1: %2"_s.arg(path, out.errorString()));
}

} // namespace UserExport
