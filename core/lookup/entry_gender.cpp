#include "lookup/entry_gender.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString kMasculine = u"阳"_s, kFeminine = u"阴"_s, kNeuter = u"中"_s;

void addAll(QSet<QString> &out)
{
    out << kMasculine << kFeminine << kNeuter;
}

// One label's genders: "m." "mf(ī)n." "m. n." "adj." "阳、中" "形"; nothing for
// other words in italics or bold.
void readLabel(QString label, QSet<QString> &out)
{
    label.remove(u' ');
    if (label.isEmpty())
        return;
    if (label == u"adj."_s || label == u"a."_s) {
        addAll(out);
        return;
    }
    static const QRegularExpression chinese(u"^[阳阴中形](?:[、，,/][阳阴中形])*$"_s);
    if (chinese.match(label).hasMatch()) {
        for (QChar c : std::as_const(label)) {
            if (c == u'形')
                addAll(out);
            else if (c == u'阳' || c == u'阴' || c == u'中')
                out << QString(c);
        }
        return;
    }
    // Latin labels: the letters m, f, n with dots, a feminine form in
    // brackets ("mf(ī)n."), nothing else.
    static const QRegularExpression brackets(u"\\([^)]*\\)"_s);
    label.remove(brackets);
    static const QRegularExpression latin(u"^(?:[mfn]+\\.?[,/]?)+$"_s);
    if (!label.contains(u'.') || !latin.match(label).hasMatch())
        return;
    if (label.contains(u'm'))
        out << kMasculine;
    if (label.contains(u'f'))
        out << kFeminine;
    if (label.contains(u'n'))
        out << kNeuter;
}

bool isLatinWord(QStringView token)
{
    if (token.isEmpty())
        return false;
    return std::all_of(token.begin(), token.end(), [](QChar c) {
        return c.unicode() < 0x2000 && (c.isLetter() || c.isMark());
    });
}

// The word the text ends with, markup skipped: "rāma" for "▲ rāma " and for
// "<b><s>rāma</s></b> <dt>"; empty when it ends with markup alone.
QStringView lastWord(QStringView text)
{
    for (;;) {
        text = text.trimmed();
        if (!text.endsWith(u'>'))
            break;
        const qsizetype open = text.lastIndexOf(u'<');
        if (open < 0)
            break;
        text = text.left(open);
    }
    qsizetype start = text.size();
    while (start > 0 && !text.at(start - 1).isSpace() && text.at(start - 1) != u'>')
        --start;
    return text.mid(start);
}

// Whether the label at `at` follows a word other than the headword.
bool followsAnotherWord(const QString &text, qsizetype at, const QString &headword)
{
    const QStringView word = lastWord(QStringView(text).left(at));
    return isLatinWord(word) && word.toString().remove(u'-') != QString(headword).remove(u'-');
}

// A word of a line compared with the headword: no accents, no case, no
// punctuation around it.
QString bareWord(QString word)
{
    while (!word.isEmpty() && QStringView(u",;:").contains(word.back()))
        word.chop(1);
    word = word.normalized(QString::NormalizationForm_D);
    word.remove(QChar(0x0301));
    word.remove(QChar(0x0300));
    return word.normalized(QString::NormalizationForm_C).toLower();
}

// The labels an imported dictionary writes bare at the start of a line,
// after the headword where it repeats it: "m. quality", "áṃśa, m. portion",
// "mfn. great". Only the first few words of a line can be labels.
QSet<QString> statedAtLineStarts(const QString &entryText, const QString &headword)
{
    static const QRegularExpression lineBreak(u"<br\\s*/?>|</p>|</div>"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(u"<[^>]*>"_s);
    QString text = entryText;
    text.replace(lineBreak, u"\n"_s);
    text.remove(tag);
    const QString head = bareWord(headword);
    QSet<QString> out;
    for (const QString &line : text.split(u'\n')) {
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        qsizetype i = 0;
        if (i < words.size() && bareWord(words.at(i)) == head)
            ++i;
        for (const qsizetype first = i; i < words.size() && i < first + 3; ++i) {
            QString word = words.at(i);
            while (!word.isEmpty() && QStringView(u",;:").contains(word.back()))
                word.chop(1);
            QSet<QString> genders;
            readLabel(word, genders);
            if (genders.isEmpty())
                break;
            out.unite(genders);
        }
    }
    return out;
}

} // namespace

namespace EntryGender {

QSet<QString> stated(const QString &entryText, const QString &headword)
{
    // The headings and hidden search data ("<key2>rAma</key2>") are no word
    // a label could follow.
    static const QRegularExpression hidden(u"<(x-dev|x-rom|key2|l)\\b[^>]*>.*?</\\1\\s*>"_s,
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString(entryText).remove(hidden);
    QSet<QString> out;
    // Labels in italics or bold; one right after "(" names another form
    // ("(f. devī)"), not the headword.
    static const QRegularExpression tagged(u"(\\(\\s*)?<([ibIB])>([^<]{1,16})</\\2>"_s);
    for (auto it = tagged.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) == 0 && !followsAnotherWord(text, m.capturedStart(), headword))
            readLabel(m.captured(3), out);
    }
    // Tanvira's labels stand bare after the heading or a "▲".
    static const QRegularExpression bare(
        u"(?:^|</b>|▲)\\s*([阳阴中形](?:[、/][阳阴中形])*)(?=\\s|$)"_s);
    for (auto it = bare.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!followsAnotherWord(text, m.capturedStart(1), headword))
            readLabel(m.captured(1), out);
    }
    return out;
}

QSet<QString> stated(const DictList &entries)
{
    QSet<QString> out;
    for (const Dict &d : entries) {
        out.unite(stated(d.desc, d.name));
        if (isImportedKey(d.dict))
            out.unite(statedAtLineStarts(d.desc, d.name));
    }
    return out;
}

} // namespace EntryGender
