/*
 * Builds the plain-text block for each input line: a header, a decomposition line, one entry per
 * word and an empty translation section. analysisTemplate splits the text with templateLines and
 * joins the blocks that analysisSentence returns. analysisSentence first appends a header chosen
 * from constant piece lists, then switches on the script code for the decomposition line and again
 * for the word entries. Nothing is remembered between lines or calls.
 */
#include "analysis/analysis_template.h"

#include "analysis/sentence_words.h"
#include "text/transliteration.h"

#include <array>
#include <span>

using namespace Qt::StringLiterals;

namespace AnalysisTemplate {

namespace {

// A header is a sequence of pieces: fixed text, the sentence S as typed
// (trimmed) or its Devanagari form D.
enum class Slot { Text, Sentence, Devanagari };

struct Piece
{
    Slot slot;
    const char16_t *text = u"";
};

constexpr Piece S{Slot::Sentence};
constexpr Piece D{Slot::Devanagari};
constexpr Piece heading{Slot::Text, u"\n\n梵语(天城体/悉昙体)\n\n"};
constexpr Piece gap{Slot::Text, u"\n\n"};
constexpr Piece decomposition{Slot::Text, u"◆ 拆解还原：\n\n"};

constexpr std::array desktopHeader{S, heading, D, gap, decomposition};
constexpr std::array phoneLatinHeader{S, heading, decomposition};
constexpr std::array phoneDevanagariHeader{S, heading, D, gap, decomposition};
// heading already ends with two line breaks, so the gap after it puts four before the repeated
// sentence.
constexpr std::array phoneBothHeader{S, heading, gap, S, gap, D, gap, decomposition};

std::span<const Piece> header(FormFactor formFactor, ScriptCode code)
{
    if (formFactor == FormFactor::Desktop)
        return desktopHeader;
    switch (code) {
    case ScriptCode::Latin:
        return phoneLatinHeader;
    case ScriptCode::Devanagari:
        return phoneDevanagariHeader;
    // Both leaves the switch instead of returning, so the final return also covers a value outside
    // the enum.
    case ScriptCode::Both:
        break;
    }
    return phoneBothHeader;
}

QString devanagari(const QString &text)
{
    return toDevanagari(text).trimmed();
}

} // namespace

QString analysisSentence(const QString &line, ScriptCode code, FormFactor formFactor)
{
    const QString s = line.trimmed(); // inner spacing stays as typed
    const QString d = devanagari(s);
    // Pieces with a danda are missing from words but still present in s and d. For "rāmo gacchati
    // |" the Latin decomposition line reads "rāmo gacchati", while the header repeats the sentence
    // with its "|". A blank line still yields one empty word, and so a full block with one empty
    // entry.
    const QStringList words = analysisWords(s);

    QString block;
    for (const Piece &piece : header(formFactor, code)) {
        switch (piece.slot) {
        case Slot::Text:
            block += QStringView(piece.text);
            break;
        case Slot::Sentence:
            block += s;
            break;
        case Slot::Devanagari:
            block += d;
            break;
        }
    }

    switch (code) {
    case ScriptCode::Latin:
        block += words.join(u' ') % u"\n\n"_s;
        break;
    case ScriptCode::Devanagari:
        block += d % u"\n\n"_s;
        break;
    case ScriptCode::Both:
        block += words.join(u' ') % u"\n\n"_s % d % u"\n\n"_s;
        break;
    }

    block += u"◆ 词汇分析：\n\n"_s;
    for (const QString &w : words) {
        switch (code) {
        case ScriptCode::Latin:
            block += u"\t❁ "_s % w % u" 〔"_s % w % u"【】〕 。 。\n"_s;
            break;
        case ScriptCode::Devanagari:
            block += u"\t❁ "_s % devanagari(w) % u" 〔"_s % w % u"【】〕 。 。\n"_s;
            break;
        case ScriptCode::Both:
            block += u"\t❁ "_s % w % u"("_s % devanagari(w) % u") 〔"_s % w % u"【】〕 。 。\n"_s;
            break;
        }
    }
    block += u"\n◆ 汉译：\n\n\n\n"_s;
    return block;
}

QStringList templateLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one break: in "a\r\nb" the CR at index 1 ends "a", i moves on to the LF,
        // and start becomes 3, where "b" begins. Without the skip an empty line would appear
        // between them.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // The last line has no break to end it, so it is added here. "a\n" leaves start equal to n and
    // adds nothing more.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString analysisTemplate(const QString &text, ScriptCode code, FormFactor formFactor)
{
    QString document;
    for (const QString &line : templateLines(text))
        document += analysisSentence(line, code, formFactor);
    return document;
}

} // namespace AnalysisTemplate
