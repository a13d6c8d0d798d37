// The two analysis documents generated from the word records of the grammar
// analysis screen: Sanskrit to Chinese (FYH) and Chinese to Sanskrit (HYF),
// with the Sanskrit forms romanised, in Devanagari or both.
#pragma once

#include "analysis/script_code.h"
#include "analysis/todo.h"

#include <QString>
#include <QStringList>

namespace AnalysisDocuments {

// The document drop-down's entries, in order. The first only labels the
// drop-down; the other three are the script options of the generators.
QString generateDocumentLabel(); // "生成文档"
QString optionIast();            // "拉丁(IAST)"
QString optionDevanagari();      // "天城"
QString optionBoth();            // "拉丁&天城"
QStringList docOptions();

// The same entries by what they do, in the same order; the labels above are
// only shown.
enum class DocOption { GenerateDocument, Iast, Devanagari, Both };
QString docOptionLabel(DocOption option);
// The script a drop-down entry generates with; none for "生成文档".
std::optional<ScriptCode> scriptOf(DocOption option);
// The entry that generates with `script`; "生成文档" for none.
DocOption docOptionOf(std::optional<ScriptCode> script);

// Whether a document can be generated: at least one record.
bool checkSentence(const QList<ToDo> &records);

// The description cleanup of the analysis lines: "" stays ""; one final "。"
// (only when it is the very last character) is dropped, otherwise the text
// is trimmed; then every whitespace character anywhere is removed.
QString removeLastStringIf(const QString &text);

// The grammar note of a record, by the class of its part of speech: verb
// shitai+yutai+ciNum+renchen, nominal ciSex+ciNum+ciGe, adverb "【副词】",
// each followed by "，"; "" for any other part of speech.
QString grammarNote(const ToDo &record);

// Sanskrit to Chinese, with the Sanskrit forms in `script`.
QString analysisSentenceFYH(const QList<ToDo> &records, ScriptCode script);

// Chinese to Sanskrit; `script` as above.
QString analysisSentenceHYF(const QList<ToDo> &records, ScriptCode script);

// The screen's choice of generator by its "汉译梵" toggle.
QString analysisSentence(const QList<ToDo> &records, bool isHyf, ScriptCode script);

} // namespace AnalysisDocuments
