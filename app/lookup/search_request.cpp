/*
 * Resolves dictionary names against the offered rows, converts a launch message to and from
 * compact JSON, and holds one request until it is taken. Decoding reuses the name lookup, so a
 * message for a dictionary that is not offered is refused. Posting replaces a request still
 * waiting, and taking leaves the holder empty.
 */
#include "app/lookup/search_request.h"

#include "data/dictionaries.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <utility>

using namespace Qt::StringLiterals;

// Two results look alike but differ: an optional holding "" means all dictionaries, while an empty
// optional means the name is unknown.
std::optional<QString> dictionaryKeyFor(const QString &name)
{
    if (name.isEmpty() || name.compare(u"all"_s, Qt::CaseInsensitive) == 0)
        return QString();
    for (const Dictionaries::Row &r : Dictionaries::kDictionaries) {
        if (!r.offered())
            continue;
        // Case is ignored for key and label alike; the first match in table order wins.
        if (name.compare(QStringView(r.key), Qt::CaseInsensitive) == 0 ||
            name.compare(QStringView(r.shortLabel), Qt::CaseInsensitive) == 0)
            return r.keyString();
    }
    return std::nullopt;
}

QString dictionaryNamesHelp()
{
    QStringList names{u"all"_s};
    for (const Dictionaries::Row &r : Dictionaries::kDictionaries) {
        if (!r.offered())
            continue;
        const QString key = r.keyString();
        const QString label = QString::fromUtf16(r.shortLabel);
        // A key K with label L reads "K (L)"; when both are the same it is named once.
        names << (label == key ? key : key + u" ("_s + label + u")"_s);
    }
    return names.join(u", "_s);
}

QByteArray encodeLaunchMessage(const LaunchMessage &message)
{
    QJsonObject object;
    if (message.search) {
        object.insert(u"search"_s, message.search->word);
        object.insert(u"iast"_s, message.search->iast);
        object.insert(u"dict"_s, message.search->dict);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<LaunchMessage> decodeLaunchMessage(const QByteArray &json)
{
    if (json.size() > kMaxLaunchMessageBytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(json.trimmed());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    LaunchMessage message;
    // Without a search, `{}` alone is a plain launch; `{"iast":true}` is refused.
    if (!object.contains(u"search"_s))
        return object.isEmpty() ? std::optional(message) : std::nullopt;
    const QJsonValue word = object.value(u"search"_s);
    const QJsonValue iast = object.value(u"iast"_s);
    const QJsonValue dict = object.value(u"dict"_s);
    if (!word.isString() || !iast.isBool() || !dict.isString())
        return std::nullopt;
    // "ALL" resolves to "", which differs from what was sent, so it is refused; "" itself passes.
    const auto key = dictionaryKeyFor(dict.toString());
    // Only a key itself, as the sending launch resolved it.
    if (!key || (*key != dict.toString()))
        return std::nullopt;
    message.search = SearchRequest{word.toString(), iast.toBool(), *key};
    return message;
}

PendingSearch *PendingSearch::instance()
{
    static PendingSearch pending;
    return &pending;
}

void PendingSearch::post(const SearchRequest &request)
{
    // Stored before the signal, so a directly connected slot can already call take().
    m_request = request;
    Q_EMIT posted();
}

std::optional<SearchRequest> PendingSearch::take()
{
    return std::exchange(m_request, std::nullopt);
}
