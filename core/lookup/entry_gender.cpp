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

} // namespace

namespace EntryGender {

QSet<QString> stated(const QString &entryText, const QString &headword)
{
    // The headings and hidden search data carry no label and no other word.
    static const QRegularExpression hidden(u"<(x-dev|x-rom|key2|l)\\b[^>]*>.*?</\\1\\s*>"_s,
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    QString text = entryText;
    text.remove(hidden);
    // A label after another word in the same item ("; rāma mfn." in the
    // entry of Rāma, "▲ rāma 形") is that word's gender, not the headword's.
    const auto belongsToAnother = [&](qsizetype at) {
        if (headword.isEmpty())
            return false;
        static const QRegularExpression boundary(u"[;▲□△*]"_s);
        static const QRegularExpression tag(u"<[^>]*>"_s);
        static const QRegularExpression word(u"[^\\W\\d_]{2,}(?![.\\w])"_s,
                                             QRegularExpression::UseUnicodePropertiesOption);
        const qsizetype from = text.lastIndexOf(boundary, at) + 1;
        QString before = text.mid(from, at - from);
        before.replace(tag, u" "_s);
        const QString own = QString(headword).remove(u'-');
        for (auto it = word.globalMatch(before); it.hasNext();) {
            const QString w = it.next().captured();
            if (w.at(0).script() == QChar::Script_Han)
                continue;
            if (QString(w).remove(u'-') != own)
                return true;
        }
        return false;
    };
    QSet<QString> out;
    // Labels in italics or bold; one right after "(" names another form
    // ("(f. devī)"), not the headword.
    static const QRegularExpression tagged(u"(\\(\\s*)?<([ibIB])>([^<]{1,16})</\\2>"_s);
    for (auto it = tagged.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) == 0 && !belongsToAnother(m.capturedStart()))
            readLabel(m.captured(3), out);
    }
    // Tanvira's labels stand bare after the heading or a "▲".
    static const QRegularExpression bare(
        u"(?:^|</b>|▲)\\s*([阳阴中形](?:[、/][阳阴中形])*)(?=\\s|$)"_s);
    for (auto it = bare.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!belongsToAnother(m.capturedStart(1)))
            readLabel(m.captured(1), out);
    }
    return out;
}

QSet<QString> stated(const DictList &entries)
{
    QSet<QString> out;
    for (const Dict &d : entries)
        out.unite(stated(d.desc, d.name));
    return out;
}

} // namespace EntryGender
