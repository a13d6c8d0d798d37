#include "lookup/verb_sandhi.h"

using namespace Qt::StringLiterals;

namespace verbsandhi {

namespace {

const QString kVowels = u"aāiīuūṛṝḷeo"_s;

bool aspirable(QChar c)
{
    return QStringView(u"kgcjṭḍtdpb").contains(c);
}

// The length of the letter that ends `text` at `end`: two for an aspirate
// or ai/au, else one.
qsizetype letterBefore(const QString &text, qsizetype end)
{
    if (end >= 2) {
        const QChar c = text.at(end - 1), p = text.at(end - 2);
        if ((c == u'h' && aspirable(p)) || (p == u'a' && (c == u'i' || c == u'u')))
            return 2;
    }
    return end >= 1 ? 1 : 0;
}

QString lastLetter(const QString &text)
{
    return text.right(letterBefore(text, text.size()));
}

QString chopLetter(const QString &text)
{
    return text.left(text.size() - lastLetter(text).size());
}

// A consonant at the end of a word: one only, and no voiced or aspirated
// stop.
QString finalForm(const QString &stem)
{
    QStringList l = letters(stem);
    qsizetype firstFinal = l.size();
    while (firstFinal > 0 && !isVowel(l.at(firstFinal - 1)))
        --firstFinal;
    if (firstFinal == l.size())
        return stem;
    const QString c = l.at(firstFinal);
    l = l.mid(0, firstFinal);
    QString out = l.join(QString());
    if (QStringView(u"c j ś k g kh gh h ch").split(u' ').contains(c))
        return out + u'k';
    if (c == u"ṣ"_s || c == u"ṭ"_s || c == u"ḍ"_s || c == u"ṭh"_s || c == u"ḍh"_s)
        return out + u'ṭ';
    if (c == u"d"_s || c == u"dh"_s || c == u"t"_s || c == u"th"_s)
        return out + u't';
    if (c == u"p"_s || c == u"b"_s || c == u"bh"_s || c == u"ph"_s)
        return out + u'p';
    if (c == u"s"_s || c == u"r"_s)
        return out + u'ḥ';
    return out + c;
}

// Nasal before a stop takes the stop's place of articulation.
QString homorganicNasal(const QString &stem, QChar next)
{
    if (stem.isEmpty() || !QStringView(u"ṅñnṇmṃ").contains(stem.back()))
        return stem;
    QChar nasal = stem.back();
    if (QStringView(u"kg").contains(next))
        nasal = u'ṅ';
    else if (QStringView(u"cj").contains(next))
        nasal = u'ñ';
    else if (QStringView(u"td").contains(next))
        nasal = u'n';
    else if (QStringView(u"ṭḍ").contains(next))
        nasal = u'ṇ';
    else if (QStringView(u"pb").contains(next))
        nasal = u'm';
    else if (QStringView(u"sśṣh").contains(next))
        nasal = u'ṃ';
    return stem.chopped(1) + nasal;
}

// Consonant stem before a consonant ending: voicing, aspiration and the
// k of c, j, ś before s.
QString joinConsonants(const QString &stem, QString ending)
{
    const QString c = lastLetter(stem);
    QString base = chopLetter(stem);
    const QChar k = ending.front();
    if (QStringView(u"mvyrn").contains(k) || c == u"r"_s)
        return stem + ending;
    QString mid;
    const bool toT = k == u't';
    const bool toS = k == u's';
    const bool toDh = ending.startsWith(u"dh"_s);
    if (!toT && !toS && !toDh)
        return QString();
    if (c == u"c"_s || c == u"j"_s || c == u"k"_s || c == u"g"_s) {
        mid = toDh ? u"g"_s : u"k"_s;
        if (toS)
            ending[0] = u'ṣ';
    } else if (c == u"ś"_s || c == u"ṣ"_s) {
        if (toS) {
            mid = u"k"_s;
            ending[0] = u'ṣ';
        } else if (toT) {
            mid = u"ṣ"_s;
            ending = u'ṭ' + ending.mid(1);
        } else {
            mid = u"ḍ"_s;
            ending = u"ḍh"_s + ending.mid(2);
        }
    } else if (c == u"d"_s || c == u"t"_s) {
        mid = toDh ? u"d"_s : u"t"_s;
    } else if (c == u"dh"_s || c == u"bh"_s || c == u"gh"_s) {
        const QChar plain = c.front();
        if (toS) {
            mid = plain == u'd' ? u"t"_s : plain == u'b' ? u"p"_s : u"k"_s;
            if (plain == u'g')
                ending[0] = u'ṣ';
        } else {
            mid = QString(plain);
            ending = u"dh"_s + ending.mid(toT ? (ending.startsWith(u"th"_s) ? 2 : 1) : 2);
        }
    } else if (c == u"p"_s || c == u"b"_s) {
        mid = toDh ? u"b"_s : u"p"_s;
    } else if (c == u"n"_s || c == u"m"_s) {
        mid = toS ? u"ṃ"_s : u"n"_s;
    } else if (c == u"s"_s) {
        if (!toT)
            return QString();
        mid = u"s"_s;
    } else {
        return QString();
    }
    base = homorganicNasal(base, mid.front());
    QString out = base + mid + ending;
    // tt after a nasal is written once: bhintaḥ (but runddhaḥ).
    out.replace(u"ntt"_s, u"nt"_s);
    return out;
}

} // namespace

QString firstLetter(const QString &text)
{
    const qsizetype n =
        text.size() >= 2 && ((text.at(1) == u'h' && aspirable(text.at(0))) ||
                             (text.at(0) == u'a' && (text.at(1) == u'i' || text.at(1) == u'u')))
            ? 2
            : 1;
    return text.left(n);
}

QStringList letters(const QString &text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i + 1 < text.size()) {
            const QChar n = text.at(i + 1);
            if ((n == u'h' && aspirable(c)) || (c == u'a' && (n == u'i' || n == u'u'))) {
                out << text.mid(i, 2);
                ++i;
                continue;
            }
        }
        out << QString(c);
    }
    return out;
}

bool isVowel(const QString &letter)
{
    return letter == u"ai"_s || letter == u"au"_s ||
           (letter.size() == 1 && kVowels.contains(letter.front()));
}

bool isShortVowel(const QString &letter)
{
    return letter == u"a"_s || letter == u"i"_s || letter == u"u"_s || letter == u"ṛ"_s ||
           letter == u"ḷ"_s;
}

bool endsInVowel(const QString &text)
{
    return !text.isEmpty() && isVowel(lastLetter(text));
}

QString guna(const QString &vowel)
{
    if (vowel == u"i"_s || vowel == u"ī"_s)
        return u"e"_s;
    if (vowel == u"u"_s || vowel == u"ū"_s)
        return u"o"_s;
    if (vowel == u"ṛ"_s || vowel == u"ṝ"_s)
        return u"ar"_s;
    if (vowel == u"ḷ"_s)
        return u"al"_s;
    return vowel;
}

QString vrddhi(const QString &vowel)
{
    if (vowel == u"a"_s)
        return u"ā"_s;
    if (vowel == u"i"_s || vowel == u"ī"_s || vowel == u"e"_s)
        return u"ai"_s;
    if (vowel == u"u"_s || vowel == u"ū"_s || vowel == u"o"_s)
        return u"au"_s;
    if (vowel == u"ṛ"_s || vowel == u"ṝ"_s)
        return u"ār"_s;
    return vowel;
}

QString strengthen(const QString &root, QString (*grade)(const QString &), bool lengthenA)
{
    QStringList l = letters(root);
    if (l.isEmpty())
        return root;
    if (isVowel(l.constLast())) {
        l.last() = grade(l.constLast());
        return l.join(QString());
    }
    if (l.size() >= 2 && isShortVowel(l.at(l.size() - 2))) {
        const QString v = l.at(l.size() - 2);
        if (v != u"a"_s)
            l[l.size() - 2] = grade(v);
        else if (lengthenA)
            l[l.size() - 2] = u"ā"_s;
    }
    return l.join(QString());
}

QString join(const QString &stem, const QString &endingIn, bool nuClass)
{
    QString ending = endingIn;
    if (stem.isEmpty())
        return QString();
    const bool stemVowel = endsInVowel(stem);
    if (ending == u"hi"_s) {
        if (!stemVowel) {
            ending = u"dhi"_s;
        } else if (nuClass && stem.endsWith(u'u')) {
            const QStringList l = letters(stem);
            if (l.size() >= 3 && !isVowel(l.at(l.size() - 2)) && isVowel(l.at(l.size() - 3)))
                return stem;
        }
    }
    if (ending.isEmpty())
        return finalForm(stem);
    if (!stemVowel && (ending == u"t"_s || ending == u"s"_s))
        return finalForm(stem);
    if (ending == u"s"_s)
        ending = u"ḥ"_s;

    QString out;
    const QString e0 = firstLetter(ending);
    if (isVowel(e0) && stemVowel) {
        const QString v = lastLetter(stem);
        const QString base = chopLetter(stem);
        if (v == u"e"_s)
            out = base + u"ay"_s + ending;
        else if (v == u"o"_s)
            out = base + u"av"_s + ending;
        else if (v == u"ai"_s)
            out = base + u"āy"_s + ending;
        else if (v == u"au"_s)
            out = base + u"āv"_s + ending;
        else if (v == u"a"_s || v == u"ā"_s) {
            if (e0 == u"a"_s || e0 == u"ā"_s)
                out = base + u'ā' + ending.mid(1);
            else if (e0 == u"u"_s)
                out = base + ending;
            else if (e0 == u"i"_s || e0 == u"ī"_s)
                out = base + u'e' + ending.mid(1);
            else
                out = base + u"ai"_s + ending.mid(e0.size());
        } else if (v == u"i"_s || v == u"ī"_s)
            out = base + u'y' + ending;
        else if (v == u"u"_s || v == u"ū"_s)
            out = base + u'v' + ending;
        else if (v == u"ṛ"_s)
            out = base + u'r' + ending;
        else
            out = stem + ending;
    } else if (!isVowel(e0) && !stemVowel) {
        out = joinConsonants(stem, ending);
        if (out.isEmpty())
            return out;
    } else {
        out = stem + ending;
    }
    // s after i, u, ṛ, e, o, k or r is ṣ.
    if (ending.front() == u's' && out.size() > ending.size()) {
        const qsizetype at = out.size() - ending.size();
        const QChar before = out.at(at - 1);
        if (out.at(at) == u's' && QStringView(u"iīuūṛṝeokr").contains(before))
            out[at] = u'ṣ';
    }
    return out;
}

QString augment(const QString &stem)
{
    if (stem.isEmpty())
        return stem;
    const QString first = firstLetter(stem);
    if (!isVowel(first))
        return u'a' + stem;
    return vrddhi(first) + stem.mid(first.size());
}

QString retroflexN(const QString &form)
{
    QString out = form;
    bool open = false;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (QStringView(u"rṛṝṣ").contains(c)) {
            open = true;
            continue;
        }
        if (c == u'n' && open && i + 1 < out.size()) {
            const QChar next = out.at(i + 1);
            if (kVowels.contains(next) || QStringView(u"nmyv").contains(next)) {
                out[i] = u'ṇ';
                continue;
            }
        }
        if (QStringView(u"cjñṭḍṇtdnlśs").contains(c) ||
            (c == u'h' && i > 0 && QStringView(u"cjṭḍtd").contains(out.at(i - 1))))
            open = false;
    }
    return out;
}

} // namespace verbsandhi
