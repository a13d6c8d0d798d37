// The state of a word card's two text fields and what the user's actions on
// them do to the card's record.
#pragma once

#include "analysis/todo.h"
#include "records/dict.h"

#include <QString>

// The two text fields of a word card. They live as long as the card, while
// the record may outlive it.
struct WordCardFields
{
    QString lookup;      // the "查单词" field: empty on a new card
    QString explanation; // the "选中解释" field: the record's selectedDesc on a new card

    WordCardFields() = default;
    explicit WordCardFields(const ToDo &record);

    // Choosing suggestion `entry`: the record takes the entry's headword and
    // description, the lookup field shows the headword and the explanation
    // field the description. That fill is not a user edit: selectedDesc
    // keeps its value.
    void chooseSuggestion(ToDo &record, const Dict &entry);

    // A user edit of the explanation field: the whole text is kept.
    void editExplanation(ToDo &record, const QString &newText);

    // The field's clear button empties the field only; selectedDesc keeps
    // the last user edit.
    void clearExplanation();

    friend bool operator==(const WordCardFields &, const WordCardFields &) = default;
};
