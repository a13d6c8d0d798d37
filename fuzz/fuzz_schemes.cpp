// Fuzz target for the scheme conversion and detection: any text, any pair
// of schemes, no crash; and a conversion's output, converted again to its
// own scheme, must come back unchanged. The first byte picks the pair and
// whether numerals, dandas and om are converted, the second how the rest
// becomes text.
#include "fuzz_text.h"
#include "text/scheme_conversion.h"
#include "text/scheme_detection.h"
#include "visible_text.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Letters and marks of every scheme, their neighbours and things that pass
// through, so that short inputs meet the interesting boundaries.
const QStringList &pieces()
{
    static const QStringList list = {
        // Devanagari: consonants, vowels, signs, virama, marks, nukta, others
        u"क"_s,
        u"ख"_s,
        u"र"_s,
        u"ह"_s,
        u"न"_s,
        u"स"_s,
        u"ळ"_s,
        u"अ"_s,
        u"इ"_s,
        u"उ"_s,
        u"ऋ"_s,
        u"ऌ"_s,
        u"ए"_s,
        u"ि"_s,
        u"ा"_s,
        u"ृ"_s,
        u"ॢ"_s,
        u"ै"_s,
        u"्"_s,
        u"ं"_s,
        u"ः"_s,
        u"ँ"_s,
        u"ऽ"_s,
        u"़"_s,
        u"ॅ"_s,
        u"क़"_s,
        u"।"_s,
        u"॥"_s,
        u"१"_s,
        u"ॐ"_s,
        u"॑"_s,
        // IAST, ISO 15919 and capitals
        u"a"_s,
        u"ā"_s,
        u"i"_s,
        u"u"_s,
        u"ṛ"_s,
        u"ṝ"_s,
        u"ḷ"_s,
        u"e"_s,
        u"ai"_s,
        u"au"_s,
        u"ṃ"_s,
        u"ṁ"_s,
        u"ḥ"_s,
        u"ṅ"_s,
        u"ñ"_s,
        u"ṭ"_s,
        u"ṣ"_s,
        u"ś"_s,
        u"Ā"_s,
        u"Ṛ"_s,
        u"Ṁ"_s,
        u"\u0325"_s,
        u"\u0304"_s,
        u"\u0310"_s,
        u"’"_s,
        u"ʼ"_s,
        // ASCII letters and the marks of HK, SLP1, ITRANS and Velthuis
        u"k"_s,
        u"h"_s,
        u"r"_s,
        u"l"_s,
        u"n"_s,
        u"m"_s,
        u"s"_s,
        u"c"_s,
        u"t"_s,
        u"d"_s,
        u"R"_s,
        u"L"_s,
        u"N"_s,
        u"S"_s,
        u"A"_s,
        u"I"_s,
        u"U"_s,
        u"M"_s,
        u"H"_s,
        u"J"_s,
        u"G"_s,
        u"C"_s,
        u"T"_s,
        u"D"_s,
        u"E"_s,
        u"O"_s,
        u"f"_s,
        u"x"_s,
        u"z"_s,
        u"w"_s,
        u"."_s,
        u"~"_s,
        u"\""_s,
        u"^"_s,
        u"'"_s,
        u"_"_s,
        u"|"_s,
        u"1"_s,
        // separators and the rest
        u" "_s,
        u"\n"_s,
        u"\u200c"_s,
        u"\u200d"_s,
        u"梵"_s,
        u"\U0001F600"_s,
        QString(QChar(u'\xd800')),
        u"<b>"_s,
    };
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    const auto schemes = allSchemes();
    const Scheme from = schemes[data[0] % schemes.size()].scheme;
    const Scheme to = schemes[(data[0] / schemes.size()) % schemes.size()].scheme;
    const Signs signs =
        (data[0] / (schemes.size() * schemes.size())) % 2 ? Signs::Converted : Signs::Kept;
    const QString text = fuzzText(data + 1, size - 1, pieces());
    (void)detectScheme(text);
    const QString once = transliterate(text, from, to, signs);
    const QString again = transliterate(once, to, to, signs);
    if (again != once) {
        std::fprintf(stderr,
                     "converting the output again changes it\n%s to %s%s\ninput:  %s\n"
                     "output: %s\nagain:  %s\n",
                     qPrintable(schemeName(from)), qPrintable(schemeName(to)),
                     signs == Signs::Converted ? ", signs converted" : "",
                     qPrintable(visible(text)), qPrintable(visible(once)),
                     qPrintable(visible(again)));
        std::abort();
    }
    return 0;
}
