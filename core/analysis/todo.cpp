#include "analysis/todo.h"

#include "text/transliteration.h"
#include "analysis/uuid_v1.h"

using namespace Qt::StringLiterals;

ToDo::ToDo(const QString &entered)
    : id(createUuidV1()), word(entered), text(entered), ciXing(u"名词"_s), ciSex(u"阳"_s),
      ciNum(u"单"_s), ciGe(u"一"_s), yutai(u"主"_s), shitai(u"陈"_s), renchen(u"三"_s)
{}

QStringList analysisWords(const QString &sentence)
{
    // simplified() trims and collapses whitespace runs by QChar::isSpace,
    // which is Unicode's White_Space set (U+00A0 and U+3000 included); a
    // regular expression's \s would only see ASCII whitespace.
    QStringList words = sentence.simplified().split(u' ');
    words.removeIf([](const QString &w) { return w.contains(u'|'); });
    return words;
}

QList<ToDo> ToDo::todoList(const QString &sentence)
{
    QList<ToDo> records;
    const QStringList words = analysisWords(sentence);
    records.reserve(words.size());
    for (const QString &w : words)
        records.append(ToDo(w));
    return records;
}

QString ToDo::attribute(WordAttribute a) const
{
    switch (a) {
    case WordAttribute::CiXing:
        return ciXing;
    case WordAttribute::CiSex:
        return ciSex;
    case WordAttribute::CiNum:
        return ciNum;
    case WordAttribute::CiGe:
        return ciGe;
    case WordAttribute::Shitai:
        return shitai;
    case WordAttribute::Yutai:
        return yutai;
    case WordAttribute::Renchen:
        break;
    }
    return renchen;
}

void ToDo::chooseAttribute(WordAttribute a, const QString &value)
{
    switch (a) {
    case WordAttribute::CiXing:
        chooseCiXing(value);
        return;
    case WordAttribute::CiSex:
        ciSex = value;
        return;
    case WordAttribute::CiNum:
        ciNum = value;
        return;
    case WordAttribute::CiGe:
        ciGe = value;
        return;
    case WordAttribute::Shitai:
        shitai = value;
        return;
    case WordAttribute::Yutai:
        yutai = value;
        return;
    case WordAttribute::Renchen:
        renchen = value;
        return;
    }
}

void ToDo::chooseCiXing(const QString &value)
{
    ciXing = value;
    // Verb before nominal: the order of these tests is the rule, unlike the
    // documents' grammar note, where adverb comes first.
    if (isVerbClass(value)) {
        ciGe = QString();
        ciSex = QString();
        ciNum = u"单"_s;
        shitai = u"陈"_s;
        yutai = u"主"_s;
        renchen = u"三"_s;
    } else if (isNominalClass(value)) {
        ciSex = u"阳"_s;
        ciNum = u"单"_s;
        ciGe = u"一"_s;
        renchen = QString();
        shitai = QString();
        yutai = QString();
    } else {
        shitai = QString();
        yutai = QString();
        renchen = QString();
        ciGe = QString();
        ciSex = QString();
        ciNum = QString();
    }
}

void ToDo::chooseSuggestion(const Dict &entry)
{
    desc = entry.desc;
    word = entry.name;
}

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

namespace WordCard {

bool isTanvira(const Dict &entry)
{
    return entry.dict == u"tnv"_s;
}

QString suggestionTitle(const Dict &entry)
{
    return entry.name % u" - ("_s % (isTanvira(entry) ? u"Tanvira"_s : u"Kolvera"_s) % u")"_s;
}

QString devanagariLine(const ToDo &record)
{
    return toDevanagari(record.word) % u" "_s % record.desc;
}

} // namespace WordCard
