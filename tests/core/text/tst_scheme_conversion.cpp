// Conversion between the six schemes: the same words in every scheme, the
// input alternates, what passes through, the separations that keep output
// stable, and round trips of the prose corpus through every pair.
#include "iast_prose.h"
#include "text/scheme_conversion.h"
#include "visible_text.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks transliterate() against tables of expected spellings and against properties that must
// hold for running text. Each test is a pair of slots: the one ending in _data fills the rows, and
// the one it is named after fetches and checks them. Several tests also convert a result from its
// scheme to that same scheme and expect no change, which catches output that would be read
// differently from how it was meant. roundTrips() applies this to the whole corpus for every pair
// of schemes, and names() checks the lookup of schemes by name.
Q_DECLARE_METATYPE(Scheme)
Q_DECLARE_METATYPE(Signs)

namespace {

// The order is part of the test data: the lists of sameWordEverywhere_data() hold their spellings
// in these positions.
constexpr Scheme schemes[] = {Scheme::Devanagari, Scheme::Iast,   Scheme::HarvardKyoto,
                              Scheme::Slp1,       Scheme::Itrans, Scheme::Velthuis};

// The corpus as the other schemes read it: IAST has capitals, the others none.
QString corpus()
{
    // Keeps the capitals of the passages; roundTrips() lowers them itself whenever one of its two
    // schemes is not IAST.
    return iastPassages().join(u'\n');
}

// SLP1 spells the danda as a full stop, so a full stop that ends a sentence
// comes back from SLP1 as a danda; the full stops of verse numbers stay.
QString asSlp1ReadsIt(QString iast)
{
    // A full stop stays only with a digit on both sides. `1.12 sītā. 2.3.` becomes `1.12 sītā|
    // 2.3|`: the last stop follows a digit but has none after it, so the second alternative
    // matches. The replacement is a bar because the text is still IAST, where the danda is a bar.
    static const QRegularExpression sentenceStop(u"(?<![0-9])\\.|\\.(?![0-9])"_s);
    return iast.replace(sentenceStop, u"|"_s);
}

} // namespace

class TestSchemeConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One word per row in all six schemes; every scheme converts to every
    // other (and to itself) exactly.
    void sameWordEverywhere_data()
    {
        QTest::addColumn<QStringList>("forms"); // in the order of `schemes`
        // Each list needs six forms, Devanagari first and Velthuis last, because the test indexes
        // it from 0 to 5.
        auto row = [](const char *name, const QStringList &forms) { QTest::newRow(name) << forms; };
        row("rāma", {u"राम"_s, u"rāma"_s, u"rAma"_s, u"rAma"_s, u"rAma"_s, u"raama"_s});
        // ṛ is spelled R, f, RRi and .r in the four ASCII schemes, and R is also SLP1's ṇ, so a
        // letter has no meaning without its scheme.
        row("kṛṣṇa", {u"कृष्ण"_s, u"kṛṣṇa"_s, u"kRSNa"_s, u"kfzRa"_s, u"kRRiShNa"_s, u"k.r.s.na"_s});
        row("saṃskṛtam", {u"संस्कृतम्"_s, u"saṃskṛtam"_s, u"saMskRtam"_s, u"saMskftam"_s,
                          u"saMskRRitam"_s, u"sa.msk.rtam"_s});
        row("jñāna", {u"ज्ञान"_s, u"jñāna"_s, u"jJAna"_s, u"jYAna"_s, u"j~nAna"_s, u"j~naana"_s});
        row("gaṅgā", {u"गङ्गा"_s, u"gaṅgā"_s, u"gaGgA"_s, u"gaNgA"_s, u"ga~NgA"_s, u"ga\"ngaa"_s});
        // ai must be read as one vowel and not as a followed by i; SLP1 has the single letter E
        // for it.
        row("aiśvarya", {u"ऐश्वर्य"_s, u"aiśvarya"_s, u"aizvarya"_s, u"ESvarya"_s, u"aishvarya"_s,
                         u"ai\"svarya"_s});
        row("auṣadha",
            {u"औषध"_s, u"auṣadha"_s, u"auSadha"_s, u"OzaDa"_s, u"auShadha"_s, u"au.sadha"_s});
        row("duḥkha", {u"दुःख"_s, u"duḥkha"_s, u"duHkha"_s, u"duHKa"_s, u"duHkha"_s, u"du.hkha"_s});
        // SLP1 gives aspirates a letter of their own, here Q for ḍh, where the others write two or
        // more characters.
        row("ṭīkā ḍhakkā", {u"टीका ढक्का"_s, u"ṭīkā ḍhakkā"_s, u"TIkA DhakkA"_s, u"wIkA QakkA"_s,
                            u"TIkA DhakkA"_s, u".tiikaa .dhakkaa"_s});
        // The longest spelling has to win: Harvard-Kyoto lR is the vowel ḷ, not the consonant l
        // followed by ṛ.
        row("kḷpta", {u"कॢप्त"_s, u"kḷpta"_s, u"klRpta"_s, u"kxpta"_s, u"kLLipta"_s, u"k.lpta"_s});
        row("pitṝn", {u"पितॄन्"_s, u"pitṝn"_s, u"pitRRn"_s, u"pitFn"_s, u"pitRRIn"_s, u"pit.rrn"_s});
        row("ṛṣi īśa ūrja", {u"ऋषि ईश ऊर्ज"_s, u"ṛṣi īśa ūrja"_s, u"RSi Iza Urja"_s,
                             u"fzi ISa Urja"_s, u"RRiShi Isha Urja"_s, u".r.si ii\"sa uurja"_s});
        // ch is the aspirate छ in Harvard-Kyoto but the plain च in ITRANS, which writes छ as Ch.
        // The same च्छ is therefore cch in one and chCh in the other.
        row("gacchati chāyā", {u"गच्छति छाया"_s, u"gacchati chāyā"_s, u"gacchati chAyA"_s,
                               u"gacCati CAyA"_s, u"gachChati ChAyA"_s, u"gacchati chaayaa"_s});
        // In ITRANS and Velthuis .a is the avagraha alone and brings no vowel; the next letter is
        // the h of ham.
        row("so'ham bhūḥ", {u"सोऽहम् भूः"_s, u"so'ham bhūḥ"_s, u"so'ham bhUH"_s, u"so'ham BUH"_s,
                            u"so.aham bhUH"_s, u"so.aham bhuu.h"_s});
        // IAST writes m with the combining U+0310, two code points that have to be read as one
        // sign.
        row("candrabindu",
            {u"हँस"_s, u"ham\u0310sa"_s, u"ha~sa"_s, u"ha~sa"_s, u"ha.Nsa"_s, u"ha~msa"_s});
        // Devanagari needs a virama on the final consonant, while the romanisations just write no
        // vowel.
        row("no vowel between consonants",
            {u"वाक्"_s, u"vāk"_s, u"vAk"_s, u"vAk"_s, u"vAk"_s, u"vaak"_s});
    }
    void sameWordEverywhere()
    {
        QFETCH(QStringList, forms);
        // Includes from == to, so each row makes 36 conversions and also shows that these
        // spellings are canonical, that is, unchanged within their own scheme. As one row covers
        // so many, the message names the pair that failed.
        for (int from = 0; from < 6; ++from) {
            for (int to = 0; to < 6; ++to) {
                const QString got = transliterate(forms[from], schemes[from], schemes[to]);
                QVERIFY2(got == forms[to], qPrintable(schemeName(schemes[from]) + u" to "_s +
                                                      schemeName(schemes[to]) + u": "_s +
                                                      firstDifference(got, forms[to])));
            }
        }
    }

    // Spellings accepted on input besides the canonical ones.
    void alternates_data()
    {
        QTest::addColumn<Scheme>("from");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("devanagari");
        QTest::addColumn<QString>("canonical"); // the same scheme, normalised
        QTest::newRow("ITRANS aa ii uu")
            << Scheme::Itrans << u"raama giitaa bhuu"_s << u"राम गीता भू"_s << u"rAma gItA bhU"_s;
        QTest::newRow("ITRANS R^i R^I L^i L^I")
            << Scheme::Itrans << u"R^iShi pitR^In kL^ipta L^I"_s << u"ऋषि पितॄन् कॢप्त ॡ"_s
            << u"RRiShi pitRRIn kLLipta LLI"_s;
        // Both .m and .n give the anusvara, so which of the two was typed is lost and M comes out
        // for either.
        QTest::newRow("ITRANS .m .n anusvara")
            << Scheme::Itrans << u"a.m sa.nskRRita"_s << u"अं संस्कृत"_s << u"aM saMskRRita"_s;
        // JN is ñ alone, so JNAna gives ञान and not ज्ञान, which is spelled j~nAna.
        QTest::newRow("ITRANS N^ JN chh shh")
            << Scheme::Itrans << u"gaN^gA JNAna chhAyA shhaT"_s << u"गङ्गा ञान छाया षट्"_s
            << u"ga~NgA ~nAna ChAyA ShaT"_s;
        // The explicit mark survives normalisation: k.h stays k.h, though a final क् coming from
        // Devanagari is written without it, as in vAk.
        QTest::newRow("ITRANS .h explicit virama")
            << Scheme::Itrans << u"k.h"_s << u"क्"_s << u"k.h"_s;
        // Devanagari has no case, so all capitals fold together there, but IAST to IAST has to
        // keep them.
        QTest::newRow("IAST capitals")
            << Scheme::Iast << u"Rāma RĀMA Kṛṣṇa"_s << u"राम राम कृष्ण"_s << u"Rāma RĀMA Kṛṣṇa"_s;
        // The long vowels are a base letter with two combining marks, U+0325 and then U+0304. All
        // three code points must be taken together, or the macron would be left over after a short
        // ṛ.
        QTest::newRow("ISO 15919 ṁ r̥ r̥̄ l̥ l̥̄")
            << Scheme::Iast << u"saṁskr\u0325ta pitr\u0325\u0304n kl\u0325pta l\u0325\u0304"_s
            << u"संस्कृत पितॄन् कॢप्त ॡ"_s << u"saṃskṛta pitṝn kḷpta ḹ"_s;
        // The capital is kept while the spelling changes, R̥ to Ṛ. Ṁ on its own still becomes an
        // anusvara, with no letter before it to carry it.
        QTest::newRow("ISO 15919 capitals")
            << Scheme::Iast << u"R\u0325ṣi Ṁ"_s << u"ऋषि ं"_s << u"Ṛṣi Ṃ"_s;
        // U+2019 and U+02BC are both read as avagraha and come out as the ASCII apostrophe.
        QTest::newRow("IAST avagraha quotes")
            << Scheme::Iast << u"so’ham so\u02bcham"_s << u"सोऽहम् सोऽहम्"_s << u"so'ham so'ham"_s;
    }
    void alternates()
    {
        QFETCH(Scheme, from);
        QFETCH(QString, input);
        QFETCH(QString, devanagari);
        QFETCH(QString, canonical);
        QCOMPARE(transliterate(input, from, Scheme::Devanagari), devanagari);
        QCOMPARE(transliterate(input, from, from), canonical);
        // The normalised spelling must mean the same as the alternate it replaced, so it has to
        // give the same Devanagari.
        QCOMPARE(transliterate(canonical, from, Scheme::Devanagari), devanagari);
    }

    // Numerals, punctuation, om (signs kept, as by default), accents, nukta
    // letters and text of no scheme.
    void passesThrough_data()
    {
        QTest::addColumn<Scheme>("from");
        QTest::addColumn<Scheme>("to");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("Devanagari numerals, danda, om")
            << Scheme::Devanagari << Scheme::Iast << u"ॐ राम । १.१ ॥"_s << u"ॐ rāma । १.१ ॥"_s;
        QTest::newRow("ASCII numerals and bars")
            << Scheme::Iast << Scheme::Devanagari << u"rāma | 1.1 ||"_s << u"राम | 1.1 ||"_s;
        QTest::newRow("SLP1 keeps the full stop")
            << Scheme::Iast << Scheme::Slp1 << u"rāmaḥ. sītā."_s << u"rAmaH. sItA."_s;
        QTest::newRow("Chinese and markup") << Scheme::Devanagari << Scheme::HarvardKyoto
                                            << u"<b>धर्म</b> 法 “x”"_s << u"<b>dharma</b> 法 “x”"_s;
        // ळ is not converted here, and its vowel sign stays with it: ळे comes through whole. The
        // accents stay behind the vowels they follow.
        QTest::newRow("Vedic accents")
            << Scheme::Devanagari << Scheme::Iast << u"अ॒ग्निमी॑ळे"_s << u"a॒gnimī॑ळे"_s;
        // A consonant followed by U+093C counts as one letter with it. Taken alone, the क would
        // become ka and leave the nukta stranded.
        QTest::newRow("nukta letters, composed and not")
            << Scheme::Devanagari << Scheme::Iast << u"\u0958 \u0915\u093c \u095e"_s
            << u"\u0958 \u0915\u093c \u095e"_s;
        // A letter the scheme does not know is no consonant to the converter, so the vowel after
        // it takes its independent form: ओ and not the sign ो.
        QTest::newRow("letters no scheme uses")
            << Scheme::HarvardKyoto << Scheme::Devanagari << u"fox wax"_s << u"fओx wअx"_s;
        // U+1F600 takes two UTF-16 code units, which must come through together. The escape \U
        // takes exactly eight digits, so the a behind it is a letter of the text.
        QTest::newRow("astral characters")
            << Scheme::Iast << Scheme::Devanagari << u"\U0001F600a"_s << u"\U0001F600अ"_s;
        QTest::newRow("empty") << Scheme::Itrans << Scheme::Devanagari << QString() << QString();
    }
    void passesThrough()
    {
        QFETCH(Scheme, from);
        QFETCH(Scheme, to);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(visible(transliterate(input, from, to)), visible(output));
    }

    // Numerals, dandas and om as the established converters write them, and
    // where this converter deliberately keeps another convention.
    void convertsSigns_data()
    {
        QTest::addColumn<Scheme>("from");
        QTest::addColumn<Scheme>("to");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        const auto row = [](const char *name, Scheme from, Scheme to, const QString &input,
                            const QString &output) {
            QTest::newRow(name) << from << to << input << output;
        };
        using enum Scheme;
        // The full stop in १.१ stays a full stop although the numerals around it change, and the
        // leading zero of ०९ is kept.
        row("Devanagari to IAST", Devanagari, Iast, u"ॐ राम । १.१ ॥ ०९"_s,
            u"oṃ rāma | 1.1 || 09"_s);
        row("IAST to Devanagari", Iast, Devanagari, u"rāma | 1.1 || 09"_s, u"राम । १.१ ॥ ०९"_s);
        row("Devanagari to HK", Devanagari, HarvardKyoto, u"ॐ नमः । १ ॥"_s, u"OM namaH | 1 ||"_s);
        row("HK to Devanagari", HarvardKyoto, Devanagari, u"OM namaH | 1 ||"_s, u"ॐ नमः । १ ॥"_s);
        row("Devanagari to SLP1", Devanagari, Slp1, u"ॐ नमः । १ ॥"_s, u"AUM namaH . 1 .."_s);
        row("SLP1 to Devanagari", Slp1, Devanagari, u"AUM namaH . 1 .."_s, u"ॐ नमः । १ ॥"_s);
        row("Devanagari to ITRANS", Devanagari, Itrans, u"ॐ नमः । १ ॥"_s, u"OM namaH | 1 ||"_s);
        // Both spellings are read as ॐ, but only OM is written, as the row before shows, so AUM
        // does not come back as AUM.
        row("ITRANS AUM and OM", Itrans, Devanagari, u"AUM OM namaH | 1 ||"_s, u"ॐ ॐ नमः । १ ॥"_s);
        row("Devanagari to Velthuis", Devanagari, Velthuis, u"ॐ नमः । १ ॥"_s, u"O nama.h | 1 ||"_s);
        row("Velthuis to Devanagari", Velthuis, Devanagari, u"O nama.h | 1 ||"_s, u"ॐ नमः । १ ॥"_s);
        // SLP1 full stops are dandas, so even between two romanisations they turn into bars.
        row("SLP1 danda to the other romanisations", Slp1, HarvardKyoto, u"rAmaH. sItA.."_s,
            u"rAmaH| sItA||"_s);
        row("HK danda to SLP1", HarvardKyoto, Slp1, u"rAmaH | sItA ||"_s, u"rAmaH . sItA .."_s);
        row("Devanagari signs inside romanised text", Iast, HarvardKyoto, u"rāmaḥ । १२ ॥ ॐ"_s,
            u"rAmaH | 12 || OM"_s);
        // Converting a scheme to itself is not a plain copy: Devanagari signs in the text are
        // rewritten as the scheme writes them.
        row("IAST normalises copied signs", Iast, Iast, u"rāmaḥ । १२ ॥"_s, u"rāmaḥ | 12 ||"_s);
        row("all ten digits", Devanagari, Itrans, u"१२३४५६७८९०"_s, u"1234567890"_s);
        // Deliberately kept conventions.
        row("IAST oṃ is two letters", Iast, Devanagari, u"oṃ"_s, u"ओं"_s);
        row("oM is two letters", HarvardKyoto, Devanagari, u"oM"_s, u"ओं"_s);
        row("a full stop is no danda in IAST", Iast, Devanagari, u"rāmaḥ."_s, u"रामः."_s);
        row("nor in ITRANS", Itrans, Devanagari, u"rAmaH."_s, u"रामः."_s);
        // The characters come out unchanged, yet read as SLP1 these stops are dandas. The way back
        // to IAST therefore gives bars, which asSlp1ReadsIt() allows for in roundTrips().
        row("a full stop becomes SLP1's danda", Iast, Slp1, u"rāmaḥ. sītā."_s, u"rAmaH. sItA."_s);
        // The stops in 1.12 and 2.3 have a digit on both sides and stay; the one that ends the
        // text has a digit only before it and becomes a bar.
        row("SLP1 verse numbers keep the full stop", Slp1, Iast, u".. 1.12 .. 2.3."_s,
            u"|| 1.12 || 2.3|"_s);
        // Two signs that would read back as one are kept apart too.
        row("two dandas are not a double danda", Devanagari, Iast, u"।।"_s, u"|\u200c|"_s);
        // Without U+200C the two full stops would read back as ॥.
        row("nor in SLP1", Devanagari, Slp1, u"।।"_s, u".\u200c."_s);
        // Letter by letter आऊं is A, U, M, which SLP1 reads as ॐ; the separation after the A keeps
        // the vowels apart.
        row("SLP1 āūṃ is not om", Devanagari, Slp1, u"आऊं"_s, u"A\u200cUM"_s);
        row("ITRANS āūṃ is not om", Devanagari, Itrans, u"आऊं"_s, u"A\u200cUM"_s);
    }
    void convertsSigns()
    {
        QFETCH(Scheme, from);
        QFETCH(Scheme, to);
        QFETCH(QString, input);
        QFETCH(QString, output);
        const QString got = transliterate(input, from, to, Signs::Converted);
        QCOMPARE(visible(got), visible(output));
        // Read in its own scheme the result must give itself again. This shows that a separation
        // is not dropped on the next pass and that the signs written are the ones the scheme
        // reads.
        QCOMPARE(visible(transliterate(got, to, to, Signs::Converted)), visible(got));
    }

    // Letters that would read back as one letter are kept apart by U+200C.
    void separations_data()
    {
        QTest::addColumn<Scheme>("from");
        QTest::addColumn<Scheme>("to");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // The a that क carries unwritten counts too: कउ is ka and u, which would otherwise read as
        // kau.
        QTest::newRow("a i is not ai")
            << Scheme::Devanagari << Scheme::Iast << u"अइ कउ"_s << u"a\u200ci ka\u200cu"_s;
        QTest::newRow("k h is not kh")
            << Scheme::Devanagari << Scheme::HarvardKyoto << u"क्ह"_s << u"k\u200cha"_s;
        // Needed although ITRANS output writes ā as A, because aa is accepted as ā on input.
        QTest::newRow("ITRANS a a is not aa")
            << Scheme::Devanagari << Scheme::Itrans << u"अअ"_s << u"a\u200ca"_s;
        QTest::newRow("HK R R is not RR")
            << Scheme::Devanagari << Scheme::HarvardKyoto << u"ऋऋ"_s << u"R\u200cR"_s;
        QTest::newRow("s h is not ITRANS sh")
            << Scheme::Devanagari << Scheme::Itrans << u"स्ह"_s << u"s\u200cha"_s;
        // The full stop comes from the text and not from a letter, but .n would read back as an
        // anusvara.
        QTest::newRow("a dot before n is not ITRANS .n")
            << Scheme::Devanagari << Scheme::Itrans << u".न्"_s << u".\u200cn"_s;
        // U+0325 is a foreign mark here, and straight after r it would turn into the vowel r̥.
        QTest::newRow("ring below after r is not r̥")
            << Scheme::Devanagari << Scheme::Iast << u"र्\u0325"_s << u"r\u200c\u0325"_s;
        // ITRANS reads .h as a virama before h can count as a consonant, so the a that follows
        // stands alone and becomes the independent अ.
        QTest::newRow("virama before a vowel")
            << Scheme::Itrans << Scheme::Devanagari << u"k.ha"_s << u"क्\u200cअ"_s;
        QTest::newRow("a foreign vowel after a virama")
            << Scheme::Iast << Scheme::Devanagari << u"kअ"_s << u"क्\u200cअ"_s;
        QTest::newRow("foreign Devanagari, virama before a vowel")
            << Scheme::Slp1 << Scheme::Devanagari << u"क्ऋ"_s << u"क्\u200cऋ"_s;
        // The first U+200C prevents ai and the second prevents ii, so each join is checked on its
        // own.
        QTest::newRow("two separations in a row")
            << Scheme::Devanagari << Scheme::Itrans << u"कii"_s << u"ka\u200ci\u200ci"_s;
        // IAST reads ṁ as ṃ, so a copied ṁ would change on the next pass; writing ṃ at once keeps
        // the output stable.
        QTest::newRow("a foreign ṁ becomes the IAST letter")
            << Scheme::Devanagari << Scheme::Iast << u"कṁ"_s << u"kaṃ"_s;
    }
    void separations()
    {
        QFETCH(Scheme, from);
        QFETCH(Scheme, to);
        QFETCH(QString, input);
        QFETCH(QString, output);
        const QString got = transliterate(input, from, to);
        QCOMPARE(visible(got), visible(output));
        QCOMPARE(visible(transliterate(got, to, to)), visible(got));
    }

    // The corpus, in each scheme, through every other scheme and back, with
    // its numerals, dandas and full stops kept and converted.
    void roundTrips_data()
    {
        QTest::addColumn<Scheme>("a");
        QTest::addColumn<Scheme>("b");
        QTest::addColumn<Signs>("signs");
        // Gives 2 × 6 × 6 = 72 rows, with a == b among them.
        for (const Signs signs : {Signs::Kept, Signs::Converted}) {
            for (const Scheme a : schemes) {
                for (const Scheme b : schemes) {
                    const QString name =
                        schemeName(a) + u" via "_s + schemeName(b) +
                        (signs == Signs::Kept ? u", signs kept"_s : u", signs converted"_s);
                    QTest::newRow(qPrintable(name)) << a << b << signs;
                }
            }
        }
    }
    void roundTrips()
    {
        QFETCH(Scheme, a);
        QFETCH(Scheme, b);
        QFETCH(Signs, signs);
        // Only IAST writes capitals; through any other scheme they are lost.
        QString iast = a == Scheme::Iast && b == Scheme::Iast ? corpus() : corpus().toLower();
        // Done before the first conversion, so the expected text already has the bars that come
        // back. With signs kept, full stops pass through SLP1 unchanged and nothing needs
        // adjusting.
        if (signs == Signs::Converted && (a == Scheme::Slp1 || b == Scheme::Slp1))
            iast = asSlp1ReadsIt(iast);
        // For IAST this step normalises the corpus, which is why the way back is compared with
        // `start` and not with the corpus itself.
        const QString start = transliterate(iast, Scheme::Iast, a, signs);
        // Checks the first step on its own, so that a loss in it is not hidden by two later steps
        // that agree with each other.
        if (a != Scheme::Iast)
            QCOMPARE(transliterate(start, a, Scheme::Iast, signs), iast);
        const QString there = transliterate(start, a, b, signs);
        // What was written in b must be stable when read as b, before it is used for the way back.
        QCOMPARE(transliterate(there, b, b, signs), there);
        const QString back = transliterate(there, b, a, signs);
        QVERIFY2(back == start, qPrintable(firstDifference(back, start)));
    }

    void names_data()
    {
        // The rows mix short and long names, and capitals with lower case. `iso` must stay unknown
        // although IAST input accepts ISO 15919 spellings.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("scheme"); // -1: none
        QTest::newRow("devanagari") << u"devanagari"_s << int(Scheme::Devanagari);
        QTest::newRow("deva") << u"deva"_s << int(Scheme::Devanagari);
        QTest::newRow("IAST") << u"IAST"_s << int(Scheme::Iast);
        QTest::newRow("hk") << u"hk"_s << int(Scheme::HarvardKyoto);
        QTest::newRow("Harvard-Kyoto") << u"Harvard-Kyoto"_s << int(Scheme::HarvardKyoto);
        QTest::newRow("slp1") << u"slp1"_s << int(Scheme::Slp1);
        QTest::newRow("itrans") << u"itrans"_s << int(Scheme::Itrans);
        QTest::newRow("velthuis") << u"Velthuis"_s << int(Scheme::Velthuis);
        QTest::newRow("unknown") << u"iso"_s << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(int, scheme);
        const std::optional<Scheme> got = schemeFromName(name);
        // An int column can hold -1 for an empty optional, so found and unknown names share one
        // comparison.
        QCOMPARE(got ? int(*got) : -1, scheme);
        // The name shown for a scheme has to be accepted as input again. The guard is needed
        // because an empty optional must not be dereferenced.
        if (got)
            QVERIFY(schemeFromName(schemeName(*got)) == got);
    }
};

QTEST_GUILESS_MAIN(TestSchemeConversion)
#include "tst_scheme_conversion.moc"
