// Builds the verb tables of verb_forms.h from parsed roots and endings: the
// regular stems of each class by rule, the irregular ones from the data,
// every form of every stem joined with its endings. Internal to the lookup.
#pragma once

#include "lookup/verb_forms.h"

#include <QHash>
#include <QList>
#include <QString>

// The endings of one row of verb_endings.tsv: for each number, the
// alternatives, each "ending" or "G:ending" with the stem grade G (S strong,
// W weak, V weak before vowels, T strong before vowels, O optative).
struct VerbEndingRow
{
    QStringList cells[3];
};

struct VerbEndings
{
    // Key: conjugation, tense, voice (P or Ā) and person (一 二 三), joined
    // by '|'.
    QHash<QString, VerbEndingRow> rows;
    const VerbEndingRow *row(const QString &conjugation, int tense, bool middle, int person) const;
};

struct VerbRootLine
{
    QString root;
    int verbClass = 0;
    QChar pada; // P, Ā or U
    QHash<QString, QString> fields;
};

struct VerbFormLine
{
    QString root;
    int tense = 0;
    int voice = 0;
    QStringList cells[9]; // 三单 三双 三复 二单 ... 一复
};

// Names the entries index.
namespace verbnames {
extern const QStringList kTenses;          // 陈 未 命 祈 将 完 不定过
extern const QStringList kParticipleKinds; // 现在分词 ...
extern const QStringList kVoices;          // 主 中 被
extern const QStringList kPersons;         // 一 二 三
extern const QStringList kNumbers;         // 单 双 复
extern const QStringList kFields;          // the keys a root line may carry
enum Flag : quint8 { Causative = 1, NeedsPrefix = 2, NoPrefix = 4 };
} // namespace verbnames

class VerbTableBuilder
{
public:
    VerbTableBuilder(const VerbEndings &endings, VerbForms &out);
    // Adds every form of one root line; `first` for the root's first line,
    // which alone gives the forms outside the present system. Returns an
    // error text for a stem the data gives in a shape the rules cannot use.
    QString addRoot(const VerbRootLine &line, bool first);
    void addForms(const VerbFormLine &line);
    // Sorts, removes duplicates and packs the texts.
    void finish();

private:
    struct Pending
    {
        QString form;
        VerbForms::Entry entry;
        bool participle = false;
    };
    struct Grades
    {
        QString s, w, v, t, o;
    };

    void conjugate(const Grades &g, const QString &conjugation, int tense, bool middle,
                   quint8 voice, quint8 flags, bool nuClass);
    void thematic(const QString &stemWithA, int tense, bool middle, quint8 voice, quint8 flags);
    void present(const VerbRootLine &line, const QString &conjugation, const Grades &g,
                 bool thematicStem);
    // The parts of one root line; the first gives the thematic present stem
    // (for the tenth class's other forms), the second the future stem.
    QString addPresentSystem(const VerbRootLine &line, QString *thematicPresent);
    QString addPassiveFutureCausative(const VerbRootLine &line, const QString &present);
    QString addPerfectAndAorists(const VerbRootLine &line);
    void addNonFinite(const VerbRootLine &line, const QString &present, const QString &future);
    // A field's first value, `byRule` when the line has none, "" for "-".
    static QString field(const VerbRootLine &line, const QString &key, const QString &byRule);
    void add(const QString &form, VerbReading::Kind kind, int tense, quint8 voice,
             quint8 personNumber, quint8 flags);
    void addParticiple(const QString &stem, int kind, quint8 voice, quint8 flags = 0);

    const VerbEndings &m_endings;
    VerbForms &m_out;
    quint16 m_root = 0;
    QList<Pending> m_pending;
};
