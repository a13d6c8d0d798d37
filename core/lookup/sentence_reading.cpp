#include "lookup/sentence_reading.h"

#include "data/data_layer.h"
#include "text/entry_text.h"
#include "text/html_markup.h"
#include "text/transliteration.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGlossLength = 40;

// Breaks between words: white space, dandas, and punctuation that never
// stands inside a Sanskrit word. The apostrophe (avagraha), the hyphen of
// compounds and the full stop that Velthuis and ITRANS letters begin with
// stay in the word; a word's own reading drops full stops at its ends.
bool isWordBreak(QChar c)
{
    if (c.isSpace())
        return true;
    switch (c.unicode()) {
    case u',':
    case u';':
    case u':':
    case u'!':
    case u'?':
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'{':
    case u'}':
    case u'"':
    case u'/':
    case u'|':
    case u'\u0964':
    case u'\u0965': // । ॥
    case u'\u3001':
    case u'\u3002':
    case u'\uff0c':
    case u'\uff1b':
    case u'\uff1a':
    case u'\u201c':
    case u'\u201d':
    case u'\u2018':
    case u'\u2019':
        return true;
    default:
        return false;
    }
}

bool hasLetter(QStringView word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

QString SentenceWord::label() const
{
    QString head;
    if (isHeadword)
        head = word == headword ? word : word + u" = "_s + headword;
    else if (!best.label.isEmpty())
        head = best.label;
    else
        head = word;
    return head + u"：" + (gloss.isEmpty() ? u"—"_s : gloss);
}

namespace SentenceReading {

QStringList words(const QString &text)
{
    QStringList out;
    QString current;
    const auto flush = [&] {
        // A full stop at a word's end closes a sentence.
        while (current.endsWith(u'.'))
            current.chop(1);
        if (hasLetter(current))
            out << current;
        current.clear();
    };
    for (QChar c : text) {
        if (isWordBreak(c))
            flush();
        else
            current += c;
        if (out.size() >= kMaxWords)
            return out;
    }
    flush();
    return out;
}

bool isSentence(const QString &text)
{
    return words(text).size() > 1;
}

QString firstGloss(const Dict &entry)
{
    static const QRegularExpression hidden(u"<(x-dev|x-rom|key2|l|tail)\\b[^>]*>.*?</\\1\\s*>"_s,
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression breaks(u"[;\\n\u25a1\u25b2\u25b3*\uff1b]"_s);
    // Word class marks an entry may begin with: "阳", "形", "m.", "mfn.",
    // "adj.", "(ā)" and the like, sense numbers, and the commas between them.
    // ... and the class marks in angle brackets of FreeDict's texts ("<adj>",
    // "<n, m>").
    static const QRegularExpression marks(
        u"^(?:[\\s,，.、]|\\d+[.)]?\\s|[阳阴中形副动代数叹介]\\s|(?:[mfn]+|adj|ind|pron|num|cl|ā|ī)\\.|\\([^)]{0,6}\\)|mf\\([^)]*\\)n\\.|<[^>]{0,12}>)+"_s);
    // A line break ends a gloss as a semicolon does: imported entries keep
    // their lines.
    static const QRegularExpression lineBreak(u"<br\\s*/?>"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    QString text = entry.desc;
    text.remove(hidden);
    text.replace(lineBreak, u"\uff1b"_s);
    text = withoutTags(text);
    for (const HtmlMarkup::Entity &e : HtmlMarkup::kEntities)
        text.replace(QLatin1StringView(e.name.data(), qsizetype(e.name.size())),
                     QChar(e.character));
    text = text.simplified();
    // The headword, when the entry repeats it in front, in IAST or in
    // Devanagari; a heading that spells it with more letters (a root's
    // "dṛśir prekṣaṇe") is no gloss.
    QStringList pieces = text.split(breaks);
    for (const QString &head : {entry.name, toDevanagari(entry.name).trimmed()}) {
        if (head.isEmpty() || !text.startsWith(head))
            continue;
        const bool heading = text.size() > head.size() && text.at(head.size()).isLetter();
        pieces = text.mid(head.size()).split(breaks);
        if (heading)
            pieces.removeFirst();
        break;
    }
    for (const QString &piece : std::as_const(pieces)) {
        QString gloss = piece;
        gloss.remove(marks);
        gloss = gloss.trimmed();
        if (!hasLetter(gloss))
            continue;
        if (gloss.size() > kGlossLength) {
            gloss.truncate(kGlossLength);
            if (gloss.back().isHighSurrogate())
                gloss.chop(1);
            gloss = gloss.trimmed() + u'…';
        }
        return gloss;
    }
    return QString();
}

QList<SentenceWord> read(DataLayer &layer, const QString &text, bool iastMode,
                         const LookupScope &scope)
{
    QList<SentenceWord> out;
    for (const QString &word : words(text)) {
        SentenceWord w;
        w.word = word;
        w.findings = WordFinder::find(layer, readQuery(word, iastMode), iastMode, scope);
        // A reading comes first: a plain key that is a headword still has
        // the readings its length marks tell ("dharmān" is dharma's).
        const QList<WordReading> readings = readingsOf(w.findings);
        DictList entries;
        if (!readings.isEmpty()) {
            w.best = readings.constFirst();
            w.headword = w.best.headword;
            w.key = w.best.key;
            entries = w.best.entries;
        } else if (w.findings.isHeadword) {
            w.isHeadword = true;
            entries = w.findings.sameKey;
            w.key = plainKey(w.findings.reading.search.trimmed());
            w.headword = entries.isEmpty() ? w.findings.reading.iast : entries.constFirst().name;
        }
        for (const Dict &d : std::as_const(entries)) {
            w.gloss = firstGloss(d);
            if (!w.gloss.isEmpty())
                break;
        }
        out << w;
    }
    return out;
}

QFuture<QList<SentenceWord>> readAsync(DataLayer &layer, const QString &text, bool iastMode,
                                       const LookupScope &scope)
{
    return layer.worker().run(
        [&layer, text, iastMode, scope] { return read(layer, text, iastMode, scope); });
}

} // namespace SentenceReading
