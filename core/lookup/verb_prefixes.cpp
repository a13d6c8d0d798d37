#include "lookup/verb_prefixes.h"

#include "lookup/verb_sandhi.h"

using namespace Qt::StringLiterals;

namespace {

// Which letters may follow a surface form of a prefix.
enum class Next { Any, Consonant, Vowel, Voiced, Listed };

struct Surface
{
    QString prefix;  // the cited prefix
    QString surface; // how it is written before the rest
    QString restore; // what the rest began with before the sandhi
    Next next = Next::Any;
    QString listed; // first letters allowed with Next::Listed
};

bool voiced(const QString &letter)
{
    static const QStringList kVoiced =
        QStringView(u"g gh j jh ḍ ḍh d dh b bh y r l v h n m ṅ ñ ṇ").toString().split(u' ');
    return verbsandhi::isVowel(letter) || kVoiced.contains(letter);
}

bool allowed(const Surface &s, const QString &rest)
{
    if (s.next == Next::Any)
        return true;
    const QString first = verbsandhi::letters(rest).constFirst();
    switch (s.next) {
    case Next::Consonant:
        return !verbsandhi::isVowel(first);
    case Next::Vowel:
        return verbsandhi::isVowel(first);
    case Next::Voiced:
        return voiced(first) && first != u"r"_s;
    case Next::Listed:
        return s.listed.split(u' ').contains(first);
    case Next::Any:
        break;
    }
    return true;
}

QList<Surface> surfaces()
{
    QList<Surface> out;
    const auto add = [&out](const QString &p, const QString &surface, const QString &restore,
                            Next next = Next::Any, const QString &listed = QString()) {
        out.append({p, surface, restore, next, listed});
    };
    const QStringList vowelFinal = {u"ā"_s,     u"pra"_s,  u"parā"_s, u"upa"_s, u"apa"_s,
                                    u"ava"_s,   u"vi"_s,   u"ni"_s,   u"anu"_s, u"abhi"_s,
                                    u"prati"_s, u"pari"_s, u"adhi"_s, u"api"_s, u"ati"_s};
    for (const QString &p : vowelFinal) {
        const QChar v = p.back();
        const QString b = p.chopped(1);
        add(p, p, QString(), Next::Consonant);
        if (v == u'a' || v == u'ā') {
            for (const auto &[sur, res] : {std::pair{u"ā", u"a"},
                                           {u"ā", u"ā"},
                                           {u"e", u"i"},
                                           {u"e", u"ī"},
                                           {u"e", u"e"},
                                           {u"ai", u"e"},
                                           {u"ai", u"ai"},
                                           {u"o", u"u"},
                                           {u"o", u"ū"},
                                           {u"o", u"o"},
                                           {u"au", u"o"},
                                           {u"au", u"au"},
                                           {u"ar", u"ṛ"},
                                           {u"ār", u"ṛ"}}) {
                // ā takes no a-prefix's pararūpa (upa + eti → upeti), and
                // ā + ā would read every ā- form as prefixed.
                const QString restore = QString::fromUtf16(res);
                if (p == u"ā"_s && QString::fromUtf16(sur) == restore)
                    continue;
                add(p, b + QString::fromUtf16(sur), restore);
            }
        } else {
            const QString glide = v == u'i' ? u"y"_s : u"v"_s;
            const QString same = v == u'i' ? u"i ī"_s : u"u ū"_s;
            add(p, b + glide, QString(), Next::Vowel);
            for (const QString &r : same.split(u' '))
                add(p, b + (v == u'i' ? u"ī"_s : u"ū"_s), r);
            // s after i or u is ṣ: niṣīdati, abhiṣiñcati.
            add(p, p + u'ṣ', u"s"_s);
        }
    }
    add(u"ud"_s, u"ud"_s, QString(), Next::Voiced);
    add(u"ud"_s, u"ut"_s, QString(), Next::Listed, u"k kh p ph t th s"_s);
    add(u"ud"_s, u"utth"_s, u"sth"_s);
    add(u"ud"_s, u"uc"_s, QString(), Next::Listed, u"c ch"_s);
    add(u"ud"_s, u"uj"_s, QString(), Next::Listed, u"j jh"_s);
    add(u"ud"_s, u"ul"_s, QString(), Next::Listed, u"l"_s);
    add(u"ud"_s, u"un"_s, QString(), Next::Listed, u"n m"_s);
    add(u"ud"_s, u"uddh"_s, u"h"_s);
    add(u"ud"_s, u"ucch"_s, u"ś"_s);
    add(u"sam"_s, u"sam"_s, QString(), Next::Vowel);
    add(u"sam"_s, u"sam"_s, QString(), Next::Listed, u"p ph b bh m"_s);
    add(u"sam"_s, u"saṃ"_s, QString(), Next::Consonant);
    add(u"sam"_s, u"saṅ"_s, QString(), Next::Listed, u"k kh g gh"_s);
    add(u"sam"_s, u"sañ"_s, QString(), Next::Listed, u"c ch j jh"_s);
    add(u"sam"_s, u"san"_s, QString(), Next::Listed, u"t th d dh n"_s);
    for (const QString &p : {u"nis"_s, u"dus"_s}) {
        const QString b = p.chopped(1);
        add(p, b + u'r', QString(), Next::Voiced);
        add(p, b + u'ś', QString(), Next::Listed, u"c ch"_s);
        add(p, b + u'ṣ', QString(), Next::Listed, u"k kh p ph"_s);
        add(p, b + u's', QString(), Next::Listed, u"t th s"_s);
        add(p, b + u'ḥ', QString(), Next::Consonant);
        add(p, b.chopped(1) + (b.back() == u'i' ? u"ī"_s : u"ū"_s), u"r"_s);
    }
    return out;
}

// ṇ of the rest after a prefix with r: praṇamati, pariṇayati.
QString undoRetroflexN(const QString &prefix, const QString &rest)
{
    static const QStringList kWithR = {u"pra"_s, u"parā"_s, u"pari"_s, u"nis"_s, u"dus"_s};
    if (rest.startsWith(u'ṇ') && kWithR.contains(prefix))
        return u'n' + rest.mid(1);
    return rest;
}

void split(const QString &word, const QStringList &before, int left, QList<PrefixSplit> &out)
{
    static const QList<Surface> kSurfaces = surfaces();
    if (left == 0)
        return;
    for (const Surface &s : kSurfaces) {
        if (!word.startsWith(s.surface) || word.size() < s.surface.size() + 2)
            continue;
        const QString tail = word.mid(s.surface.size());
        if (!allowed(s, tail))
            continue;
        const QString rest = undoRetroflexN(s.prefix, s.restore + tail);
        if (before.contains(s.prefix))
            continue;
        const QStringList prefixes = before + QStringList{s.prefix};
        out.append({prefixes, rest});
        split(rest, prefixes, left - 1, out);
    }
}

} // namespace

QList<PrefixSplit> splitPrefixes(const QString &word, int maxPrefixes)
{
    QList<PrefixSplit> out{{QStringList(), word}};
    split(word, QStringList(), maxPrefixes, out);
    return out;
}

namespace {

// One prefix before what follows it.
QString joinPrefix(const QString &prefix, const QString &rest)
{
    if (rest.isEmpty())
        return prefix;
    const QString first = verbsandhi::firstLetter(rest);
    const bool vowel = verbsandhi::isVowel(first);
    const QString tail = rest.mid(first.size());
    const QChar last = prefix.back();
    const QString base = prefix.chopped(1);
    static const QStringList kWithR = {u"pra"_s, u"parā"_s, u"pari"_s, u"nis"_s, u"dus"_s};
    if (prefix == u"ud"_s) {
        if (rest.startsWith(u"sth"_s))
            return u"utth"_s + rest.mid(3);
        if (first == u"h"_s)
            return u"uddh"_s + tail;
        if (first == u"ś"_s)
            return u"ucch"_s + tail;
        if (first == u"c"_s || first == u"ch"_s)
            return u"uc"_s + rest;
        if (first == u"j"_s || first == u"l"_s)
            return u'u' + first + rest;
        if (first == u"n"_s || first == u"m"_s)
            return u"un"_s + rest;
        const bool voiceless =
            QStringList{u"k"_s, u"kh"_s, u"t"_s, u"th"_s, u"p"_s, u"ph"_s, u"s"_s, u"ṣ"_s}.contains(
                first);
        return (voiceless ? u"ut"_s : u"ud"_s) + rest;
    }
    if (prefix == u"sam"_s)
        return (vowel || first == u"m"_s ? u"sam"_s : u"saṃ"_s) + rest;
    if (prefix == u"nis"_s || prefix == u"dus"_s) {
        QString r = rest;
        if (first == u"n"_s)
            r[0] = u'ṇ';
        if (first == u"r"_s)
            return base.chopped(1) + (base.endsWith(u'i') ? u"ī"_s : u"ū"_s) + rest;
        if (first == u"c"_s || first == u"ch"_s)
            return base + u'ś' + r;
        if (QStringList{u"k"_s, u"kh"_s, u"p"_s, u"ph"_s}.contains(first))
            return base + u'ṣ' + r;
        if (first == u"t"_s || first == u"th"_s)
            return base + u's' + r;
        if (first == u"s"_s || first == u"ś"_s || first == u"ṣ"_s)
            return base + u'ḥ' + r;
        return base + u'r' + r;
    }
    if (!vowel) {
        QString r = rest;
        if (first == u"n"_s && kWithR.contains(prefix))
            r[0] = u'ṇ';
        // s after i or u is ṣ, and a dental after it retroflex: niṣad, anuṣṭhā.
        if (first == u"s"_s && (last == u'i' || last == u'u')) {
            r[0] = u'ṣ';
            if (r.size() > 1 && r.at(1) == u't')
                r[1] = u'ṭ';
        }
        return prefix + r;
    }
    if (last == u'a' || last == u'ā') {
        if (first == u"a"_s || first == u"ā"_s)
            return base + u'ā' + tail;
        if (first == u"i"_s || first == u"ī"_s)
            return base + u'e' + tail;
        if (first == u"u"_s || first == u"ū"_s)
            return base + u'o' + tail;
        // A prefix's a before a root's ṛ makes ār: prārcchati.
        if (first == u"ṛ"_s)
            return base + u"ār"_s + tail;
        if (first == u"e"_s || first == u"ai"_s)
            return base + u"ai"_s + tail;
        return base + u"au"_s + tail;
    }
    const bool same =
        last == u'i' ? (first == u"i"_s || first == u"ī"_s) : (first == u"u"_s || first == u"ū"_s);
    if (same)
        return base + (last == u'i' ? u"ī"_s : u"ū"_s) + tail;
    return base + (last == u'i' ? u"y"_s : u"v"_s) + rest;
}

} // namespace

QString joinPrefixes(const QStringList &prefixes, const QString &root)
{
    QString out = root;
    for (qsizetype i = prefixes.size() - 1; i >= 0; --i)
        out = joinPrefix(prefixes.at(i), out);
    return out;
}
