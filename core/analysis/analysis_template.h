// Fill-in analysis templates: every IAST sentence of a text becomes a block
// with the sentence, its Devanagari form, a decomposition section, one
// skeleton entry per word and a translation heading, to be completed by hand
// in a text editor.
#pragma once

#include "analysis/script_code.h"
#include "platform.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace AnalysisTemplate {

// The script of the Sanskrit forms (analysis/script_code.h) is chosen by
// the dialog's buttons "拉丁" (Latin), "天城" (Devanagari) and "拉丁天城" (Both).

// Phones and desktops differ only in the block's header: the desktop header
// always carries the Devanagari sentence; the phone header carries it for
// "d" and "a" only, and for "a" repeats the romanised sentence before it.

// The block for one line of the dialog's text.
QString analysisSentence(const QString &line, ScriptCode code, FormFactor formFactor);

// The lines of a text, split at CR LF, LF or CR. A line break at the very
// end starts no further line; an empty text has no lines.
QStringList templateLines(const QString &text);

// The whole document: the blocks of every line, in order, with nothing
// between them. An empty text gives an empty document.
QString analysisTemplate(const QString &text, ScriptCode code, FormFactor formFactor);

} // namespace AnalysisTemplate
