#include "user/user_export.h"

#include "data/data_error.h"
#include "data/sql_util.h"
#include "text/transliteration.h"
#include "user/store_values.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>

using namespace Qt::StringLiterals;

namespace {

const QString kFormat = u"suvarkin-user-data"_s;
constexpr int kFormatVersion = 1;

QString isoTime(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

int lineAt(const QByteArray &json, qsizetype offset)
{
    return int(json.left(offset).count('\n')) + 1;
}

// The line on which each element of the top-level array `key` begins, for
// naming the line of an element that parses but does not fit.
QList<int> elementLines(const QByteArray &json, const QByteArray &key)
{
    QList<int> lines;
    int line = 1;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    QByteArray text;    // the string being read at depth 1
    QByteArray lastKey; // the last string closed at depth 1
    bool inTarget = false;
    bool expectValue = false;
    for (char c : json) {
        if (c == '\n')
            ++line;
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"') {
                inString = false;
                if (depth == 1)
                    lastKey = text;
            } else if (depth == 1)
                text += c;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (inTarget && depth == 2 && expectValue && c != ']') {
            lines << line;
            expectValue = false;
        }
        switch (c) {
        case '"':
            inString = true;
            text.clear();
            break;
        case '{':
        case '[':
            if (c == '[' && depth == 1 && lastKey == key) {
                inTarget = true;
                expectValue = true;
            }
            ++depth;
            break;
        case '}':
        case ']':
            --depth;
            if (depth == 1)
                inTarget = false;
            break;
        case ',':
            if (inTarget && depth == 2)
                expectValue = true;
            break;
        default:
            break;
        }
    }
    return lines;
}

struct Reader
{
    const QByteArray &json;
    std::optional<UserExport::ImportError> error;

    bool fail(const char *key, qsizetype index, const QString &reason)
    {
        const QList<int> lines = elementLines(json, key);
        error = UserExport::ImportError{
            index < lines.size() ? lines[index] : 0,
            u"%1 第 %2 项：%3"_s.arg(QLatin1StringView(key)).arg(index + 1).arg(reason)};
        return false;
    }
};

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
    return {History::list(db), Favourites::list(db), SavedAnalyses::loadAll(db)};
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
    const QJsonObject root{{u"format"_s, kFormat},
                           {u"version"_s, kFormatVersion},
                           {u"history"_s, history},
                           {u"favourites"_s, favourites},
                           {u"analyses"_s, analyses}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::variant<Contents, ImportError> parseJson(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return ImportError{lineAt(json, parseError.offset),
                           u"不是有效的 JSON：%1"_s.arg(parseError.errorString())};
    if (!doc.isObject())
        return ImportError{1, u"不是 Suvarkin 导出的文件（没有 JSON 对象）"_s};
    const QJsonObject root = doc.object();
    if (root.value(u"format"_s).toString() != kFormat)
        return ImportError{1, u"不是 Suvarkin 导出的文件（\"format\" 不是 \"%1\"）"_s.arg(kFormat)};
    if (root.value(u"version"_s).toInt(-1) != kFormatVersion)
        return ImportError{
            1, u"不支持第 %1 版的导出文件"_s.arg(root.value(u"version"_s).toVariant().toString())};
    for (const char16_t *name : {u"history", u"favourites", u"analyses"}) {
        const QJsonValue v = root.value(QString::fromUtf16(name));
        if (!v.isUndefined() && !v.isArray())
            return ImportError{1, u"\"%1\" 不是列表"_s.arg(QString::fromUtf16(name))};
    }

    Reader reader{json, std::nullopt};
    Contents out;
    QString why;
    const QJsonArray history = root.value(u"history"_s).toArray();
    for (qsizetype i = 0; i < history.size(); ++i) {
        const QJsonObject o = history[i].toObject();
        HistoryEntry e;
        QString mode;
        if (!history[i].isObject())
            why = u"不是对象"_s;
        else if (textField(o, u"text", true, &e.text, &why) &&
                 textField(o, u"mode", true, &mode, &why) &&
                 textField(o, u"dict", false, &e.dict, &why) && timeField(o, &e.time, &why)) {
            if (mode == u"iast" || mode == u"key") {
                e.iast = mode == u"iast";
                out.history << e;
                continue;
            }
            why = u"\"mode\" 既不是 \"iast\" 也不是 \"key\"：%1"_s.arg(mode);
        }
        reader.fail("history", i, why);
        return *reader.error;
    }
    const QJsonArray favourites = root.value(u"favourites"_s).toArray();
    for (qsizetype i = 0; i < favourites.size(); ++i) {
        const QJsonObject o = favourites[i].toObject();
        Favourite f;
        if (!favourites[i].isObject())
            why = u"不是对象"_s;
        else if (textField(o, u"dict", true, &f.dict, &why) &&
                 textField(o, u"name", true, &f.name, &why) &&
                 textField(o, u"nick", false, &f.nick, &why) &&
                 textField(o, u"text", false, &f.plain, &why) && timeField(o, &f.time, &why)) {
            out.favourites << f;
            continue;
        }
        reader.fail("favourites", i, why);
        return *reader.error;
    }
    const QJsonArray analyses = root.value(u"analyses"_s).toArray();
    for (qsizetype i = 0; i < analyses.size(); ++i) {
        std::optional<SavedAnalysis> a;
        if (!analyses[i].isObject())
            why = u"不是对象"_s;
        else if ((a = SavedAnalyses::fromJson(analyses[i].toObject(), &why))) {
            out.analyses << *a;
            continue;
        }
        reader.fail("analyses", i, why);
        return *reader.error;
    }
    return out;
}

MergeCounts merge(QSqlDatabase &db, const Contents &contents)
{
    MergeCounts counts;
    // Oldest first, so rows of equal time keep their order.
    for (auto e = contents.history.crbegin(); e != contents.history.crend(); ++e) {
        QSqlQuery q = SqlUtil::exec(
            db,
            u"INSERT INTO history (text, mode, dict, time) VALUES (?, ?, ?, ?) "
            u"ON CONFLICT (text, mode, dict) DO UPDATE SET time = excluded.time "
            u"WHERE excluded.time > history.time"_s,
            {e->text, History::modeName(e->iast), e->dict, StoreValues::toStored(e->time)});
        counts.history += q.numRowsAffected() > 0 ? 1 : 0;
    }
    History::trim(db);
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

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw DataError(u"cannot write %1: %2"_s.arg(path, out.errorString()));
    if (out.write(bytes) != bytes.size() || !out.commit())
        throw DataError(u"cannot write %1: %2"_s.arg(path, out.errorString()));
}

} // namespace UserExport
