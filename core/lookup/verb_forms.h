// Reading a typed word as a verb form: finite forms of the present system,
// passive, future, perfect, causative and the common aorists, absolutives and
// infinitives, with verbal prefixes taken off; and participle stems (which
// the nominal tables give back from declined participles) read to their
// roots. Roots, their irregular stems and the endings are data
// (data/lookup/verb_roots.tsv, verb_endings.tsv, built into the library);
// the regular stems follow from each root's class by the rules in
// verb_table_builder.cpp. Every form is built once, at load, and a typed word is
// looked up, so a reading costs a few binary searches.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

struct VerbReading
{
    enum class Kind { Finite, Participle, Absolutive, Infinitive };
    Kind kind = Kind::Finite;
    QString form;         // the word read (IAST, lower case)
    QString root;         // the root as dictionaries cite it: "gam", "bhū", "kṛ"
    QStringList prefixes; // verbal prefixes in order ("sam", "ā"); empty when none
    int verbClass = 0;    // 1..10, the root's present class; causatives read as 10
    bool causative = false;
    QString tense;          // the word cards' tense/mood: 陈 未 命 祈 将 完 不定过
                            // ("" for participles, absolutives, infinitives)
    QString voice;          // 主 / 中 / 被 ("" for absolutives and infinitives)
    QString person;         // 一 / 二 / 三 (finite forms only)
    QString number;         // 单 / 双 / 复 (finite forms only)
    QString participleStem; // participles: the nominal stem ("gacchat", "gata")
    QString participleKind; // 现在分词 过去被动分词 过去主动分词 将来被动分词 将来分词

    // "ā-gam", "sam-ā-gam", "gam".
    QString rootWithPrefixes() const;
    // The prefixes and the root joined as dictionaries write the compound
    // verb: "āgam", "saṃgam", "upe", "utthā", "praṇam"; the root alone when
    // there is no prefix.
    QString prefixedRoot() const;
    // The tense/mood the word card stores: 致使 for a causative, else tense.
    QString cardTense() const;
    // The word card's part of speech: 第一类动词 ... 第十类动词, 分, 独, 不定式.
    QString partOfSpeech() const;
    // One line: "āgacchati ← ā-gam 陈 主 三 单", "bodhayati ← budh 致使 陈 主 三 单",
    // "gata ← gam 过去被动分词", "gatvā ← gam 独立式", "gantum ← gam 不定式".
    QString label() const;
    // What follows the root in label(): "陈 主 三 单", "致使 陈 主 三 单",
    // "过去被动分词", "独立式".
    QString grammar() const;

    friend bool operator==(const VerbReading &, const VerbReading &) = default;
};

class VerbForms
{
public:
    // The built-in tables, parsed and built once.
    static const VerbForms &builtIn();

    // Tables from the text of a roots file and an endings file; `error` gets
    // "roots line N: ..." or "endings line N: ..." for the first bad line,
    // and the result is then empty.
    static VerbForms parse(const QString &rootsTsv, const QString &endingsTsv,
                           QString *error = nullptr);

    // Every reading of `iastWord` (IAST) as a finite form, absolutive or
    // infinitive, with up to two prefixes taken off and a word-final
    // visarga or m restored (gacchato, agacchaṃ). Empty for anything else.
    QList<VerbReading> analyse(const QString &iastWord) const;

    // The roots a participle stem comes from: "gacchat"/"gacchant" → gam
    // 现在分词 主; "gata" → gam 过去被动分词; "kartavya" → kṛ 将来被动分词.
    // Feminine stems (gatā, gacchantī, kurvatī) and prefixed stems (āgata)
    // are read too.
    QList<VerbReading> participle(const QString &nominalStem) const;

    int rootCount() const { return int(m_roots.size()); }
    int formCount() const { return int(m_forms.size()); }
    // Bytes the built tables hold.
    qsizetype memoryBytes() const;

private:
    struct Root
    {
        QString root;
        int verbClass = 0;
    };
    // One built form; its text is m_text.mid(offset, length).
    struct Entry
    {
        quint32 offset = 0;
        quint16 length = 0;
        quint16 root = 0;           // index into m_roots
        quint8 kind = 0;            // VerbReading::Kind
        quint8 tense = 0;           // index into the tense or participle-kind names
        quint8 voice = 0;           // 0 主, 1 中, 2 被, 3 none
        quint8 personNumber = 0xff; // person * 3 + number, 0xff none
        quint8 flags = 0;
    };
    friend class VerbTableBuilder;

    // With `participles`, `word` is a participle stem (feminine and -ant
    // stems read as their citation stems); else a form (a word-final sandhi
    // undone).
    QList<VerbReading> lookup(const std::vector<Entry> &table, const QString &word,
                              bool participles) const;
    VerbReading reading(const Entry &e) const;

    QList<Root> m_roots;
    QString m_text;
    std::vector<Entry> m_forms;
    std::vector<Entry> m_participles;
};
