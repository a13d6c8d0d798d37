// Sample Sanskrit in IAST: the opening verses of the Bhagavadgītā, famous
// lines of other works and simple prose sentences, with the punctuation,
// capitals and numbers real texts carry.
#include "iast_prose.h"

#include <QStringList>

using namespace Qt::StringLiterals;

// The list is built on the first call and shared by every later one, so the returned reference
// stays good until the program's statics are destroyed. An entry may span two lines: verses hold a
// line feed of their own, so counting lines of the prose does not count passages.
const QStringList &iastPassages()
{
    static const QStringList passages = {
        u"dharmakṣetre kurukṣetre samavetā yuyutsavaḥ |\n"
        "māmakāḥ pāṇḍavāś caiva kim akurvata sañjaya || 1.1 ||"_s,
        u"dṛṣṭvā tu pāṇḍavānīkaṃ vyūḍhaṃ duryodhanas tadā |\n"
        "ācāryam upasaṅgamya rājā vacanam abravīt || 1.2 ||"_s,
        u"paśyaitāṃ pāṇḍuputrāṇām ācārya mahatīṃ camūm |\n"
        "vyūḍhāṃ drupadaputreṇa tava śiṣyeṇa dhīmatā || 1.3 ||"_s,
        u"karmaṇy evādhikāras te mā phaleṣu kadācana |\n"
        "mā karmaphalahetur bhūr mā te saṅgo 'stv akarmaṇi || 2.47 ||"_s,
        u"vāsāṃsi jīrṇāni yathā vihāya navāni gṛhṇāti naro 'parāṇi |\n"
        "tathā śarīrāṇi vihāya jīrṇāny anyāni saṃyāti navāni dehī || 2.22 ||"_s,
        u"yadā yadā hi dharmasya glānir bhavati bhārata |\n"
        "abhyutthānam adharmasya tadātmānaṃ sṛjāmy aham || 4.7 ||"_s,
        u"Oṃ pūrṇam adaḥ pūrṇam idaṃ pūrṇāt pūrṇam udacyate |\n"
        "pūrṇasya pūrṇam ādāya pūrṇam evāvaśiṣyate ||"_s,
        u"asato mā sad gamaya, tamaso mā jyotir gamaya, mṛtyor mā'mṛtaṃ gamaya."_s,
        u"vāgarthāv iva saṃpṛktau vāgarthapratipattaye |\n"
        "jagataḥ pitarau vande pārvatīparameśvarau || 1 ||"_s,
        u"Rāmo rājamaṇiḥ sadā vijayate rāmaṃ rameśaṃ bhaje."_s,
        u"Asti Godāvarītīre viśālaḥ śālmalītaruḥ. tatra nānādigdeśād āgatya rātrau "
        "pakṣiṇo nivasanti."_s,
        u"atha kadācid avasannāyāṃ rātrau astācalacūḍāvalambini bhagavati kumudinīnāyake "
        "candramasi, laghupatanakanāmā vāyasaḥ prabuddhaḥ kṛtāntam iva dvitīyam aṭantaṃ "
        "pāśahastaṃ vyādham apaśyat."_s,
        u"saṃskṛtaṃ nāma daivī vāg anvākhyātā maharṣibhiḥ."_s,
        u"bālaḥ pāṭhaśālāṃ gacchati, tatra ca gurave namaskaroti."_s,
        u"sā vṛkṣasya chāyāyām upaviśya pustakaṃ paṭhati."_s,
        u"jñānaṃ te 'haṃ savijñānam idaṃ vakṣyāmy aśeṣataḥ |\n"
        "yaj jñātvā neha bhūyo 'nyaj jñātavyam avaśiṣyate || 7.2 ||"_s,
        u"Kālidāsasya Raghuvaṃśe ekonaviṃśatiḥ sargāḥ santi (19)."_s,
        u"ṛṣayaḥ kṣīṇakalmaṣāḥ, chinnadvaidhā yatātmānaḥ sarvabhūtahite ratāḥ."_s,
        u"gaṅgāyāṃ ghoṣaḥ; ḍamaruḥ ḍhakkā ca vādyate; ṭīkā ṭhakkurasya."_s,
        u"tat tvam asi śvetaketo. ahaṃ brahmāsmi. ayam ātmā brahma."_s,
    };
    return passages;
}

// The text ends at the first passage boundary at or past the minimum, so no passage is cut and the
// result may exceed the request by almost a whole one. A minimum of 1 yields all of passage 0;
// zero or less yields an empty string.
QString iastProse(qsizetype minimumBytes)
{
    QString text;
    qsizetype bytes = 0;
    const QStringList &passages = iastPassages();
    // With the present 20 entries the indexes run 0, 7, 14, 1, 8, 15, 2 and reach all 20 before
    // repeating; with 21 entries only 0, 7 and 14 would ever appear.
    for (qsizetype i = 0; bytes < minimumBytes; ++i) {
        // A stride coprime with the count varies the neighbours of each passage.
        const QString &p = passages[(i * 7) % passages.size()];
        text += p + u'\n';
        // Counts UTF-8 bytes, not QChars: ā takes two bytes and ṣ three, though each is one QChar.
        // The 1 is the line feed added above.
        bytes += p.toUtf8().size() + 1;
    }
    return text;
}
