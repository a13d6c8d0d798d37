#include "analysis/word_card_fields.h"

WordCardFields::WordCardFields(const ToDo &record) : explanation(record.selectedDesc) {}

void WordCardFields::chooseSuggestion(ToDo &record, const Dict &entry)
{
    record.chooseSuggestion(entry);
    lookup = entry.name;
    explanation = entry.desc;
}

void WordCardFields::editExplanation(ToDo &record, const QString &newText)
{
    explanation = newText;
    record.selectedDesc = newText;
}

void WordCardFields::clearExplanation()
{
    explanation.clear();
}
