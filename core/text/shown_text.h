// Text from outside (the update endpoint's answer) made safe to show in the
// app's own messages: no bidirectional controls that could reverse the
// app's text around it, and a bound on its length and lines.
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

} // namespace ShownText
