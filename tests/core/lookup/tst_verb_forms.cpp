// Verb forms read back to their roots: every class in every tense and mood
// the tables build, both voices, passives, causatives, futures, perfects,
// aorists, participle stems, absolutives, infinitives, prefixes with the
// sandhi of their seam, and input that is no verb at all.
#include "lookup/declension_endings.h"
#include "lookup/verb_forms.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString sourceFile(const QString &path)
{
    QFile file(QStringLiteral(SUVARKIN_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s is missing", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

QStringList labels(const QList<VerbReading> &readings)
{
    QStringList out;
    for (const VerbReading &r : readings)
        out << r.label();
    return out;
}

void addRows(const char *group, const QList<std::pair<const char16_t *, const char16_t *>> &rows)
{
    for (const auto &[word, label] : rows) {
        const QString w = QString::fromUtf16(word);
        QTest::addRow("%s %s", group, qPrintable(w)) << w << QString::fromUtf16(label);
    }
}

} // namespace

class TestVerbForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablesLoad()
    {
        const VerbForms &v = VerbForms::builtIn();
        QVERIFY(v.rootCount() >= 150);
        QVERIFY(v.formCount() > 10000);
        QVERIFY2(v.memoryBytes() < 5 * 1024 * 1024, qPrintable(QString::number(v.memoryBytes())));
    }

    // Every root of the sample Dhātu-pāṭha has its present.
    void everyDhatupathaRootIsKnown()
    {
        const VerbForms &v = VerbForms::builtIn();
        const QString roots = sourceFile(u"data/lookup/verb_roots.tsv"_s);
        static const QRegularExpression heading(u"^== (\\S+)"_s,
                                                QRegularExpression::MultilineOption);
        auto it = heading.globalMatch(sourceFile(u"data/dictionaries/dhatu-patha.txt"_s));
        int count = 0;
        while (it.hasNext()) {
            const QString root = it.next().captured(1);
            QVERIFY2(roots.contains(u"\nroot\t"_s + root + u'\t'), qPrintable(root));
            ++count;
        }
        QVERIFY(count >= 60);
        // The presents the Dhātu-pāṭha itself names read back to their roots.
        static const QRegularExpression present(u"\n== (\\S+)\n[^\n]*?present <i>([^<,]+)"_s);
        auto p = present.globalMatch(sourceFile(u"data/dictionaries/dhatu-patha.txt"_s));
        int presents = 0;
        while (p.hasNext()) {
            const auto m = p.next();
            const QString root = m.captured(1), form = m.captured(2).trimmed();
            const QList<VerbReading> r = v.analyse(form);
            const bool found = std::any_of(r.begin(), r.end(), [&](const VerbReading &x) {
                return x.root == root && x.tense == u"陈"_s && x.person == u"三"_s &&
                       x.number == u"单"_s && x.prefixes.isEmpty();
            });
            QVERIFY2(found, qPrintable(root + u' ' + form + u": "_s + labels(r).join(u"; ")));
            ++presents;
        }
        QVERIFY(presents >= 40);
    }

    // Every form of the Dhātu-pāṭha's own paradigm tables reads back to its
    // root, person and number (a published source checked against the rules).
    void dhatupathaTablesReadBack()
    {
        const VerbForms &v = VerbForms::builtIn();
        static const QRegularExpression entry(u"\n== (\\S+)\n([^\n]*)"_s);
        static const QRegularExpression row(
            u"<tr><td>([123])(?:st|nd|rd)( P\\.| Ā\\.)?</td><td>([^<]+)</td><td>([^<]+)</td><td>([^<]+)</td></tr>"_s);
        const QStringList persons = {u"一"_s, u"二"_s, u"三"_s};
        const QStringList numbers = {u"单"_s, u"双"_s, u"复"_s};
        int checked = 0;
        auto e = entry.globalMatch(sourceFile(u"data/dictionaries/dhatu-patha.txt"_s));
        while (e.hasNext()) {
            const auto m = e.next();
            const QString root = m.captured(1);
            auto r = row.globalMatch(m.captured(2));
            while (r.hasNext()) {
                const auto cells = r.next();
                const QString person = persons.at(cells.captured(1).toInt() - 1);
                const QString voice = cells.captured(2) == u" Ā."_s   ? u"中"_s
                                      : cells.captured(2) == u" P."_s ? u"主"_s
                                                                      : QString();
                for (int n = 0; n < 3; ++n) {
                    const QString form = cells.captured(3 + n);
                    const QList<VerbReading> got = v.analyse(form);
                    const bool found =
                        std::any_of(got.begin(), got.end(), [&](const VerbReading &x) {
                            return x.root == root && x.tense == u"陈"_s && x.person == person &&
                                   x.number == numbers.at(n) && x.voice != u"被"_s &&
                                   (voice.isEmpty() || x.voice == voice) && x.prefixes.isEmpty();
                        });
                    QVERIFY2(found,
                             qPrintable(root + u' ' + form + u": "_s + labels(got).join(u"; "_s)));
                    ++checked;
                }
            }
        }
        QVERIFY(checked >= 100);
    }

    void reading_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("label");
        addRows("class 1", {
                               {u"bhavati", u"bhavati ← bhū 陈 主 三 单"},
                               {u"bhavataḥ", u"bhavataḥ ← bhū 陈 主 三 双"},
                               {u"bhavanti", u"bhavanti ← bhū 陈 主 三 复"},
                               {u"bhavasi", u"bhavasi ← bhū 陈 主 二 单"},
                               {u"bhavāmi", u"bhavāmi ← bhū 陈 主 一 单"},
                               {u"bhavāmaḥ", u"bhavāmaḥ ← bhū 陈 主 一 复"},
                               {u"abhavat", u"abhavat ← bhū 未 主 三 单"},
                               {u"abhavan", u"abhavan ← bhū 未 主 三 复"},
                               {u"abhavam", u"abhavam ← bhū 未 主 一 单"},
                               {u"bhavatu", u"bhavatu ← bhū 命 主 三 单"},
                               {u"bhava", u"bhava ← bhū 命 主 二 单"},
                               {u"bhavāni", u"bhavāni ← bhū 命 主 一 单"},
                               {u"bhavata", u"bhavata ← bhū 命 主 二 复"},
                               {u"bhavet", u"bhavet ← bhū 祈 主 三 单"},
                               {u"bhaveyuḥ", u"bhaveyuḥ ← bhū 祈 主 三 复"},
                               {u"bhaveyam", u"bhaveyam ← bhū 祈 主 一 单"},
                               {u"gacchati", u"gacchati ← gam 陈 主 三 单"},
                               {u"agacchat", u"agacchat ← gam 未 主 三 单"},
                               {u"gacchantu", u"gacchantu ← gam 命 主 三 复"},
                               {u"gacchema", u"gacchema ← gam 祈 主 一 复"},
                               {u"paśyati", u"paśyati ← dṛś 陈 主 三 单"},
                               {u"tiṣṭhati", u"tiṣṭhati ← sthā 陈 主 三 单"},
                               {u"jayati", u"jayati ← ji 陈 主 三 单"},
                               {u"nayati", u"nayati ← nī 陈 主 三 单"},
                               {u"nayate", u"nayate ← nī 陈 中 三 单"},
                               {u"smarati", u"smarati ← smṛ 陈 主 三 单"},
                               {u"bodhati", u"bodhati ← budh 陈 主 三 单"},
                               {u"vartate", u"vartate ← vṛt 陈 中 三 单"},
                               {u"dhyāyati", u"dhyāyati ← dhyai 陈 主 三 单"},
                               {u"labhate", u"labhate ← labh 陈 中 三 单"},
                               {u"labhante", u"labhante ← labh 陈 中 三 复"},
                               {u"labhe", u"labhe ← labh 陈 中 一 单"},
                               {u"labhāmahe", u"labhāmahe ← labh 陈 中 一 复"},
                               {u"alabhata", u"alabhata ← labh 未 中 三 单"},
                               {u"alabhe", u"alabhe ← labh 未 中 一 单"},
                               {u"labhasva", u"labhasva ← labh 命 中 二 单"},
                               {u"labhai", u"labhai ← labh 命 中 一 单"},
                               {u"labheta", u"labheta ← labh 祈 中 三 单"},
                               {u"labheran", u"labheran ← labh 祈 中 三 复"},
                               {u"īkṣate", u"īkṣate ← īkṣ 陈 中 三 单"},
                               {u"aikṣata", u"aikṣata ← īkṣ 未 中 三 单"},
                           });
        addRows("class 4", {
                               {u"nṛtyati", u"nṛtyati ← nṛt 陈 主 三 单"},
                               {u"anṛtyat", u"anṛtyat ← nṛt 未 主 三 单"},
                               {u"manyate", u"manyate ← man 陈 中 三 单"},
                               {u"manyante", u"manyante ← man 陈 中 三 复"},
                               {u"budhyate", u"budhyate ← budh 陈 中 三 单"},
                               {u"dīvyati", u"dīvyati ← div 陈 主 三 单"},
                               {u"jāyate", u"jāyate ← jan 陈 中 三 单"},
                               {u"naśyet", u"naśyet ← naś 祈 主 三 单"},
                           });
        addRows("class 6", {
                               {u"likhati", u"likhati ← likh 陈 主 三 单"},
                               {u"alikhat", u"alikhat ← likh 未 主 三 单"},
                               {u"icchati", u"icchati ← iṣ 陈 主 三 单"},
                               {u"aicchat", u"aicchat ← iṣ 未 主 三 单"},
                               {u"tudati", u"tudati ← tud 陈 主 三 单"},
                               {u"tudate", u"tudate ← tud 陈 中 三 单"},
                               {u"muñcati", u"muñcati ← muc 陈 主 三 单"},
                               {u"pṛcchati", u"pṛcchati ← prach 陈 主 三 单"},
                               {u"mriyate", u"mriyate ← mṛ 陈 中 三 单"},
                           });
        addRows("class 10", {
                                {u"cintayati", u"cintayati ← cint 陈 主 三 单"},
                                {u"acintayat", u"acintayat ← cint 未 主 三 单"},
                                {u"corayati", u"corayati ← cur 陈 主 三 单"},
                                {u"kathayanti", u"kathayanti ← kath 陈 主 三 复"},
                                {u"kathaya", u"kathaya ← kath 命 主 二 单"},
                                {u"mantrayate", u"mantrayate ← mantr 陈 中 三 单"},
                            });
        addRows("class 2", {
                               {u"asti", u"asti ← as 陈 主 三 单"},
                               {u"santi", u"santi ← as 陈 主 三 复"},
                               {u"asmi", u"asmi ← as 陈 主 一 单"},
                               {u"āsīt", u"āsīt ← as 未 主 三 单"},
                               {u"āsan", u"āsan ← as 未 主 三 复"},
                               {u"astu", u"astu ← as 命 主 三 单"},
                               {u"syāt", u"syāt ← as 祈 主 三 单"},
                               {u"eti", u"eti ← i 陈 主 三 单"},
                               {u"itaḥ", u"itaḥ ← i 陈 主 三 双"},
                               {u"yanti", u"yanti ← i 陈 主 三 复"},
                               {u"emi", u"emi ← i 陈 主 一 单"},
                               {u"ait", u"ait ← i 未 主 三 单"},
                               {u"āyan", u"āyan ← i 未 主 三 复"},
                               {u"ihi", u"ihi ← i 命 主 二 单"},
                               {u"ayāni", u"ayāni ← i 命 主 一 单"},
                               {u"yāti", u"yāti ← yā 陈 主 三 单"},
                               {u"yānti", u"yānti ← yā 陈 主 三 复"},
                               {u"vetti", u"vetti ← vid 陈 主 三 单"},
                               {u"vidanti", u"vidanti ← vid 陈 主 三 复"},
                               {u"dveṣṭi", u"dveṣṭi ← dviṣ 陈 主 三 单"},
                               {u"dvekṣi", u"dvekṣi ← dviṣ 陈 主 二 单"},
                               {u"vakti", u"vakti ← vac 陈 主 三 单"},
                               {u"atti", u"atti ← ad 陈 主 三 单"},
                               {u"hanti", u"hanti ← han 陈 主 三 单"},
                               {u"ghnanti", u"ghnanti ← han 陈 主 三 复"},
                               {u"ahan", u"ahan ← han 未 主 三 单"},
                               {u"jahi", u"jahi ← han 命 主 二 单"},
                               {u"bravīti", u"bravīti ← brū 陈 主 三 单"},
                               {u"bruvanti", u"bruvanti ← brū 陈 主 三 复"},
                               {u"brūte", u"brūte ← brū 陈 中 三 单"},
                               {u"abravīt", u"abravīt ← brū 未 主 三 单"},
                               {u"āste", u"āste ← ās 陈 中 三 单"},
                               {u"āsate", u"āsate ← ās 陈 中 三 复"},
                               {u"śete", u"śete ← śī 陈 中 三 单"},
                               {u"śerate", u"śerate ← śī 陈 中 三 复"},
                               {u"roditi", u"roditi ← rud 陈 主 三 单"},
                               {u"rudanti", u"rudanti ← rud 陈 主 三 复"},
                           });
        addRows("class 3", {
                               {u"dadāti", u"dadāti ← dā 陈 主 三 单"},
                               {u"dattaḥ", u"dattaḥ ← dā 陈 主 三 双"},
                               {u"dadati", u"dadati ← dā 陈 主 三 复"},
                               {u"datte", u"datte ← dā 陈 中 三 单"},
                               {u"adadāt", u"adadāt ← dā 未 主 三 单"},
                               {u"adaduḥ", u"adaduḥ ← dā 未 主 三 复"},
                               {u"dehi", u"dehi ← dā 命 主 二 单"},
                               {u"dadyāt", u"dadyāt ← dā 祈 主 三 单"},
                               {u"juhoti", u"juhoti ← hu 陈 主 三 单"},
                               {u"juhvati", u"juhvati ← hu 陈 主 三 复"},
                               {u"bibharti", u"bibharti ← bhṛ 陈 主 三 单"},
                               {u"dadhāti", u"dadhāti ← dhā 陈 主 三 单"},
                               {u"jahāti", u"jahāti ← hā 陈 主 三 单"},
                               {u"bibheti", u"bibheti ← bhī 陈 主 三 单"},
                           });
        addRows("class 5", {
                               {u"śṛṇoti", u"śṛṇoti ← śru 陈 主 三 单"},
                               {u"śṛṇutaḥ", u"śṛṇutaḥ ← śru 陈 主 三 双"},
                               {u"śṛṇvanti", u"śṛṇvanti ← śru 陈 主 三 复"},
                               {u"śṛṇoṣi", u"śṛṇoṣi ← śru 陈 主 二 单"},
                               {u"aśṛṇot", u"aśṛṇot ← śru 未 主 三 单"},
                               {u"aśṛṇavam", u"aśṛṇavam ← śru 未 主 一 单"},
                               {u"śṛṇu", u"śṛṇu ← śru 命 主 二 单"},
                               {u"śṛṇavāni", u"śṛṇavāni ← śru 命 主 一 单"},
                               {u"śṛṇuyāt", u"śṛṇuyāt ← śru 祈 主 三 单"},
                               {u"āpnoti", u"āpnoti ← āp 陈 主 三 单"},
                               {u"āpnuvanti", u"āpnuvanti ← āp 陈 主 三 复"},
                               {u"śaknoti", u"śaknoti ← śak 陈 主 三 单"},
                               {u"sunoti", u"sunoti ← su 陈 主 三 单"},
                               {u"cinoti", u"cinoti ← ci 陈 主 三 单"},
                               {u"cinute", u"cinute ← ci 陈 中 三 单"},
                               {u"vṛṇoti", u"vṛṇoti ← vṛ 陈 主 三 单"},
                           });
        addRows("class 7", {
                               {u"yunakti", u"yunakti ← yuj 陈 主 三 单"},
                               {u"yuṅktaḥ", u"yuṅktaḥ ← yuj 陈 主 三 双"},
                               {u"yuñjanti", u"yuñjanti ← yuj 陈 主 三 复"},
                               {u"yunakṣi", u"yunakṣi ← yuj 陈 主 二 单"},
                               {u"yunajmi", u"yunajmi ← yuj 陈 主 一 单"},
                               {u"yuñjmaḥ", u"yuñjmaḥ ← yuj 陈 主 一 复"},
                               {u"yuṅkte", u"yuṅkte ← yuj 陈 中 三 单"},
                               {u"ayunak", u"ayunak ← yuj 未 主 三 单"},
                               {u"yunaktu", u"yunaktu ← yuj 命 主 三 单"},
                               {u"yuñjyāt", u"yuñjyāt ← yuj 祈 主 三 单"},
                               {u"ruṇaddhi", u"ruṇaddhi ← rudh 陈 主 三 单"},
                               {u"rundhanti", u"rundhanti ← rudh 陈 主 三 复"},
                               {u"aruṇat", u"aruṇat ← rudh 未 主 三 单"},
                               {u"bhinatti", u"bhinatti ← bhid 陈 主 三 单"},
                               {u"bhindanti", u"bhindanti ← bhid 陈 主 三 复"},
                               {u"chinatti", u"chinatti ← chid 陈 主 三 单"},
                               {u"bhunakti", u"bhunakti ← bhuj 陈 主 三 单"},
                           });
        // The imperfect of yuj in both voices, as Whitney's grammar (§692)
        // gives it.
        addRows("class 7 imperfect", {
                                         {u"ayunajam", u"ayunajam ← yuj 未 主 一 单"},
                                         {u"ayuñjva", u"ayuñjva ← yuj 未 主 一 双"},
                                         {u"ayuñjma", u"ayuñjma ← yuj 未 主 一 复"},
                                         {u"ayunak", u"ayunak ← yuj 未 主 二 单"},
                                         {u"ayuṅktam", u"ayuṅktam ← yuj 未 主 二 双"},
                                         {u"ayuṅkta", u"ayuṅkta ← yuj 未 主 二 复"},
                                         {u"ayuṅktām", u"ayuṅktām ← yuj 未 主 三 双"},
                                         {u"ayuñjan", u"ayuñjan ← yuj 未 主 三 复"},
                                         {u"ayuñji", u"ayuñji ← yuj 未 中 一 单"},
                                         {u"ayuñjvahi", u"ayuñjvahi ← yuj 未 中 一 双"},
                                         {u"ayuñjmahi", u"ayuñjmahi ← yuj 未 中 一 复"},
                                         {u"ayuṅkthāḥ", u"ayuṅkthāḥ ← yuj 未 中 二 单"},
                                         {u"ayuñjāthām", u"ayuñjāthām ← yuj 未 中 二 双"},
                                         {u"ayuṅgdhvam", u"ayuṅgdhvam ← yuj 未 中 二 复"},
                                         {u"ayuñjātām", u"ayuñjātām ← yuj 未 中 三 双"},
                                         {u"ayuñjata", u"ayuñjata ← yuj 未 中 三 复"},
                                         {u"yuṅgdhi", u"yuṅgdhi ← yuj 命 主 二 单"},
                                         {u"yunajāni", u"yunajāni ← yuj 命 主 一 单"},
                                     });
        addRows("class 8", {
                               {u"karoti", u"karoti ← kṛ 陈 主 三 单"},
                               {u"kurutaḥ", u"kurutaḥ ← kṛ 陈 主 三 双"},
                               {u"kurvanti", u"kurvanti ← kṛ 陈 主 三 复"},
                               {u"karoṣi", u"karoṣi ← kṛ 陈 主 二 单"},
                               {u"karomi", u"karomi ← kṛ 陈 主 一 单"},
                               {u"kurmaḥ", u"kurmaḥ ← kṛ 陈 主 一 复"},
                               {u"kurute", u"kurute ← kṛ 陈 中 三 单"},
                               {u"kurvāte", u"kurvāte ← kṛ 陈 中 三 双"},
                               {u"kurvate", u"kurvate ← kṛ 陈 中 三 复"},
                               {u"kurve", u"kurve ← kṛ 陈 中 一 单"},
                               {u"akarot", u"akarot ← kṛ 未 主 三 单"},
                               {u"akurvan", u"akurvan ← kṛ 未 主 三 复"},
                               {u"akaravam", u"akaravam ← kṛ 未 主 一 单"},
                               {u"akuruta", u"akuruta ← kṛ 未 中 三 单"},
                               {u"karotu", u"karotu ← kṛ 命 主 三 单"},
                               {u"kuru", u"kuru ← kṛ 命 主 二 单"},
                               {u"karavāṇi", u"karavāṇi ← kṛ 命 主 一 单"},
                               {u"kuruṣva", u"kuruṣva ← kṛ 命 中 二 单"},
                               {u"kuryāt", u"kuryāt ← kṛ 祈 主 三 单"},
                               {u"kurvīta", u"kurvīta ← kṛ 祈 中 三 单"},
                               {u"tanoti", u"tanoti ← tan 陈 主 三 单"},
                               {u"manute", u"manute ← man 陈 中 三 单"},
                           });
        addRows("class 9", {
                               {u"jānāti", u"jānāti ← jñā 陈 主 三 单"},
                               {u"jānītaḥ", u"jānītaḥ ← jñā 陈 主 三 双"},
                               {u"jānanti", u"jānanti ← jñā 陈 主 三 复"},
                               {u"jānīte", u"jānīte ← jñā 陈 中 三 单"},
                               {u"ajānāt", u"ajānāt ← jñā 未 主 三 单"},
                               {u"jānīhi", u"jānīhi ← jñā 命 主 二 单"},
                               {u"jānīyāt", u"jānīyāt ← jñā 祈 主 三 单"},
                               {u"krīṇāti", u"krīṇāti ← krī 陈 主 三 单"},
                               {u"gṛhṇāti", u"gṛhṇāti ← grah 陈 主 三 单"},
                               {u"gṛhṇanti", u"gṛhṇanti ← grah 陈 主 三 复"},
                               {u"gṛhāṇa", u"gṛhāṇa ← grah 命 主 二 单"},
                               {u"badhnāti", u"badhnāti ← bandh 陈 主 三 单"},
                               {u"aśnāti", u"aśnāti ← aś 陈 主 三 单"},
                           });
        addRows("moods", {
                             {u"nṛtyatu", u"nṛtyatu ← nṛt 命 主 三 单"},
                             {u"manyasva", u"manyasva ← man 命 中 二 单"},
                             {u"manyeta", u"manyeta ← man 祈 中 三 单"},
                             {u"likhet", u"likhet ← likh 祈 主 三 单"},
                             {u"tudeta", u"tudeta ← tud 祈 中 三 单"},
                             {u"cintayet", u"cintayet ← cint 祈 主 三 单"},
                             {u"vettu", u"vettu ← vid 命 主 三 单"},
                             {u"vidyāt", u"vidyāt ← vid 祈 主 三 单"},
                             {u"avet", u"avet ← vid 未 主 三 单"},
                             {u"dadātu", u"dadātu ← dā 命 主 三 单"},
                             {u"dattām", u"dattām ← dā 命 中 三 单"},
                             {u"adatta", u"adatta ← dā 未 中 三 单"},
                             {u"dadīta", u"dadīta ← dā 祈 中 三 单"},
                             {u"ajuhot", u"ajuhot ← hu 未 主 三 单"},
                             {u"juhudhi", u"juhudhi ← hu 命 主 二 单"},
                             {u"juhuyāt", u"juhuyāt ← hu 祈 主 三 单"},
                             {u"abibhaḥ", u"abibhaḥ ← bhṛ 未 主 三 单"},
                             {u"cinvīta", u"cinvīta ← ci 祈 中 三 单"},
                             {u"acinuta", u"acinuta ← ci 未 中 三 单"},
                             {u"cinutām", u"cinutām ← ci 命 中 三 单"},
                             {u"āpnuhi", u"āpnuhi ← āp 命 主 二 单"},
                             {u"āpnuyāt", u"āpnuyāt ← āp 祈 主 三 单"},
                             {u"ayuṅkta", u"ayuṅkta ← yuj 未 中 三 单"},
                             {u"yuñjīta", u"yuñjīta ← yuj 祈 中 三 单"},
                             {u"yuṅkṣva", u"yuṅkṣva ← yuj 命 中 二 单"},
                             {u"kurudhvam", u"kurudhvam ← kṛ 命 中 二 复"},
                             {u"jānātu", u"jānātu ← jñā 命 主 三 单"},
                             {u"jānīta", u"jānīta ← jñā 祈 中 三 单"},
                             {u"ajānan", u"ajānan ← jñā 未 主 三 复"},
                             {u"krīṇīyāt", u"krīṇīyāt ← krī 祈 主 三 单"},
                         });
        addRows("passive", {
                               {u"kriyate", u"kriyate ← kṛ 陈 被 三 单"},
                               {u"kriyante", u"kriyante ← kṛ 陈 被 三 复"},
                               {u"akriyata", u"akriyata ← kṛ 未 被 三 单"},
                               {u"kriyatām", u"kriyatām ← kṛ 命 被 三 单"},
                               {u"kriyeta", u"kriyeta ← kṛ 祈 被 三 单"},
                               {u"ucyate", u"ucyate ← vac 陈 被 三 单"},
                               {u"dṛśyate", u"dṛśyate ← dṛś 陈 被 三 单"},
                               {u"gamyate", u"gamyate ← gam 陈 被 三 单"},
                               {u"bhūyate", u"bhūyate ← bhū 陈 被 三 单"},
                               {u"dīyate", u"dīyate ← dā 陈 被 三 单"},
                               {u"sthīyate", u"sthīyate ← sthā 陈 被 三 单"},
                               {u"jñāyate", u"jñāyate ← jñā 陈 被 三 单"},
                               {u"śrūyate", u"śrūyate ← śru 陈 被 三 单"},
                               {u"nīyate", u"nīyate ← nī 陈 被 三 单"},
                               {u"jīyate", u"jīyate ← ji 陈 被 三 单"},
                               {u"smaryate", u"smaryate ← smṛ 陈 被 三 单"},
                               {u"gṛhyate", u"gṛhyate ← grah 陈 被 三 单"},
                               {u"ijyate", u"ijyate ← yaj 陈 被 三 单"},
                               {u"cintyate", u"cintyate ← cint 陈 被 三 单"},
                               {u"hanyate", u"hanyate ← han 陈 被 三 单"},
                               {u"manyate", u"manyate ← man 陈 被 三 单"},
                               {u"budhyate", u"budhyate ← budh 陈 被 三 单"},
                           });
        addRows("future", {
                              {u"gamiṣyati", u"gamiṣyati ← gam 将 主 三 单"},
                              {u"gamiṣyanti", u"gamiṣyanti ← gam 将 主 三 复"},
                              {u"kariṣyati", u"kariṣyati ← kṛ 将 主 三 单"},
                              {u"kariṣyate", u"kariṣyate ← kṛ 将 中 三 单"},
                              {u"drakṣyati", u"drakṣyati ← dṛś 将 主 三 单"},
                              {u"bhaviṣyati", u"bhaviṣyati ← bhū 将 主 三 单"},
                              {u"bhaviṣyāmi", u"bhaviṣyāmi ← bhū 将 主 一 单"},
                              {u"dāsyati", u"dāsyati ← dā 将 主 三 单"},
                              {u"sthāsyati", u"sthāsyati ← sthā 将 主 三 单"},
                              {u"neṣyati", u"neṣyati ← nī 将 主 三 单"},
                              {u"jeṣyati", u"jeṣyati ← ji 将 主 三 单"},
                              {u"śroṣyati", u"śroṣyati ← śru 将 主 三 单"},
                              {u"vakṣyati", u"vakṣyati ← vac 将 主 三 单"},
                              {u"patiṣyati", u"patiṣyati ← pat 将 主 三 单"},
                              {u"bodhiṣyati", u"bodhiṣyati ← budh 将 主 三 单"},
                              {u"lapsyate", u"lapsyate ← labh 将 中 三 单"},
                              {u"cintayiṣyati", u"cintayiṣyati ← cint 将 主 三 单"},
                          });
        addRows("perfect", {
                               {u"uvāca", u"uvāca ← vac 完 主 三 单"},
                               {u"ūcuḥ", u"ūcuḥ ← vac 完 主 三 复"},
                               {u"jagāma", u"jagāma ← gam 完 主 三 单"},
                               {u"jagmuḥ", u"jagmuḥ ← gam 完 主 三 复"},
                               {u"jagmatuḥ", u"jagmatuḥ ← gam 完 主 三 双"},
                               {u"babhūva", u"babhūva ← bhū 完 主 三 单"},
                               {u"babhūvuḥ", u"babhūvuḥ ← bhū 完 主 三 复"},
                               {u"cakāra", u"cakāra ← kṛ 完 主 三 单"},
                               {u"cakruḥ", u"cakruḥ ← kṛ 完 主 三 复"},
                               {u"cakre", u"cakre ← kṛ 完 中 三 单"},
                               {u"dadau", u"dadau ← dā 完 主 三 单"},
                               {u"daduḥ", u"daduḥ ← dā 完 主 三 复"},
                               {u"tasthau", u"tasthau ← sthā 完 主 三 单"},
                               {u"tasthuḥ", u"tasthuḥ ← sthā 完 主 三 复"},
                               {u"dadarśa", u"dadarśa ← dṛś 完 主 三 单"},
                               {u"lebhe", u"lebhe ← labh 完 中 三 单"},
                               {u"mene", u"mene ← man 完 中 三 单"},
                               {u"āha", u"āha ← brū 完 主 三 单"},
                               {u"āhuḥ", u"āhuḥ ← brū 完 主 三 复"},
                               {u"āsa", u"āsa ← as 完 主 三 单"},
                               {u"papāta", u"papāta ← pat 完 主 三 单"},
                               {u"uvāsa", u"uvāsa ← vas 完 主 三 单"},
                               {u"viveśa", u"viveśa ← viś 完 主 三 单"},
                               {u"dehuḥ", u"dehuḥ ← dah 完 主 三 复"},
                               {u"yayau", u"yayau ← yā 完 主 三 单"},
                               {u"jaguḥ", u"jaguḥ ← gai 完 主 三 复"},
                               {u"reme", u"reme ← ram 完 中 三 单"},
                               {u"pede", u"pede ← pad 完 中 三 单"},
                               {u"śuśrāva", u"śuśrāva ← śru 完 主 三 单"},
                               {u"nināya", u"nināya ← nī 完 主 三 单"},
                           });
        addRows("causative", {
                                 {u"bodhayati", u"bodhayati ← budh 致使 陈 主 三 单"},
                                 {u"kārayati", u"kārayati ← kṛ 致使 陈 主 三 单"},
                                 {u"kārayate", u"kārayate ← kṛ 致使 陈 中 三 单"},
                                 {u"akārayat", u"akārayat ← kṛ 致使 未 主 三 单"},
                                 {u"kāraya", u"kāraya ← kṛ 致使 命 主 二 单"},
                                 {u"kārayet", u"kārayet ← kṛ 致使 祈 主 三 单"},
                                 {u"kāryate", u"kāryate ← kṛ 致使 陈 被 三 单"},
                                 {u"kārayiṣyati", u"kārayiṣyati ← kṛ 致使 将 主 三 单"},
                                 {u"gamayati", u"gamayati ← gam 致使 陈 主 三 单"},
                                 {u"sthāpayati", u"sthāpayati ← sthā 致使 陈 主 三 单"},
                                 {u"darśayati", u"darśayati ← dṛś 致使 陈 主 三 单"},
                                 {u"bhāvayati", u"bhāvayati ← bhū 致使 陈 主 三 单"},
                                 {u"pātayati", u"pātayati ← pat 致使 陈 主 三 单"},
                                 {u"śrāvayati", u"śrāvayati ← śru 致使 陈 主 三 单"},
                                 {u"nāyayati", u"nāyayati ← nī 致使 陈 主 三 单"},
                                 {u"jñāpayati", u"jñāpayati ← jñā 致使 陈 主 三 单"},
                                 {u"vedayati", u"vedayati ← vid 致使 陈 主 三 单"},
                                 {u"ghātayati", u"ghātayati ← han 致使 陈 主 三 单"},
                             });
        addRows("aorist", {
                              {u"abhūt", u"abhūt ← bhū 不定过 主 三 单"},
                              {u"abhūvan", u"abhūvan ← bhū 不定过 主 三 复"},
                              {u"agamat", u"agamat ← gam 不定过 主 三 单"},
                              {u"agaman", u"agaman ← gam 不定过 主 三 复"},
                              {u"avocat", u"avocat ← vac 不定过 主 三 单"},
                              {u"akārṣīt", u"akārṣīt ← kṛ 不定过 主 三 单"},
                              {u"akārṣuḥ", u"akārṣuḥ ← kṛ 不定过 主 三 复"},
                              {u"adāt", u"adāt ← dā 不定过 主 三 单"},
                              {u"aduḥ", u"aduḥ ← dā 不定过 主 三 复"},
                              {u"asthāt", u"asthāt ← sthā 不定过 主 三 单"},
                              {u"abodhīt", u"abodhīt ← budh 不定过 主 三 单"},
                              {u"abodhiṣuḥ", u"abodhiṣuḥ ← budh 不定过 主 三 复"},
                              {u"adarśat", u"adarśat ← dṛś 不定过 主 三 单"},
                              {u"apaptat", u"apaptat ← pat 不定过 主 三 单"},
                              {u"anaiṣīt", u"anaiṣīt ← nī 不定过 主 三 单"},
                              {u"agāt", u"agāt ← i 不定过 主 三 单"},
                              {u"aguḥ", u"aguḥ ← i 不定过 主 三 复"},
                              {u"avādīt", u"avādīt ← vad 不定过 主 三 单"},
                              {u"atyākṣīt", u"atyākṣīt ← tyaj 不定过 主 三 单"},
                              {u"amucat", u"amucat ← muc 不定过 主 三 单"},
                              {u"āpat", u"āpat ← āp 不定过 主 三 单"},
                              {u"ajñāsīt", u"ajñāsīt ← jñā 不定过 主 三 单"},
                          });
        addRows("absolutive", {
                                  {u"gatvā", u"gatvā ← gam 独立式"},
                                  {u"kṛtvā", u"kṛtvā ← kṛ 独立式"},
                                  {u"dṛṣṭvā", u"dṛṣṭvā ← dṛś 独立式"},
                                  {u"bhūtvā", u"bhūtvā ← bhū 独立式"},
                                  {u"uktvā", u"uktvā ← vac 独立式"},
                                  {u"sthitvā", u"sthitvā ← sthā 独立式"},
                                  {u"dattvā", u"dattvā ← dā 独立式"},
                                  {u"labdhvā", u"labdhvā ← labh 独立式"},
                                  {u"patitvā", u"patitvā ← pat 独立式"},
                                  {u"cintayitvā", u"cintayitvā ← cint 独立式"},
                                  {u"kārayitvā", u"kārayitvā ← kṛ 致使 独立式"},
                                  {u"āgamya", u"āgamya ← ā-gam 独立式"},
                                  {u"āgatya", u"āgatya ← ā-gam 独立式"},
                                  {u"saṃgamya", u"saṃgamya ← sam-gam 独立式"},
                                  {u"prakṛtya", u"prakṛtya ← pra-kṛ 独立式"},
                                  {u"upetya", u"upetya ← upa-i 独立式"},
                                  {u"ādāya", u"ādāya ← ā-dā 独立式"},
                                  {u"utthāya", u"utthāya ← ud-sthā 独立式"},
                                  {u"prāpya", u"prāpya ← pra-āp 独立式"},
                                  {u"vicintya", u"vicintya ← vi-cint 独立式"},
                                  {u"anubhūya", u"anubhūya ← anu-bhū 独立式"},
                                  {u"pranamya", u"pranamya ← pra-nam 独立式"},
                                  {u"praṇamya", u"praṇamya ← pra-nam 独立式"},
                              });
        addRows("infinitive", {
                                  {u"gantum", u"gantum ← gam 不定式"},
                                  {u"kartum", u"kartum ← kṛ 不定式"},
                                  {u"draṣṭum", u"draṣṭum ← dṛś 不定式"},
                                  {u"bhavitum", u"bhavitum ← bhū 不定式"},
                                  {u"sthātum", u"sthātum ← sthā 不定式"},
                                  {u"vaktum", u"vaktum ← vac 不定式"},
                                  {u"dātum", u"dātum ← dā 不定式"},
                                  {u"jñātum", u"jñātum ← jñā 不定式"},
                                  {u"śrotum", u"śrotum ← śru 不定式"},
                                  {u"netum", u"netum ← nī 不定式"},
                                  {u"patitum", u"patitum ← pat 不定式"},
                                  {u"cintayitum", u"cintayitum ← cint 不定式"},
                                  {u"āgantum", u"āgantum ← ā-gam 不定式"},
                              });
        addRows("prefix", {
                              {u"āgacchati", u"āgacchati ← ā-gam 陈 主 三 单"},
                              {u"āgacchat", u"āgacchat ← ā-gam 未 主 三 单"},
                              {u"upeti", u"upeti ← upa-i 陈 主 三 单"},
                              {u"upaiti", u"upaiti ← upa-i 陈 主 三 单"},
                              {u"ehi", u"ehi ← ā-i 命 主 二 单"},
                              {u"udeti", u"udeti ← ud-i 陈 主 三 单"},
                              {u"udgacchati", u"udgacchati ← ud-gam 陈 主 三 单"},
                              {u"uttiṣṭhati", u"uttiṣṭhati ← ud-sthā 陈 主 三 单"},
                              {u"uddharati", u"uddharati ← ud-hṛ 陈 主 三 单"},
                              {u"saṃgacchati", u"saṃgacchati ← sam-gam 陈 主 三 单"},
                              {u"saṁgacchati", u"saṃgacchati ← sam-gam 陈 主 三 单"},
                              {u"saṅgacchati", u"saṅgacchati ← sam-gam 陈 主 三 单"},
                              {u"samāgacchati", u"samāgacchati ← sam-ā-gam 陈 主 三 单"},
                              {u"samagacchat", u"samagacchat ← sam-gam 未 主 三 单"},
                              {u"vyavaharati", u"vyavaharati ← vi-ava-hṛ 陈 主 三 单"},
                              {u"pratyagacchat", u"pratyagacchat ← prati-gam 未 主 三 单"},
                              {u"pratyāgacchati", u"pratyāgacchati ← prati-ā-gam 陈 主 三 单"},
                              {u"abhyagacchat", u"abhyagacchat ← abhi-gam 未 主 三 单"},
                              {u"anvagacchat", u"anvagacchat ← anu-gam 未 主 三 单"},
                              {u"upāgacchat", u"upāgacchat ← upa-gam 未 主 三 单"},
                              {u"upāgacchat", u"upāgacchat ← upa-ā-gam 未 主 三 单"},
                              {u"nirgacchati", u"nirgacchati ← nis-gam 陈 主 三 单"},
                              {u"niṣkrāmati", u"niṣkrāmati ← nis-kram 陈 主 三 单"},
                              {u"duṣkaroti", u"duṣkaroti ← dus-kṛ 陈 主 三 单"},
                              {u"praṇamati", u"praṇamati ← pra-nam 陈 主 三 单"},
                              {u"pariṇayati", u"pariṇayati ← pari-nī 陈 主 三 单"},
                              {u"niṣīdati", u"niṣīdati ← ni-sad 陈 主 三 单"},
                              {u"anubhavati", u"anubhavati ← anu-bhū 陈 主 三 单"},
                              {u"prāpnoti", u"prāpnoti ← pra-āp 陈 主 三 单"},
                              {u"adhigacchati", u"adhigacchati ← adhi-gam 陈 主 三 单"},
                              {u"avagacchati", u"avagacchati ← ava-gam 陈 主 三 单"},
                              {u"apagacchati", u"apagacchati ← apa-gam 陈 主 三 单"},
                              {u"atikrāmati", u"atikrāmati ← ati-kram 陈 主 三 单"},
                              {u"vijānāti", u"vijānāti ← vi-jñā 陈 主 三 单"},
                              {u"parityajati", u"parityajati ← pari-tyaj 陈 主 三 单"},
                              {u"apyeti", u"apyeti ← api-i 陈 主 三 单"},
                              {u"nyavasat", u"nyavasat ← ni-vas 未 主 三 单"},
                              {u"pratyaikṣata", u"pratyaikṣata ← prati-īkṣ 未 中 三 单"},
                              {u"samīkṣate", u"samīkṣate ← sam-īkṣ 陈 中 三 单"},
                              {u"prekṣate", u"prekṣate ← pra-īkṣ 陈 中 三 单"},
                              {u"ucchvasiti", u"ucchvasiti ← ud-śvas 陈 主 三 单"},
                              {u"unnayati", u"unnayati ← ud-nī 陈 主 三 单"},
                              {u"sambhavati", u"sambhavati ← sam-bhū 陈 主 三 单"},
                              {u"santiṣṭhati", u"santiṣṭhati ← sam-sthā 陈 主 三 单"},
                              {u"āgamiṣyati", u"āgamiṣyati ← ā-gam 将 主 三 单"},
                              {u"upadiśati", u"upadiśati ← upa-diś 陈 主 三 单"},
                              {u"utpadyate", u"utpadyate ← ud-pad 陈 中 三 单"},
                              {u"avāpnoti", u"avāpnoti ← ava-āp 陈 主 三 单"},
                              {u"vidhīyate", u"vidhīyate ← vi-dhā 陈 被 三 单"},
                              {u"viṣīdati", u"viṣīdati ← vi-sad 陈 主 三 单"},
                              {u"nirīkṣate", u"nirīkṣate ← nis-īkṣ 陈 中 三 单"},
                              {u"pratyuvāca", u"pratyuvāca ← prati-vac 完 主 三 单"},
                              {u"anuśāsti", u"anuśāsti ← anu-śās 陈 主 三 单"},
                              {u"niścitya", u"niścitya ← nis-ci 独立式"},
                              {u"samutthāya", u"samutthāya ← sam-ud-sthā 独立式"},
                              {u"avatīrya", u"avatīrya ← ava-tṝ 独立式"},
                          });
        addRows("final sandhi", {
                                    {u"gacchato", u"gacchato ← gam 陈 主 三 双"},
                                    {u"agacchaṃ", u"agacchaṃ ← gam 未 主 一 单"},
                                    {u"bhaver", u"bhaver ← bhū 祈 主 二 单"},
                                    {u"Gacchati", u"gacchati ← gam 陈 主 三 单"},
                                    {u"a\u0304gacchati", u"āgacchati ← ā-gam 陈 主 三 单"},
                                    {u" gacchati ", u"gacchati ← gam 陈 主 三 单"},
                                });
    }

    void reading()
    {
        QFETCH(QString, word);
        QFETCH(QString, label);
        const QStringList got = labels(VerbForms::builtIn().analyse(word));
        QVERIFY2(got.contains(label), qPrintable(got.join(u"; "_s)));
    }

    // Readings the sandhi, the root's voice or its prefixes forbid.
    void noUnsoundReading_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("label");
        addRows("parasmaipada root", {
                                         {u"bhavate", u"bhavate ← bhū 陈 中 三 单"},
                                         {u"gacchate", u"gacchate ← gam 陈 中 三 单"},
                                         {u"abhavata", u"abhavata ← bhū 未 中 三 单"},
                                     });
        addRows("ātmanepada root", {
                                       {u"labhati", u"labhati ← labh 陈 主 三 单"},
                                       {u"manyati", u"manyati ← man 陈 主 三 单"},
                                   });
        addRows("absolutive", {
                                  {u"gamya", u"gamya ← gam 独立式"},
                                  {u"kṛtya", u"kṛtya ← kṛ 独立式"},
                                  {u"āgatvā", u"āgatvā ← ā-gam 独立式"},
                              });
        addRows("hiatus", {
                              {u"praagacchat", u"praagacchat ← pra-gam 未 主 三 单"},
                              {u"viagacchat", u"viagacchat ← vi-gam 未 主 三 单"},
                              {u"utgacchati", u"utgacchati ← ud-gam 陈 主 三 单"},
                          });
    }

    void noUnsoundReading()
    {
        QFETCH(QString, word);
        QFETCH(QString, label);
        const QStringList got = labels(VerbForms::builtIn().analyse(word));
        QVERIFY2(!got.contains(label), qPrintable(got.join(u"; "_s)));
    }

    // A form of two meanings gets both.
    void ambiguousFormsGetEveryReading_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("present or passive")
            << u"manyate"_s
            << QStringList{u"manyate ← man 陈 中 三 单"_s, u"manyate ← man 陈 被 三 单"_s};
        QTest::newRow("two persons")
            << u"jagāma"_s
            << QStringList{u"jagāma ← gam 完 主 三 单"_s, u"jagāma ← gam 完 主 一 单"_s};
        QTest::newRow("two classes")
            << u"budhyate"_s
            << QStringList{u"budhyate ← budh 陈 中 三 单"_s, u"budhyate ← budh 陈 被 三 单"_s};
        QTest::newRow("prefix or augment") << u"upāgacchat"_s
                                           << QStringList{u"upāgacchat ← upa-gam 未 主 三 单"_s,
                                                          u"upāgacchat ← upa-ā-gam 未 主 三 单"_s};
    }

    void ambiguousFormsGetEveryReading()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, expected);
        const QStringList got = labels(VerbForms::builtIn().analyse(word));
        for (const QString &e : expected)
            QVERIFY2(got.contains(e), qPrintable(got.join(u"; "_s)));
        QCOMPARE(QSet<QString>(got.begin(), got.end()).size(), got.size());
    }

    void readingFields()
    {
        const QList<VerbReading> r = VerbForms::builtIn().analyse(u"samāgacchati"_s);
        QCOMPARE(r.size(), 1);
        const VerbReading &v = r.constFirst();
        QCOMPARE(v.kind, VerbReading::Kind::Finite);
        QCOMPARE(v.form, u"samāgacchati"_s);
        QCOMPARE(v.root, u"gam"_s);
        QCOMPARE(v.prefixes, (QStringList{u"sam"_s, u"ā"_s}));
        QCOMPARE(v.rootWithPrefixes(), u"sam-ā-gam"_s);
        QCOMPARE(v.prefixedRoot(), u"samāgam"_s);
        QCOMPARE(v.verbClass, 1);
        QCOMPARE(v.partOfSpeech(), u"第一类动词"_s);
        QCOMPARE(v.cardTense(), u"陈"_s);

        const QList<VerbReading> c = VerbForms::builtIn().analyse(u"kārayati"_s);
        QCOMPARE(c.size(), 1);
        QVERIFY(c.constFirst().causative);
        QCOMPARE(c.constFirst().verbClass, 10);
        QCOMPARE(c.constFirst().partOfSpeech(), u"第十类动词"_s);
        QCOMPARE(c.constFirst().cardTense(), u"致使"_s);

        const QList<VerbReading> a = VerbForms::builtIn().analyse(u"gatvā"_s);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.constFirst().partOfSpeech(), u"独"_s);
        QVERIFY(a.constFirst().tense.isEmpty());
        QVERIFY(a.constFirst().person.isEmpty());
        QCOMPARE(VerbForms::builtIn().analyse(u"gantum"_s).constFirst().partOfSpeech(),
                 u"不定式"_s);
    }

    // The compound verb as dictionaries write it, for looking it up.
    void prefixedRoot_data()
    {
        QTest::addColumn<QString>("prefixes");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("expected");
        const QList<std::tuple<const char16_t *, const char16_t *, const char16_t *>> rows = {
            {u"", u"gam", u"gam"},       {u"ā", u"gam", u"āgam"},
            {u"sam", u"gam", u"saṃgam"}, {u"sam,ā", u"gam", u"samāgam"},
            {u"upa", u"i", u"upe"},      {u"ā", u"i", u"e"},
            {u"prati", u"i", u"pratī"},  {u"abhi", u"as", u"abhyas"},
            {u"anu", u"iṣ", u"anviṣ"},   {u"pra", u"āp", u"prāp"},
            {u"vi", u"ava", u"vyava"},   {u"vi,ava", u"hṛ", u"vyavahṛ"},
            {u"ud", u"sthā", u"utthā"},  {u"ud", u"gam", u"udgam"},
            {u"ud", u"pad", u"utpad"},   {u"ud", u"hṛ", u"uddhṛ"},
            {u"ud", u"nī", u"unnī"},     {u"ud", u"car", u"uccar"},
            {u"pra", u"nam", u"praṇam"}, {u"pari", u"nī", u"pariṇī"},
            {u"ni", u"sad", u"niṣad"},   {u"anu", u"sthā", u"anuṣṭhā"},
            {u"nis", u"gam", u"nirgam"}, {u"nis", u"kram", u"niṣkram"},
            {u"nis", u"ci", u"niści"},   {u"dus", u"kṛ", u"duṣkṛ"},
            {u"upa", u"īkṣ", u"upekṣ"},  {u"pra", u"ṛ", u"prār"},
        };
        for (const auto &[prefixes, root, expected] : rows)
            QTest::addRow("%s", qPrintable(QString::fromUtf16(expected)))
                << QString::fromUtf16(prefixes) << QString::fromUtf16(root)
                << QString::fromUtf16(expected);
    }

    void prefixedRoot()
    {
        QFETCH(QString, prefixes);
        QFETCH(QString, root);
        QFETCH(QString, expected);
        VerbReading r;
        r.root = root;
        r.prefixes = prefixes.split(u',', Qt::SkipEmptyParts);
        QCOMPARE(r.prefixedRoot(), expected);
    }

    void participleStem_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("label");
        addRows("present", {
                               {u"gacchat", u"gacchat ← gam 现在分词 主"},
                               {u"gacchant", u"gacchant ← gam 现在分词 主"},
                               {u"gacchantī", u"gacchantī ← gam 现在分词 主"},
                               {u"bhavat", u"bhavat ← bhū 现在分词 主"},
                               {u"kurvat", u"kurvat ← kṛ 现在分词 主"},
                               {u"kurvatī", u"kurvatī ← kṛ 现在分词 主"},
                               {u"kurvāṇa", u"kurvāṇa ← kṛ 现在分词 中"},
                               {u"labhamāna", u"labhamāna ← labh 现在分词 中"},
                               {u"kriyamāṇa", u"kriyamāṇa ← kṛ 现在分词 被"},
                               {u"jānat", u"jānat ← jñā 现在分词 主"},
                               {u"yuñjat", u"yuñjat ← yuj 现在分词 主"},
                               {u"sat", u"sat ← as 现在分词 主"},
                               {u"āsīna", u"āsīna ← ās 现在分词 中"},
                               {u"āsīnā", u"āsīnā ← ās 现在分词 中"},
                               {u"kārayat", u"kārayat ← kṛ 致使 现在分词 主"},
                           });
        addRows("past", {
                            {u"gata", u"gata ← gam 过去被动分词"},
                            {u"gatā", u"gatā ← gam 过去被动分词"},
                            {u"kṛta", u"kṛta ← kṛ 过去被动分词"},
                            {u"dṛṣṭa", u"dṛṣṭa ← dṛś 过去被动分词"},
                            {u"ukta", u"ukta ← vac 过去被动分词"},
                            {u"bhūta", u"bhūta ← bhū 过去被动分词"},
                            {u"sthita", u"sthita ← sthā 过去被动分词"},
                            {u"jñāta", u"jñāta ← jñā 过去被动分词"},
                            {u"datta", u"datta ← dā 过去被动分词"},
                            {u"hata", u"hata ← han 过去被动分词"},
                            {u"patita", u"patita ← pat 过去被动分词"},
                            {u"cintita", u"cintita ← cint 过去被动分词"},
                            {u"āgata", u"āgata ← ā-gam 过去被动分词"},
                            {u"saṃgata", u"saṃgata ← sam-gam 过去被动分词"},
                            {u"gatavat", u"gatavat ← gam 过去主动分词 主"},
                            {u"gatavant", u"gatavant ← gam 过去主动分词 主"},
                            {u"kārita", u"kārita ← kṛ 致使 过去被动分词"},
                        });
        addRows("future", {
                              {u"kartavya", u"kartavya ← kṛ 将来被动分词"},
                              {u"gantavya", u"gantavya ← gam 将来被动分词"},
                              {u"karaṇīya", u"karaṇīya ← kṛ 将来被动分词"},
                              {u"darśanīya", u"darśanīya ← dṛś 将来被动分词"},
                              {u"kārya", u"kārya ← kṛ 将来被动分词"},
                              {u"kariṣyat", u"kariṣyat ← kṛ 将来分词 主"},
                              {u"bhavitavya", u"bhavitavya ← bhū 将来被动分词"},
                              {u"upadiṣṭa", u"upadiṣṭa ← upa-diś 过去被动分词"},
                              {u"utpanna", u"utpanna ← ud-pad 过去被动分词"},
                          });
    }

    void participleStem()
    {
        QFETCH(QString, word);
        QFETCH(QString, label);
        const QList<VerbReading> r = VerbForms::builtIn().participle(word);
        QVERIFY2(labels(r).contains(label), qPrintable(labels(r).join(u"; "_s)));
        for (const VerbReading &v : r) {
            QCOMPARE(v.kind, VerbReading::Kind::Participle);
            QCOMPARE(v.partOfSpeech(), u"分"_s);
            QVERIFY(!v.participleStem.isEmpty());
        }
    }

    // Declined participles reach their roots through the nominal tables:
    // the declension engine gives the stem, participle() the root.
    void declinedParticiples_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("label");
        addRows("declined", {
                                {u"gacchan", u"gacchat ← gam 现在分词 主"},
                                {u"gacchantam", u"gacchant ← gam 现在分词 主"},
                                {u"gacchatā", u"gacchat ← gam 现在分词 主"},
                                {u"gatena", u"gata ← gam 过去被动分词"},
                                {u"gatāḥ", u"gata ← gam 过去被动分词"},
                                {u"gatām", u"gatā ← gam 过去被动分词"},
                                {u"kṛtam", u"kṛta ← kṛ 过去被动分词"},
                                {u"kartavyam", u"kartavya ← kṛ 将来被动分词"},
                                {u"labhamānaḥ", u"labhamāna ← labh 现在分词 中"},
                                {u"kriyamāṇena", u"kriyamāṇa ← kṛ 现在分词 被"},
                                {u"gatavān", u"gatavat ← gam 过去主动分词 主"},
                                {u"kurvatīm", u"kurvatī ← kṛ 现在分词 主"},
                                {u"āgatasya", u"āgata ← ā-gam 过去被动分词"},
                            });
    }

    void declinedParticiples()
    {
        QFETCH(QString, word);
        QFETCH(QString, label);
        QStringList got;
        for (const Inflection &i : DeclensionEndings::builtIn().analyse(word, false))
            got << labels(VerbForms::builtIn().participle(i.stem));
        QVERIFY2(got.contains(label), qPrintable(got.join(u"; "_s)));
    }

    void participleStemsAreNoFiniteForms()
    {
        QVERIFY(VerbForms::builtIn().participle(u"gacchati"_s).isEmpty());
        QVERIFY(VerbForms::builtIn().analyse(u"gata"_s).isEmpty());
        const QList<VerbReading> r = VerbForms::builtIn().participle(u"gacchant"_s);
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.constFirst().participleStem, u"gacchat"_s);
    }

    // Nothing that is no verb form gives a reading, and nothing hangs.
    void noReading_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << u"   "_s;
        QTest::newRow("long") << QString(10000, u'a');
        QTest::newRow("long verb") << u"gacchati"_s.repeated(1250);
        QTest::newRow("combining marks") << u"\u0301\u0304\u0323"_s;
        QTest::newRow("marks on a form") << u"gaccha\u0301ti"_s;
        QTest::newRow("digits") << u"12345"_s;
        QTest::newRow("avagraha") << u"'gacchati"_s;
        QTest::newRow("devanagari avagraha") << u"ऽ"_s;
        QTest::newRow("punctuation") << u"!?.,;"_s;
        QTest::newRow("prefix alone") << u"pra"_s;
        QTest::newRow("prefixes alone") << u"samā"_s;
        QTest::newRow("noun") << u"devaḥ"_s;
        QTest::newRow("surrogate") << QString(QChar(0xD800));
    }

    void noReading()
    {
        QFETCH(QString, word);
        QVERIFY(VerbForms::builtIn().analyse(word).isEmpty());
        QVERIFY(VerbForms::builtIn().participle(word).isEmpty());
    }

    void parseErrors_data()
    {
        QTest::addColumn<QString>("roots");
        QTest::addColumn<QString>("endings");
        QTest::addColumn<QString>("error");
        const QString endings = u"them\t陈\tP\t三\tati\tataḥ\tanti\n"_s;
        QTest::newRow("class") << u"root\tgam\t11\tP"_s << endings
                               << u"roots line 1: the class is a number from 1 to 10"_s;
        QTest::newRow("pada") << u"# c\nroot\tgam\t1\tX"_s << endings
                              << u"roots line 2: the pada is P, Ā or U"_s;
        QTest::newRow("field") << u"root\tgam\t1\tP\tfoo=bar"_s << endings
                               << u"roots line 1: unknown field \"foo=bar\""_s;
        QTest::newRow("short root line")
            << u"root\tgam\t1"_s << endings
            << u"roots line 1: a root line is: root, root, class, pada, fields"_s;
        QTest::newRow("thematic stem")
            << u"root\tgam\t1\tP\tpres=gacch"_s << endings
            << u"roots line 1: the present stem of a thematic class ends in -a: gacch"_s;
        QTest::newRow("athematic stem")
            << u"root\tyuj\t7\tU"_s << endings
            << u"roots line 1: class 7 needs its present stems (strong/weak/pre-vowel)"_s;
        QTest::newRow("empty athematic stems")
            << u"root\tx\t2\tP\tpres=/"_s << endings
            << u"roots line 1: athematic present stems are strong/weak[/pre-vowel[/strong pre-vowel[/optative]]]"_s;
        QTest::newRow("no rule for the stem")
            << u"root\tsthā\t1\tP"_s << endings
            << u"roots line 1: class 1 needs its present stem here"_s;
        QTest::newRow("perfect")
            << u"root\tgam\t1\tP\tperf=jagāma"_s << endings
            << u"roots line 1: the perfect is given as 3rd-singular:weak-stem[:2nd-singular]"_s;
        QTest::newRow("aorist")
            << u"root\tgam\t1\tP\taor=agam:x"_s << endings
            << u"roots line 1: an aorist is stem:a, stem:root, stem:s or stem:iṣ"_s;
        QTest::newRow("form root") << u"form\tgam\t陈\t主\ta\tb\tc\td\te\tf\tg\th\ti"_s << endings
                                   << u"roots line 1: unknown root \"gam\""_s;
        QTest::newRow("form cells")
            << u"root\tgam\t1\tP\nform\tgam\t陈\t主\ta"_s << endings
            << u"roots line 2: a form line is: form, root, tense, voice, nine forms"_s;
        QTest::newRow("form tense")
            << u"root\tgam\t1\tP\nform\tgam\tX\t主\ta\tb\tc\td\te\tf\tg\th\ti"_s << endings
            << u"roots line 2: unknown tense \"X\""_s;
        QTest::newRow("line kind") << u"verb\tgam"_s << endings
                                   << u"roots line 1: a line begins with \"root\" or \"form\""_s;
        QTest::newRow("ending columns") << u"root\tgam\t1\tP"_s << u"them\t陈\tP\t三\tati"_s
                                        << u"endings line 1: 7 tab-separated columns expected"_s;
        QTest::newRow("conjugation") << u""_s << u"#\nxx\t陈\tP\t三\ta\tb\tc"_s
                                     << u"endings line 2: unknown conjugation \"xx\""_s;
        QTest::newRow("ending tense")
            << u""_s << u"them\tX\tP\t三\ta\tb\tc"_s << u"endings line 1: unknown tense \"X\""_s;
        QTest::newRow("ending voice")
            << u""_s << u"them\t陈\tX\t三\ta\tb\tc"_s << u"endings line 1: the voice is P or Ā"_s;
        QTest::newRow("ending person") << u""_s << u"them\t陈\tP\t四\ta\tb\tc"_s
                                       << u"endings line 1: the person is 一, 二 or 三"_s;
        QTest::newRow("grade") << u""_s << u"ath\t陈\tP\t三\tZ:ti\tb\tc"_s
                               << u"endings line 1: the stem grade is S, W, V, T or O"_s;
    }

    void parseErrors()
    {
        QFETCH(QString, roots);
        QFETCH(QString, endings);
        QFETCH(QString, error);
        QString got;
        const VerbForms v = VerbForms::parse(roots, endings, &got);
        QCOMPARE(got, error);
        QCOMPARE(v.rootCount(), 0);
        QCOMPARE(v.formCount(), 0);
    }

    // Lines that give little still build what they can, without a crash.
    void sparseLinesParse_data()
    {
        QTest::addColumn<QString>("roots");
        QTest::newRow("tenth class without present") << u"root\tcur\t10\tP\tpres=-"_s;
        QTest::newRow("every field none")
            << u"root\tgam\t1\tP\tpres=-\tpass=-\tfut=-\tcaus=-\tppp=-\tabs=-\tlya=-\tinf=-"_s;
        QTest::newRow("empty values") << u"root\tgam\t1\tP\tpres=gaccha\tppp=\tperf=-\taor=-"_s;
        QTest::newRow("one-letter root") << u"root\ti\t2\tP"_s;
    }

    void sparseLinesParse()
    {
        QFETCH(QString, roots);
        QString error;
        const VerbForms v =
            VerbForms::parse(roots, sourceFile(u"data/lookup/verb_endings.tsv"_s), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(v.rootCount(), 1);
        QVERIFY(v.analyse(u"x"_s).isEmpty());
    }

    // Small tables of one's own: the rules make the regular stems.
    void parsesOwnTables()
    {
        QString error;
        const VerbForms v = VerbForms::parse(
            u"root\tvad\t1\tP\nroot\tsev\t1\tĀ\n"_s,
            u"them\t陈\tP\t三\tati\tataḥ\tanti\nthem\t陈\tĀ\t三\tate\tete\tante\n"_s, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(v.rootCount(), 2);
        QCOMPARE(labels(v.analyse(u"vadati"_s)), QStringList{u"vadati ← vad 陈 主 三 单"_s});
        QCOMPARE(labels(v.analyse(u"sevante"_s)), QStringList{u"sevante ← sev 陈 中 三 复"_s});
        QCOMPARE(labels(v.analyse(u"vādayati"_s)),
                 QStringList{u"vādayati ← vad 致使 陈 主 三 单"_s});
        QVERIFY(v.analyse(u"vadāmi"_s).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestVerbForms)
#include "tst_verb_forms.moc"
