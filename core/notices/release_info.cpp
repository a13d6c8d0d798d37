#include "notices/release_info.h"

#include "text/shown_text.h"
#include "text/text_input.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

std::optional<ReleaseInfo> fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

} // namespace

std::optional<ReleaseInfo> ReleaseInfo::fromJson(const QJsonObject &json, QString *error)
{
    ReleaseInfo release;
    const std::pair<QLatin1StringView, QString *> fields[] = {
        {"version"_L1, &release.version},
        {"content"_L1, &release.content},
        {"notice"_L1, &release.notice},
    };
    for (const auto &[key, field] : fields) {
        const QJsonValue value = json.value(key);
        if (value.isUndefined())
            return fail(error, u"the answer has no \""_s + key + u"\""_s);
        if (!value.isString())
            return fail(error, u"\""_s + key + u"\" is not a string"_s);
        *field = value.toString();
    }
    return release;
}

std::optional<ReleaseInfo> ReleaseInfo::fromBody(const QByteArray &body, QString *error)
{
    if (const auto bad = TextInput::firstInvalidUtf8(body))
        return fail(error, u"the answer is not UTF-8 (byte %1)"_s.arg(*bad + 1));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(error, u"the answer is not JSON: "_s + parseError.errorString());
    if (!document.isObject())
        return fail(error, u"the answer is not a JSON object"_s);
    return fromJson(document.object(), error);
}

QString ReleaseInfo::toString() const
{
    return version + u" : "_s + content + u" : "_s + notice;
}

std::optional<QString> announcementFor(const ReleaseInfo &release, const QString &downloadAddress,
                                       QStringView currentVersion)
{
    // The endpoint's texts are bounded each on its own, so a long or
    // hostile content can neither push the download address out of the
    // toast nor turn the app's own words around it.
    if (release.version != currentVersion)
        return u"新版本 "_s + ShownText::bounded(release.version, kMaxVersionChars, 1) +
               u" 发布了!\n\n更新如下:\n\n"_s +
               ShownText::bounded(release.content, kMaxContentChars, kMaxContentLines) +
               u"\n\n请到Tanvira网站 "_s + downloadAddress + u" 更新!"_s;
    if (!release.notice.isEmpty())
        return ShownText::bounded(release.notice, kMaxNoticeChars, kMaxNoticeLines);
    return std::nullopt;
}
