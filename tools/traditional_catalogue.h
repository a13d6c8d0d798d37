// The Traditional Chinese catalogue of the app's texts, made from the
// catalogue lupdate collects (Simplified Chinese source texts, no
// translations): every message gets its source converted to Taiwan's
// script and phrasing, with the hand-picked grammar terms.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace TraditionalCatalogue {

// `sourceTs` (a Qt Linguist .ts file) with each message translated, as a
// .ts file for lrelease; nullopt and `error` when it cannot be read.
std::optional<QByteArray> translate(const QByteArray &sourceTs, QString *error);

} // namespace TraditionalCatalogue
