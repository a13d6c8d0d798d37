// The update endpoint's answer (`ReleaseInfo`) and what the home screen announces
// from it: a new-version message, a notice, or nothing.
#pragma once

#include "app_identity.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

struct ReleaseInfo
{
    QString version; // newest published release
    QString content; // what that release changes
    QString notice;  // a notice for this release's users; empty = none

    // Reads "version", "content" and "notice", each of which must be a JSON
    // string; other keys are ignored. On failure returns nothing and sets
    // `error` to what was wrong.
    static std::optional<ReleaseInfo> fromJson(const QJsonObject &json, QString *error = nullptr);

    // The body of a 200 answer: strict UTF-8, then JSON holding one object.
    static std::optional<ReleaseInfo> fromBody(const QByteArray &body, QString *error = nullptr);

    // "version : content : notice".
    QString toString() const;

    friend bool operator==(const ReleaseInfo &, const ReleaseInfo &) = default;
};

// The built-in version the endpoint's version is compared with.
inline constexpr QStringView kCurrentVersion = u"" SUVARKIN_VERSION;

// How much of the endpoint's texts an announcement shows; more is cut off
// and marked with "…" (see ShownText::bounded).
inline constexpr qsizetype kMaxVersionChars = 40;
// The content is kept short enough that the whole new-version message, the
// download address at its end included, fits the toast's 14 lines even
// when wrapped on a phone.
inline constexpr qsizetype kMaxContentChars = 160;
inline constexpr int kMaxContentLines = 4;
inline constexpr qsizetype kMaxNoticeChars = 600;
inline constexpr int kMaxNoticeLines = 12;

// What to announce for `release`: the new-version message (naming
// `downloadAddress`) when its version is not exactly `currentVersion`, else
// its notice when there is one, else nothing. The endpoint's texts appear
// without bidirectional controls and within the bounds above.
std::optional<QString> announcementFor(const ReleaseInfo &release, const QString &downloadAddress,
                                       QStringView currentVersion = kCurrentVersion);
