// The dictionaries the app knows, as one table that every layer reads: the
// asset builder (which keys each database may hold), the queries (which ones
// feed suggestions), the home screens (names, chooser labels, count title)
// and the command lines (--dict). A new dictionary is one row of kDictionaries.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace Dictionaries {
Q_NAMESPACE

// A dictionary as the code names it; its key is what the databases' `dict`
// column and the user store hold.
enum class Id {
    Tnv,
    Kvr,
    ChineseSanskrit,
    BuddhistSanskrit,
    PracticalSanskrit,
    Orvel,
    Tessaway,
    Brinhold,
    DhatuPatha
};
Q_ENUM_NS(Id)

// The bundled file a dictionary lives in: esk.o (main) or fff.o (second).
enum class Database { Main, Second };

// Which prefix searches read a dictionary.
enum class Suggests {
    None,
    Home,     // the home screens' suggestions from the main database
    WordCard, // the word card's suggestions from the second database
};

struct Row
{
    Id id;
    const char16_t *key;
    Database database;
    const char16_t *table;
    // The name a result card shows on each form factor; the phone's chooser
    // lists the phone names. "" = none (not shown, not offered).
    const char16_t *phoneName;
    const char16_t *desktopName;
    // The short label of the desktop's radio row and of the count title.
    const char16_t *shortLabel;
    bool counted; // one item of the count title
    Suggests suggests;

    QString keyString() const { return QString::fromUtf16(key); }
    // Whether a search can be restricted to it (choosers, --dict).
    bool offered() const { return *shortLabel != u'\0'; }
};

// In the order the choosers, the count title and the builder's messages use.
inline constexpr Row kDictionaries[] = {
    {Id::Tnv, u"tnv", Database::Second, u"dicts", u"Tanvira", u"Tanvira", u"Tanvira", true,
     Suggests::WordCard},
    {Id::Kvr, u"kvr", Database::Second, u"dicts", u"", u"", u"", false, Suggests::WordCard},
    {Id::ChineseSanskrit, u"chinese-sanskrit", Database::Main, u"dicts", u"Kolvera", u"梵汉词典",
     u"Kolvera", true, Suggests::Home},
    {Id::BuddhistSanskrit, u"buddhist-sanskrit", Database::Main, u"dicts", u"佛学梵英词典",
     u"佛学梵英词典", u"佛梵", true, Suggests::None},
    {Id::PracticalSanskrit, u"practical-sanskrit", Database::Main, u"dicts", u"实用梵英词典",
     u"实用梵英词典", u"实用", true, Suggests::Home},
    {Id::Orvel, u"Orvel", Database::Main, u"dicts", u"Orvel 词典", u"Orvel 词典", u"Orvel", true,
     Suggests::Home},
    {Id::Tessaway, u"Tessaway", Database::Main, u"dicts", u"Tessaway 词典", u"Tessaway 词典",
     u"Tessaway", true, Suggests::Home},
    {Id::Brinhold, u"Brinhold", Database::Main, u"dicts", u"Brinhold 词典", u"Brinhold 词典",
     u"Brinhold", true, Suggests::Home},
    {Id::DhatuPatha, u"Dhātu-pāṭha", Database::Main, u"dicts", u"Dhātu-pāṭha 词典",
     u"Dhātu-pāṭha 词典", u"Dhātu", true, Suggests::Home},
};

const Row &row(Id id);
QString key(Id id);
// The row of a stored key; nullptr for a key no dictionary has.
const Row *byKey(QStringView key);

QStringList keysIn(Database database);

// The student's imported dictionaries that are switched on, in the order
// the student gave them: what every search reaches after the built-in
// ones. Set by the app from the registry (and by the command line from
// --dictionary); read from any thread.
struct Imported
{
    QString key;  // "user:<id>"
    QString name; // as shown on cards, in choosers and in the count title
    QString file; // the dictionary's SQLite file
    friend bool operator==(const Imported &, const Imported &) = default;
};
void setImported(const QList<Imported> &enabled);
QList<Imported> imported();
QStringList importedKeys();
// The imported dictionary of `key`, if it is switched on.
std::optional<Imported> importedByKey(QStringView key);
// Bumped by every setImported that changes the list, so derived data
// (the key sets of the compound reader) knows when it is stale.
quint64 importedGeneration();
QStringList keysSuggesting(Suggests suggests);
QStringList offeredKeys();

} // namespace Dictionaries
