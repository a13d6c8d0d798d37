/*
 * Turns the word records into one of two plain-text documents, and maps the drop-down entries to
 * their labels and scripts. Each generator joins one field of all records for the sections on the
 * whole sentence, then walks the records in order to write one line per word from its form,
 * description, grammar note and kept explanation. Records with a danda are missing from those word
 * lines but stay in the joined texts. Nothing is kept here between calls.
 */
#include "analysis/analysis_documents.h"

#include "analysis/sentence_words.h"
#include "text/transliteration.h"

using namespace Qt::StringLiterals;

namespace AnalysisDocuments {

namespace {

QString D(const QString &text)
{
    return toDevanagari(text);
}

// Records with a danda in their word (possible through the add-word dialog)
// are left out of the per-word sections, like the dandas of a sentence.
bool isSkipped(const ToDo &r)
{
    return containsDanda(r.word);
}

// The member pointer lets one loop join either `text` or `word`. It does not filter, so dandas
// stay in the result, and an empty list gives an empty string.
QString joinTexts(const QList<ToDo> &records, QString ToDo::*field, const QString &separator)
{
    QStringList parts;
    parts.reserve(records.size());
    for (const ToDo &r : records)
        parts.append(r.*field);
    return parts.join(separator);
}

} // namespace

QString generateDocumentLabel()
{
    return u"生成文档"_s;
}

QString optionIast()
{
    return u"拉丁(IAST)"_s;
}

QString optionDevanagari()
{
    return u"天城"_s;
}

QString optionBoth()
{
    return u"拉丁&天城"_s;
}

QStringList docOptions()
{
    return {generateDocumentLabel(), optionIast(), optionDevanagari(), optionBoth()};
}

QString docOptionLabel(DocOption option)
{
    switch (option) {
    case DocOption::GenerateDocument:
        return generateDocumentLabel();
    case DocOption::Iast:
        return optionIast();
    case DocOption::Devanagari:
        return optionDevanagari();
    case DocOption::Both:
        return optionBoth();
    }
    return generateDocumentLabel();
}

std::optional<ScriptCode> scriptOf(DocOption option)
{
    switch (option) {
    case DocOption::GenerateDocument:
        break;
    case DocOption::Iast:
        return ScriptCode::Latin;
    case DocOption::Devanagari:
        return ScriptCode::Devanagari;
    case DocOption::Both:
        return ScriptCode::Both;
    }
    // Tells the caller to generate nothing; AnalysisSession::chooseDocOption stops on it.
    return std::nullopt;
}

DocOption docOptionOf(std::optional<ScriptCode> script)
{
    // Inverts scriptOf by trying it on the script entries, so the pairing is written down only
    // once. An empty `script` equals none of their values and falls through to the label entry.
    for (DocOption option : {DocOption::Iast, DocOption::Devanagari, DocOption::Both}) {
        if (scriptOf(option) == script)
            return option;
    }
    return DocOption::GenerateDocument;
}

// Looks at the count alone: a list of nothing but danda records passes and gives a document
// without word lines.
bool checkSentence(const QList<ToDo> &records)
{
    return !records.isEmpty();
}

QString removeLastStringIf(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // "a b。" becomes "ab" and "a。。" keeps one stop; in "a。 " the last character is a space, so the
    // stop stays.
    QString result = text.endsWith(u'。') ? text.chopped(1) : text.trimmed();
    result.removeIf([](QChar c) { return c.isSpace(); });
    return result;
}

// The values run together without separators, and a verb or nominal with none of them set still
// gives the closing "，".
QString grammarNote(const ToDo &r)
{
    switch (wordClass(r.ciXing)) {
    case WordClass::Verb:
        return r.shitai % r.yutai % r.ciNum % r.renchen % u"，"_s;
    case WordClass::Nominal:
        return r.ciSex % r.ciNum % r.ciGe % u"，"_s;
    case WordClass::Adverb:
        return u"【副词】，"_s;
    case WordClass::None:
        break;
    }
    return QString();
}

QString analysisSentenceFYH(const QList<ToDo> &records, ScriptCode script)
{
    const QString x = joinTexts(records, &ToDo::text, u" "_s);

    QString doc = u"梵语(天城体/悉昙体)\n\n"_s;
    doc += D(x % u"\n\n"_s); // the line breaks go through the conversion too
    doc += u"◆ 拆解还原：\n\n"_s % x % u"\n\n"_s;
    doc += u"◆ 词汇分析：\n\n"_s;

    // Filled in the word loop, so it follows card order and skips danda records. An empty
    // explanation still adds its space, and the final trim reaches only the ends, so a gap inside
    // the translation stays.
    QString translation;
    for (const ToDo &r : records) {
        if (isSkipped(r))
            continue;
        const QString entered = r.text.trimmed();
        QString form;
        switch (script) {
        case ScriptCode::Latin:
            form = entered;
            break;
        case ScriptCode::Devanagari:
            // Trimming the input alone is not enough, because the conversion itself can put a
            // space in front.
            form = D(entered).trimmed();
            break;
        case ScriptCode::Both:
            form = entered % u" ("_s % D(entered).trimmed() % u")"_s;
            break;
        }
        const QString kept = r.selectedDesc.trimmed();
        // `word` as stored, untrimmed.
        doc += u"❁ "_s % form % u" :〔 "_s % r.word % u" "_s % removeLastStringIf(r.desc) %
               u" 〕"_s % grammarNote(r) % kept % u"\n"_s;
        translation += kept % u" "_s;
    }

    doc += u"\n◆ 汉译：\n\n"_s % translation.trimmed() % u"\n\n"_s;
    return doc;
}

QString analysisSentenceHYF(const QList<ToDo> &records, ScriptCode script)
{
    const QString w = joinTexts(records, &ToDo::word, u" "_s);

    QString doc = u"汉译梵:"_s % QString(33, u' ') % u"(词汇词序参考: "_s %
                  joinTexts(records, &ToDo::text, u","_s) % u")\n\n"_s;
    doc += u"◆ 拆解：\n\n"_s % w % u"\n\n"_s;
    doc += u"◆ 词汇分析：\n\n"_s;

    for (const ToDo &r : records) {
        if (isSkipped(r))
            continue;
        QString form;
        switch (script) {
        case ScriptCode::Latin:
            form = r.word.trimmed();
            break;
        case ScriptCode::Devanagari:
            form = D(r.word); // not trimmed: keeps the conversion's leading space
            break;
        case ScriptCode::Both:
            form = r.word.trimmed() % u" ("_s % D(r.word) % u")"_s;
            break;
        }
        const QString kept = r.selectedDesc.trimmed();
        // The kept explanation twice; `text` as stored, untrimmed.
        doc += u"❁ "_s % kept % u"  ⇒ 〔"_s % r.text % u" "_s % removeLastStringIf(r.desc) %
               u" 〕"_s % grammarNote(r) % kept % u"  ⇒ "_s % form % u"\n"_s;
    }

    // The same string as under 拆解, in card order and with any danda words in it.
    doc += u"\n调序： "_s % w % u"\n"_s;
    doc += u"连声： "_s % w % u"\n\n"_s;
    doc += u"梵语(天城体/悉昙体)\n\n"_s;
    doc += D(w);
    return doc;
}

QString analysisSentence(const QList<ToDo> &records, bool isHyf, ScriptCode script)
{
    return isHyf ? analysisSentenceHYF(records, script) : analysisSentenceFYH(records, script);
}

} // namespace AnalysisDocuments
