// The script the Sanskrit forms of a document are written in: chosen on the
// analysis screen's document drop-down and by the template dialog's buttons.
// The user store and export files keep it by its code, never by a label, so
// labels may change without touching stored data.
#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace Scripts {
Q_NAMESPACE
enum class ScriptCode { Latin, Devanagari, Both };
Q_ENUM_NS(ScriptCode)
} // namespace Scripts
using Scripts::ScriptCode;

// The stored code: "i", "d", "a".
QString scriptCodeText(ScriptCode code);
// "i", "d", "a"; nullopt for any other text.
std::optional<ScriptCode> scriptCodeFromText(QStringView code);
