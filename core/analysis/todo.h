// ToDo, one analysed word of the grammar analysis screen: identity, lemma,
// the word as entered, seven grammatical attributes and the dictionary
// description and kept explanation. Its operations are what a word card does
// to its record, so the card itself holds no rules.
#pragma once

#include "analysis/word_attributes.h"
#include "records/dict.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

struct ToDo
{
    QString id;           // version-1 UUID, 36 characters
    QString word;         // headword (lemma) in IAST
    QString text;         // the word as entered; never changes
    QString ciXing;       // part of speech
    QString ciSex;        // gender
    QString ciNum;        // number
    QString ciGe;         // case
    QString yutai;        // voice
    QString shitai;       // tense or mood
    QString renchen;      // person
    QString desc;         // description of the chosen dictionary entry
    QString selectedDesc; // the explanation the user keeps

    // No record yet: every field empty, no id. Containers and the meta-type
    // system make these; drawing a UUID for each would waste the clock
    // sequence.
    ToDo() = default;

    // A new record: fresh id, `word` and `text` both exactly `entered`
    // (untrimmed), noun and verb defaults 名词 阳 单 一 主 陈 三, empty
    // descriptions.
    explicit ToDo(const QString &entered);

    // One new record per word of `sentence` (see analysisWords), in order.
    // A blank sentence yields one record with an empty word, like any other
    // sentence without words; callers pass a sentence that is not blank.
    static QList<ToDo> todoList(const QString &sentence);

    QString attribute(WordAttribute attribute) const;

    // The user picks `value` in an attribute drop-down: the part of speech
    // applies the reset rule (chooseCiXing); any other attribute just stores
    // the value.
    void chooseAttribute(WordAttribute attribute, const QString &value);

    // The part-of-speech reset rule, also when `value` is already set:
    // verb classes get case and gender "", 单 陈 主 三; nouns and adjectives
    // get 阳 单 一 and no tense, voice or person; anything else clears all
    // six other attributes.
    void chooseCiXing(const QString &value);

    // A dictionary suggestion was chosen: `desc` and `word` come from the
    // entry. `text`, `selectedDesc` and the attributes stay.
    void chooseSuggestion(const Dict &entry);

    friend bool operator==(const ToDo &, const ToDo &) = default;
};

using ToDoList = QList<ToDo>;

Q_DECLARE_METATYPE(ToDo)
