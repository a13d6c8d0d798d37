// Differential fuzz target: the production toDevanagari must give exactly
// what the literal rule-by-rule cascade gives, and the escaped form must
// round-trip. The first byte picks how the rest becomes text.
#include "fuzz_text.h"
#include "text/transliteration.h"
#include "translit_reference.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Everything the cascade names, capitals, and neighbours it must leave alone.
const QStringList &pieces()
{
    static const QStringList list = [] {
        QStringList l = {
            u"a"_s,       u"ā"_s,      u"i"_s,      u"ī"_s,      u"u"_s,          u"ū"_s,
            u"ṛ"_s,       u"ṝ"_s,      u"ḷ"_s,      u"ḹ"_s,      u"e"_s,          u"o"_s,
            u"ṃ"_s,       u"ṁ"_s,      u"ḥ"_s,      u"k"_s,      u"g"_s,          u"ṅ"_s,
            u"c"_s,       u"j"_s,      u"ñ"_s,      u"ṭ"_s,      u"ḍ"_s,          u"ṇ"_s,
            u"t"_s,       u"d"_s,      u"n"_s,      u"p"_s,      u"b"_s,          u"m"_s,
            u"y"_s,       u"r"_s,      u"l"_s,      u"v"_s,      u"ś"_s,          u"ṣ"_s,
            u"s"_s,       u"h"_s,      u"x"_s,      u"0"_s,      u"9"_s,          u","_s,
            u"."_s,       u"'"_s,      u"-"_s,      u"("_s,      u"|"_s,          u" "_s,
            u"\n"_s,      u"\t"_s,     u"\r"_s,     u"\\"_s,     u"\u030d"_s,     u"\u030e"_s,
            u"\u0331"_s,  u"\uf141"_s, u"\u02bc"_s, u"\u2019"_s, u"\u0902"_s,     u"\u0903"_s,
            u"\u0951"_s,  u"\u0952"_s, u"\u1cda"_s, u"梵"_s,     u"\U0001F600"_s, u"İ"_s,
            u"\\u0061"_s,
        };
        for (const QString &p : QStringList(l))
            if (p.toUpper() != p)
                l << p.toUpper();
        return l;
    }();
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reference makes over 600 passes over the text; every rule looks at
    // a few neighbouring characters only, so long texts find nothing new.
    if (size == 0 || size > 512)
        return 0;
    const QString text = fuzzText(data, size, pieces());
    const QString fast = toDevanagari(text);
    const QString reference = referenceToDevanagari(text);
    if (fast != reference) {
        std::fprintf(stderr,
                     "toDevanagari differs from the cascade\ninput:     %s\n"
                     "cascade:   %s\nproduction: %s\n",
                     qPrintable(toUni(text)), qPrintable(toUni(reference)),
                     qPrintable(toUni(fast)));
        std::abort();
    }
    if (fromUni(toUni(text)) != text) {
        std::fprintf(stderr, "escaped form does not round-trip: %s\n", qPrintable(toUni(text)));
        std::abort();
    }
    return 0;
}
