// Reading a typed word as a declined form: the word-final sandhi undone, the
// case endings of the declension tables (data/lookup/declensions.tsv, built
// into the library) taken off, and the stems that could have made the form
// proposed. Whether a stem is a word is for the dictionaries to say
// (word_finder.h).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct Inflection
{
    QString stem;       // the stem, in the spelling of the analysed word
    QString gender;     // "阳", "阴", "中", or "" (personal pronouns)
    QString number;     // "单", "双", "复"
    QString caseValue;  // the word cards' stored case: "一" ... "七", "呼"
    QString form;       // the form the table matched (after sandhi undone)
    QString stemEnding; // the paradigm's stem ending in IAST ("a", "an", ...)

    friend bool operator==(const Inflection &, const Inflection &) = default;
};

class DeclensionEndings
{
public:
    // The built-in tables.
    static const DeclensionEndings &builtIn();

    // Tables from the text of a declensions file; `error` gets "line N: ..."
    // for the first bad line, and the result is then empty.
    static DeclensionEndings parse(const QString &text, QString *error = nullptr);

    // Every reading of `word` (IAST, any case) as a declined form, in table
    // order, duplicates removed. With `folded`, word and tables are compared
    // as plain search keys (diacritics dropped), for text typed without them;
    // the stems are then plain keys too. Otherwise ṇ and n count as one, so
    // the endings of deva serve rāmeṇa.
    QList<Inflection> analyse(const QString &word, bool folded) const;

    int paradigmCount() const { return int(m_paradigms.size()); }

    // The longest ending (a closed class's whole form) the tables take off.
    qsizetype longestEnding() const { return m_longestEnding; }

private:
    struct Ending
    {
        QString ending;
        QString folded; // as a plain key
        QString caseValue;
        QString number;
    };
    struct Paradigm
    {
        bool closed = false;  // a pronoun: whole forms only
        QStringList stemEnds; // what follows the shared beginning in each citation form
        QString gender;
        QList<Ending> endings;
    };
    QList<Paradigm> m_paradigms;
    qsizetype m_longestEnding = 0;
};

// A form `word` may stand for before a word-final sandhi, and the ending
// (in IAST) the form must then have, when the spelling alone cannot say:
// -o is only ever -aḥ, which a plain key cannot tell from -āḥ.
struct SandhiForm
{
    QString form;
    QString endsWith;
};

// The forms `word` may stand for before a word-final sandhi: itself, then
// -aḥ for -o and -a, -āḥ for -ā, -m for -ṃ, -ḥ for -r (not after ā), -s -ś
// -ṣ. With `folded`, the same in plain-key spelling.
QList<SandhiForm> finalSandhiForms(const QString &word, bool folded);
QStringList undoFinalSandhi(const QString &word, bool folded);
