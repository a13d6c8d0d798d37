#include "user/saved_analyses.h"

#include "data/data_error.h"
#include "data/sql_util.h"
#include "user/legacy_labels.h"
#include "user/store_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>

using namespace Qt::StringLiterals;

namespace {

// Every text field of a record and its card, by its JSON name.
struct TextField
{
    const char16_t *name;
    QString ToDo::*record = nullptr;
    QString WordCardFields::*card = nullptr;
};

constexpr TextField kFields[] = {
    {u"id", &ToDo::id},
    {u"word", &ToDo::word},
    {u"text", &ToDo::text},
    {u"ciXing", &ToDo::ciXing},
    {u"ciSex", &ToDo::ciSex},
    {u"ciNum", &ToDo::ciNum},
    {u"ciGe", &ToDo::ciGe},
    {u"yutai", &ToDo::yutai},
    {u"shitai", &ToDo::shitai},
    {u"renchen", &ToDo::renchen},
    {u"desc", &ToDo::desc},
    {u"selectedDesc", &ToDo::selectedDesc},
    {u"lookup", nullptr, &WordCardFields::lookup},
    {u"explanation", nullptr, &WordCardFields::explanation},
};

QJsonArray recordsJson(const QList<ToDo> &records, const QList<WordCardFields> &fields)
{
    QJsonArray out;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const WordCardFields card = i < fields.size() ? fields[i] : WordCardFields(records[i]);
        QJsonObject o;
        for (const TextField &f : kFields) {
            const QString name = QString::fromUtf16(f.name);
            o.insert(name, f.record ? records[i].*f.record : card.*f.card);
        }
        out.append(o);
    }
    return out;
}

bool readRecords(const QJsonArray &array, SavedAnalysis &into, QString *error)
{
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array[i].isObject()) {
            *error = u"第 %1 条记录不是对象"_s.arg(i + 1);
            return false;
        }
        const QJsonObject o = array[i].toObject();
        ToDo record;
        WordCardFields card;
        for (const TextField &f : kFields) {
            const QString name = QString::fromUtf16(f.name);
            const QJsonValue v = o.value(name);
            if (!v.isString()) {
                *error = u"第 %1 条记录：缺少 \"%2\" 或其值不是文本"_s.arg(i + 1).arg(name);
                return false;
            }
            (f.record ? record.*f.record : card.*f.card) = v.toString();
        }
        into.records << record;
        into.fields << card;
    }
    return true;
}

SavedAnalysis fromRow(const QSqlQuery &q)
{
    SavedAnalysis a;
    a.id = q.value(0).toLongLong();
    a.sentence = q.value(1).toString();
    a.title = q.value(2).toString();
    a.isHyf = q.value(3).toBool();
    a.docScript = scriptCodeFromText(q.value(4).toString());
    a.updated = StoreValues::fromStored(q.value(6).toLongLong());
    QString error;
    const QJsonDocument records = QJsonDocument::fromJson(q.value(5).toByteArray());
    if (!records.isArray() || !readRecords(records.array(), a, &error))
        throw DataError(u"saved analysis %1 is unreadable: %2"_s.arg(a.id).arg(error));
    return a;
}

// The stored form of the document script: its code, "" for none.
QString storedScript(std::optional<ScriptCode> script)
{
    return script ? scriptCodeText(*script) : QString();
}

const QString kSelect =
    u"SELECT id, sentence, title, hyf, doc_script, records, updated FROM analyses "_s;

} // namespace

namespace SavedAnalyses {

qint64 save(QSqlDatabase &db, const SavedAnalysis &a)
{
    const QByteArray records =
        QJsonDocument(recordsJson(a.records, a.fields)).toJson(QJsonDocument::Compact);
    const QVariantList values = {a.sentence,
                                 a.isHyf ? 1 : 0,
                                 storedScript(a.docScript),
                                 a.records.size(),
                                 QString::fromUtf8(records),
                                 StoreValues::toStored(a.updated)};
    if (a.id > 0) {
        SqlUtil::exec(db, u"DELETE FROM analyses WHERE sentence = ? AND id <> ?"_s,
                      {a.sentence, a.id});
        QSqlQuery q = SqlUtil::exec(db,
                                    u"UPDATE analyses SET sentence = ?, hyf = ?, doc_script = ?, "
                                    u"words = ?, records = ?, updated = ? WHERE id = ?"_s,
                                    values + QVariantList{a.id});
        if (q.numRowsAffected() > 0)
            return a.id;
        // Deleted meanwhile (from the list): saved anew below.
    }
    SqlUtil::exec(db,
                  u"INSERT INTO analyses (sentence, hyf, doc_script, words, records, updated, "
                  u"title) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (sentence) DO UPDATE SET "
                  u"hyf = excluded.hyf, doc_script = excluded.doc_script, words = excluded.words, "
                  u"records = excluded.records, updated = excluded.updated"_s,
                  values + QVariantList{a.title});
    return findBySentence(db, a.sentence);
}

QList<AnalysisSummary> list(QSqlDatabase &db, const QString &filter)
{
    QSqlQuery q = SqlUtil::exec(db,
                                u"SELECT id, title, sentence, words, updated FROM analyses "
                                u"ORDER BY updated DESC, id DESC"_s,
                                {});
    QList<AnalysisSummary> out;
    while (q.next()) {
        AnalysisSummary s;
        s.id = q.value(0).toLongLong();
        s.sentence = q.value(2).toString();
        s.title = q.value(1).toString();
        if (s.title.isEmpty())
            s.title = s.sentence;
        if (!StoreValues::matches(filter, s.title, s.sentence))
            continue;
        s.words = q.value(3).toInt();
        s.updated = StoreValues::fromStored(q.value(4).toLongLong());
        out << s;
    }
    return out;
}

std::optional<SavedAnalysis> load(QSqlDatabase &db, qint64 id)
{
    QSqlQuery q = SqlUtil::exec(db, kSelect + u"WHERE id = ?"_s, {id});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

QList<SavedAnalysis> loadAll(QSqlDatabase &db)
{
    QSqlQuery q = SqlUtil::exec(db, kSelect + u"ORDER BY updated DESC, id DESC"_s, {});
    QList<SavedAnalysis> out;
    while (q.next())
        out << fromRow(q);
    return out;
}

qint64 findBySentence(QSqlDatabase &db, const QString &sentence)
{
    QSqlQuery q = SqlUtil::exec(db, u"SELECT id FROM analyses WHERE sentence = ?"_s, {sentence});
    return q.next() ? q.value(0).toLongLong() : 0;
}

void rename(QSqlDatabase &db, qint64 id, const QString &title)
{
    SqlUtil::exec(db, u"UPDATE analyses SET title = ? WHERE id = ?"_s, {title.trimmed(), id});
}

void remove(QSqlDatabase &db, qint64 id)
{
    SqlUtil::exec(db, u"DELETE FROM analyses WHERE id = ?"_s, {id});
}

QJsonObject toJson(const SavedAnalysis &a)
{
    return {
        {u"sentence"_s, a.sentence},
        {u"title"_s, a.title},
        {u"hyf"_s, a.isHyf},
        {u"docScript"_s, storedScript(a.docScript)},
        {u"updated"_s, a.updated.toUTC().toString(Qt::ISODateWithMs)},
        {u"records"_s, recordsJson(a.records, a.fields)},
    };
}

std::optional<SavedAnalysis> fromJson(const QJsonObject &o, QString *error)
{
    SavedAnalysis a;
    for (const char16_t *name : {u"sentence", u"title", u"docScript", u"updated"}) {
        if (!o.value(QString::fromUtf16(name)).isString()) {
            *error = u"缺少 \"%1\" 或其值不是文本"_s.arg(QString::fromUtf16(name));
            return std::nullopt;
        }
    }
    if (!o.value(u"hyf"_s).isBool()) {
        *error = u"缺少 \"hyf\" 或其值不是 true/false"_s;
        return std::nullopt;
    }
    if (!o.value(u"records"_s).isArray()) {
        *error = u"缺少 \"records\" 或其值不是列表"_s;
        return std::nullopt;
    }
    a.sentence = o.value(u"sentence"_s).toString();
    a.title = o.value(u"title"_s).toString();
    a.isHyf = o.value(u"hyf"_s).toBool();
    // A code, or the label an export file of an earlier version holds.
    const QString script = o.value(u"docScript"_s).toString();
    a.docScript = scriptCodeFromText(script);
    if (!a.docScript)
        a.docScript =
            scriptCodeFromText(LegacyLabels::codeOf(LegacyLabels::kDocumentScripts, script));
    a.updated = QDateTime::fromString(o.value(u"updated"_s).toString(), Qt::ISODateWithMs);
    if (!a.updated.isValid()) {
        *error = u"\"updated\" 不是日期时间"_s;
        return std::nullopt;
    }
    a.updated = a.updated.toUTC();
    if (!readRecords(o.value(u"records"_s).toArray(), a, error))
        return std::nullopt;
    return a;
}

} // namespace SavedAnalyses
