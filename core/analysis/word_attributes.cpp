/*
 * Holds the drop-down lists for the seven word attributes and sorts part-of-speech texts into
 * classes. attributeOptions picks the list for an attribute, and indexOfValue finds a stored value
 * in a list. Each list is built on first use and then shared by reference. The class tests look
 * for one character anywhere in the text, and wordClass combines them in a fixed order.
 */
#include "analysis/word_attributes.h"

using namespace Qt::StringLiterals;

namespace {
// For lists whose entries use the same text twice, so that it is written only once.
AttributeOptions sameTexts(std::initializer_list<QString> values)
{
    AttributeOptions options;
    for (const QString &v : values)
        options.append({v, v});
    return options;
}
} // namespace

const AttributeOptions &dropdownCiXing()
{
    // Like the other six lists, this one starts with an empty entry, which matches the empty text
    // that the part-of-speech reset stores in a cleared attribute. The texts also drive the class
    // tests: a verb entry must keep 动, a noun 名, an adjective 形 and an adverb 副, or choosing it
    // would set the wrong defaults or class.
    static const AttributeOptions options = {
        {u""_s, u""_s},
        {u"名词"_s, u"名词"_s},
        {u"形容词"_s, u"形容词"_s},
        {u"副词"_s, u"副"_s},
        {u"动词①"_s, u"第一类动词"_s},
        {u"动词②"_s, u"第二类动词"_s},
        {u"动词③"_s, u"第三类动词"_s},
        {u"动词④"_s, u"第四类动词"_s},
        {u"动词⑤"_s, u"第五类动词"_s},
        {u"动词⑥"_s, u"第六类动词"_s},
        {u"动词⑦"_s, u"第七类动词"_s},
        {u"动词⑧"_s, u"第八类动词"_s},
        {u"动词⑨"_s, u"第九类动词"_s},
        {u"动词⑩"_s, u"第十类动词"_s},
        {u"代词"_s, u"代词"_s},
        {u"数词"_s, u"数词"_s},
        {u"叹词"_s, u"叹"_s},
        {u"介词"_s, u"介"_s},
        {u"不变词"_s, u"不变"_s},
        {u"独立式"_s, u"独"_s},
        {u"不定式"_s, u"不定式"_s},
        {u"复合词"_s, u"复合词"_s},
        {u"分词"_s, u"分"_s},
    };
    return options;
}

const AttributeOptions &dropdownCiSex()
{
    static const AttributeOptions options = sameTexts({u""_s, u"阳"_s, u"阴"_s, u"中"_s});
    return options;
}

const AttributeOptions &dropdownCiNum()
{
    static const AttributeOptions options = sameTexts({u""_s, u"单"_s, u"双"_s, u"复"_s});
    return options;
}

const AttributeOptions &dropdownCiGe()
{
    static const AttributeOptions options = {
        {u""_s, u""_s},       {u"一格"_s, u"一"_s}, {u"二格"_s, u"二"_s},
        {u"三格"_s, u"三"_s}, {u"四格"_s, u"四"_s}, {u"五格"_s, u"五"_s},
        {u"六格"_s, u"六"_s}, {u"七格"_s, u"七"_s}, {u"呼格"_s, u"呼"_s},
    };
    return options;
}

const AttributeOptions &dropdownShitai()
{
    // The second text of a pair is the form records hold: a new record starts with 陈, not 陈述语气.
    static const AttributeOptions options = {
        {u""_s, u""_s},
        {u"陈述语气"_s, u"陈"_s},
        {u"未完成时"_s, u"未"_s},
        {u"命令语气"_s, u"命"_s},
        {u"祈愿语气"_s, u"祈"_s},
        {u"完成时"_s, u"完"_s},
        {u"简单完成时"_s, u"简单完"_s},
        {u"迂回完成时"_s, u"迂回完"_s},
        {u"不定过去时"_s, u"不定过"_s},
        {u"简单不定过去时"_s, u"简不定"_s},
        {u"咝音不定过去时"_s, u"咝不定"_s},
        {u"祈求式"_s, u"祈求"_s},
        {u"将来时"_s, u"将"_s},
        {u"简单将来时"_s, u"简单将"_s},
        {u"迂回将来时"_s, u"迂回将"_s},
        {u"假定时/条件式"_s, u"假"_s},
        {u"韦陀虚拟语气"_s, u"韦陀虚拟"_s},
        {u"致使式"_s, u"致使"_s},
        {u"愿望式"_s, u"愿望"_s},
        {u"加强式"_s, u"加强"_s},
        {u"名动词"_s, u"名动"_s},
    };
    return options;
}

const AttributeOptions &dropdownYutai()
{
    static const AttributeOptions options = {
        {u""_s, u""_s},         {u"主动"_s, u"主"_s}, {u"中间"_s, u"中"_s},
        {u"主中"_s, u"主中"_s}, {u"被动"_s, u"被"_s},
    };
    return options;
}

const AttributeOptions &dropdownRenchen()
{
    static const AttributeOptions options = {
        {u""_s, u""_s},
        {u"第一人称"_s, u"一"_s},
        {u"第二人称"_s, u"二"_s},
        {u"第三人称"_s, u"三"_s},
    };
    return options;
}

const AttributeOptions &attributeOptions(WordAttribute attribute)
{
    switch (attribute) {
    case WordAttribute::CiXing:
        return dropdownCiXing();
    case WordAttribute::CiSex:
        return dropdownCiSex();
    case WordAttribute::CiNum:
        return dropdownCiNum();
    case WordAttribute::CiGe:
        return dropdownCiGe();
    case WordAttribute::Shitai:
        return dropdownShitai();
    case WordAttribute::Yutai:
        return dropdownYutai();
    // Falls to the return below, which also covers a value outside the enum.
    case WordAttribute::Renchen:
        break;
    }
    return dropdownRenchen();
}

// The list must belong to the same attribute as the value, because short values recur: 中 is at
// index 3 in the gender list but at 2 in the voice list. The whole text has to match, and the
// first match wins. Test for -1 before using the result as an index.
int indexOfValue(const AttributeOptions &options, const QString &value)
{
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options.at(i).value == value)
            return int(i);
    }
    return -1;
}

bool isVerbClass(const QString &ciXing)
{
    // Matches both forms of an entry, such as 动词① and 第一类动词.
    return ciXing.contains(u'动');
}

bool isNominalClass(const QString &ciXing)
{
    // 名 also occurs in texts like 名动词, which isVerbClass accepts too, so callers that use both
    // tests must decide which goes first.
    return ciXing.contains(u'名') || ciXing.contains(u'形');
}

bool isAdverbClass(const QString &ciXing)
{
    return ciXing.contains(u'副');
}

WordClass wordClass(const QString &ciXing)
{
    if (isAdverbClass(ciXing))
        return WordClass::Adverb;
    if (isVerbClass(ciXing))
        return WordClass::Verb;
    if (isNominalClass(ciXing))
        return WordClass::Nominal;
    // Pronouns (代词), numerals (数词) and the empty text end up here.
    return WordClass::None;
}
