// The seven grammatical attribute lists of a word card (display text and the
// short value a record stores and the documents print) and the word-class
// tests on a part-of-speech value.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

struct AttributeOption
{
    QString display; // what the drop-down shows
    QString value;   // what the record holds

    friend bool operator==(const AttributeOption &, const AttributeOption &) = default;
};

using AttributeOptions = QList<AttributeOption>;

Q_DECLARE_METATYPE(AttributeOption)

// The attribute fields of ToDo.
enum class WordAttribute { CiXing, CiSex, CiNum, CiGe, Shitai, Yutai, Renchen };

// The seven attributes as a word card shows them: part of speech, gender,
// number and case on its first row; tense or mood, voice and person on its
// second. A drop-down is addressed by its position here.
inline constexpr WordAttribute kCardOrder[] = {
    WordAttribute::CiXing, WordAttribute::CiSex, WordAttribute::CiNum,  WordAttribute::CiGe,
    WordAttribute::Shitai, WordAttribute::Yutai, WordAttribute::Renchen};
inline constexpr qsizetype kCardFirstRowSize = 4;

// Every list starts with the empty entry ("" / ""), which means "not set".
const AttributeOptions &dropdownCiXing();  // part of speech, 23 entries
const AttributeOptions &dropdownCiSex();   // gender
const AttributeOptions &dropdownCiNum();   // number
const AttributeOptions &dropdownCiGe();    // case
const AttributeOptions &dropdownShitai();  // tense or mood
const AttributeOptions &dropdownYutai();   // voice
const AttributeOptions &dropdownRenchen(); // person

const AttributeOptions &attributeOptions(WordAttribute attribute);

// Index of the entry whose stored value is `value`, or -1 when there is none
// (a value set outside the lists).
int indexOfValue(const AttributeOptions &options, const QString &value);

// Word-class tests: substring tests on a stored part-of-speech value, so
// every verb class ("第一类动词" ...) is a verb.
bool isVerbClass(const QString &ciXing);    // contains "动"
bool isNominalClass(const QString &ciXing); // contains "名" or "形"
bool isAdverbClass(const QString &ciXing);  // contains "副"

enum class WordClass { None, Verb, Nominal, Adverb };

// The class the analysis documents use: should a value carry several
// markers, adverb wins over verb and verb over nominal.
WordClass wordClass(const QString &ciXing);
