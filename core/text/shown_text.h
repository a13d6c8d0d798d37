// Text from outside (the update endpoint's answer, an import file, a
// dictionary the student brings) made safe to show and keep: no control or
// bidirectional characters that could hide text or reverse the app's text
// around it, and a bound on its length and lines.
#pragma once

#include <QString>

namespace ShownText {

// True for the invisible characters that change the direction of the text
// around them: LRM, RLM, ALM, the embeddings and overrides (U+202A to
// U+202E) and the isolates (U+2066 to U+2069).
bool isBidiControl(char32_t c);

// `text` without bidirectional controls, at most `maxLines` lines and
// `maxChars` characters (a pair of surrogates counts as one); what is cut
// off is marked by "…" at the end. Line breaks are LF, CR LF or CR.
QString bounded(const QString &text, qsizetype maxChars, int maxLines);

// What withoutControls does with line feeds, carriage returns and tabs.
enum class Breaks { Keep, Drop };

// `text` without control characters (C0, DEL, C1) and bidirectional
// controls; with Breaks::Keep, line feeds, carriage returns and tabs stay,
// which multi-line texts need. A lone surrogate becomes U+FFFD.
QString withoutControls(const QString &text, Breaks breaks = Breaks::Keep);

} // namespace ShownText
