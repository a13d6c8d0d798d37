// Chinese in either script. The app's own texts and the dictionaries' glosses
// are Simplified; a reader of Traditional Chinese gets them converted with
// OpenCC, the app's interface in Taiwan's phrasing (软件 → 軟體) and the data
// character by character in Taiwan's forms (a gloss keeps its words). Terms
// of grammar whose conversion the profiles get wrong are listed by hand and
// win over both. Searches take either script: Traditional text is folded
// to Simplified, which the indexes hold.
#pragma once

#include "text/entry_text.h"

#include <QList>
#include <QString>

namespace ChineseScript {

enum class Style {
    Interface, // Taiwan's phrasing: the catalogue of the app's texts
    Data,      // characters only: glosses, grammar labels, documents
};

// `simplified` in Traditional script. Text without Chinese comes back as it
// is (HTML markup, IAST and Devanagari are never touched). Thread-safe.
QString toTraditional(const QString &simplified, Style style = Style::Data);

// The same for a text with marked spans (the bold words of an entry): each
// piece between span edges is converted on its own, and the spans are moved
// to where their text is in the result.
QString toTraditional(const QString &simplified, QList<TextSpan> *spans);

// Any Chinese in `text` in Simplified script; Simplified text is unchanged.
QString toSimplified(const QString &text);

// True when `text` has a character of the CJK ideograph blocks.
bool hasHan(const QString &text);

// Reads the converter of `style` now (its dictionaries take tens of
// milliseconds), so that the first conversion does not wait; any thread.
void prepare(Style style = Style::Data);

// False when OpenCC's data cannot be read (then both conversions return
// their input and say so once in the log).
bool available();

} // namespace ChineseScript
