#include "analysis/todo.h"

#include "analysis/sentence_words.h"
#include "analysis/uuid_v1.h"

using namespace Qt::StringLiterals;

// Each construction draws a new id, while a copy keeps the id of its source. Since equality
// compares ids too, two records built from the same word are not equal.
ToDo::ToDo(const QString &entered)
    : id(createUuidV1()), word(entered), text(entered), ciXing(u"名词"_s), ciSex(u"阳"_s),
      ciNum(u"单"_s), ciGe(u"一"_s), yutai(u"主"_s), shitai(u"陈"_s), renchen(u"三"_s)
{}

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
    // Leaves the switch for the final return, which also answers for a value outside the enum.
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
        // A text with both 动 and 名, such as 名动词, passes both class tests and ends here because the
        // verb test runs first.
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
        // Reached by texts without 动, 名 or 形, such as 代词, 副 or the empty choice.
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
