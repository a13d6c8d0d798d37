// The literal cascade. Deliberately shares nothing with the production code:
// its own escaping, its own tables, and QString::replace for every rule.
#include "translit_reference.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

QString escape(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += u"\\u"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0');
    return out;
}

QString escape(const char16_t *text)
{
    return escape(QString::fromUtf16(text));
}

QString unescape(const QString &escaped)
{
    // Every unit of a fully escaped text is exactly six characters long.
    QString out;
    for (qsizetype i = 0; i < escaped.size(); i += 6) {
        Q_ASSERT(escaped.mid(i, 2) == u"\\u");
        out += QChar(char16_t(escaped.mid(i + 2, 4).toUShort(nullptr, 16)));
    }
    return out;
}

struct Pair
{
    const char16_t *from;
    const char16_t *to;
};

const QList<Pair> vowelList = {
    {u"a", nullptr},      {u"\u0101", nullptr}, {u"i", nullptr},      {u"\u012b", nullptr},
    {u"u", nullptr},      {u"\u016b", nullptr}, {u"\u1e5b", nullptr}, {u"\u1e5d", nullptr},
    {u"e", nullptr},      {u"ai", nullptr},     {u"o", nullptr},      {u"au", nullptr},
    {u"\u1e37", nullptr}, {u"\u1e39", nullptr}, {u"\u1e43", nullptr}, {u"\u1e25", nullptr},
};

const QList<Pair> consonantTable = {
    {u"kh", u"\u0916"},      {u"k", u"\u0915"},       {u"gh", u"\u0918"},
    {u"g", u"\u0917"},       {u"\u1e45", u"\u0919"},  {u"ch", u"\u091b"},
    {u"c", u"\u091a"},       {u"jh", u"\u091d"},      {u"j", u"\u091c"},
    {u"\u00f1", u"\u091e"},  {u"\u1e6dh", u"\u0920"}, {u"\u1e6d", u"\u091f"},
    {u"\u1e0dh", u"\u0922"}, {u"\u1e0d", u"\u0921"},  {u"\u1e47", u"\u0923"},
    {u"th", u"\u0925"},      {u"t", u"\u0924"},       {u"dh", u"\u0927"},
    {u"d", u"\u0926"},       {u"n", u"\u0928"},       {u"ph", u"\u092b"},
    {u"p", u"\u092a"},       {u"bh", u"\u092d"},      {u"b", u"\u092c"},
    {u"m", u"\u092e"},       {u"y", u"\u092f"},       {u"r", u"\u0930"},
    {u"l", u"\u0932"},       {u"v", u"\u0935"},       {u"\u015b", u"\u0936"},
    {u"\u1e63", u"\u0937"},  {u"s", u"\u0938"},       {u"h", u"\u0939"},
};

const QList<Pair> initialVowelTable = {
    {u"e", u"\u090f"},      {u"ai", u"\u0910"},     {u"o", u"\u0913"},      {u"au", u"\u0914"},
    {u"a", u"\u0905"},      {u"\u0101", u"\u0906"}, {u"i", u"\u0907"},      {u"\u012b", u"\u0908"},
    {u"u", u"\u0909"},      {u"\u016b", u"\u090a"}, {u"\u1e5b", u"\u090b"}, {u"\u1e5d", u"\u0960"},
    {u"\u1e37", u"\u090c"}, {u"\u1e39", u"\u0961"},
};

const QList<Pair> vowelSignTable = {
    {u"e", u"\u0947"},      {u"ai", u"\u0948"},     {u"o", u"\u094b"},      {u"au", u"\u094c"},
    {u"i", u"\u093f"},      {u"\u0101", u"\u093e"}, {u"\u012b", u"\u0940"}, {u"u", u"\u0941"},
    {u"\u016b", u"\u0942"}, {u"\u1e5b", u"\u0943"}, {u"\u1e5d", u"\u0944"}, {u"\u1e37", u"\u0962"},
    {u"\u1e39", u"\u0963"}, {u"\u1e43", u"\u0902"}, {u"\u1e41", u"\u0902"}, {u"\u1e25", u"\u0903"},
};

// Passes F to K: punctuation, accents, accents after anusvara and visarga,
// U+F141, avagraha, digits.
const QList<Pair> closingRules = {
    {u",", u" \u0964"},
    {u".", u" \u0965"},
    {u"\u030e", u"\u1cda"},
    {u"\u030d", u"\u0951"},
    {u"\u0331", u"\u0952"},
    {u"\u0951\u0902", u"\u0902\u0951"},
    {u"\u0951\u0903", u"\u0903\u0951"},
    {u"\u0952\u0902", u"\u0902\u0952"},
    {u"\u0952\u0903", u"\u0903\u0952"},
    {u"\u1cda\u0902", u"\u0902\u1cda"},
    {u"\u1cda\u0903", u"\u0903\u1cda"},
    {u"\uf141\uf141", u"\u0901"},
    {u"\uf141", u"\ua8f3"},
    {u"\u02bc", u"\u093d"},
    {u"\u2019", u"\u093d"},
    {u"'", u"\u093d"},
    {u"0", u"\u0966"},
    {u"1", u"\u0967"},
    {u"2", u"\u0968"},
    {u"3", u"\u0969"},
    {u"4", u"\u096a"},
    {u"5", u"\u096b"},
    {u"6", u"\u096c"},
    {u"7", u"\u096d"},
    {u"8", u"\u096e"},
    {u"9", u"\u096f"},
};

// One replacement pass of the escaped cascade.
struct Step
{
    QString from;
    QString to;
};

// The cascade written out as its list of passes, in escaped form, in order.
QList<Step> cascade()
{
    QList<Step> steps;
    const QString space = escape(u" ");
    const QString lineFeed = escape(u"\n");
    // Pass A: word-initial vowels, after a space, then after a line feed.
    for (const Pair &r : initialVowelTable) {
        steps.append({space + escape(r.from), space + escape(r.to)});
        steps.append({lineFeed + escape(r.from), lineFeed + escape(r.to)});
    }
    // Pass B: each consonant row calls `followed`, which replaces the
    // consonant followed by each vowel of the list, the vowel staying.
    for (const Pair &c : consonantTable) {
        for (const Pair &v : vowelList)
            steps.append({escape(c.from) + escape(v.from), escape(c.to) + escape(v.from)});
    }
    // Pass C: vowel signs.
    for (const Pair &r : vowelSignTable)
        steps.append({escape(r.from), escape(r.to)});
    // Pass D: consonants without a vowel take the virama.
    for (const Pair &c : consonantTable)
        steps.append({escape(c.from), escape(c.to) + escape(u"\u094d")});
    // Pass E: the inherent vowel.
    steps.append({escape(u"a"), QString()});
    // Passes F to K.
    for (const Pair &r : closingRules)
        steps.append({escape(r.from), escape(r.to)});
    return steps;
}

} // namespace

QString referenceToDevanagari(const QString &text)
{
    static const QList<Step> steps = cascade();
    QString s = escape(u" "_s) + escape(text.toLower());
    for (const Step &step : steps)
        s.replace(step.from, step.to);
    return unescape(s);
}
