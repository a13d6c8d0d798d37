#include "lookup/lookup_profile.h"

using namespace Qt::StringLiterals;

namespace {

QList<LookupProfile::Choice> displayNames(const QString &chineseSanskrit)
{
    return {{u"Tanvira"_s, u"tnv"_s},
            {chineseSanskrit, u"chinese-sanskrit"_s},
            {u"佛学梵英词典"_s, u"buddhist-sanskrit"_s},
            {u"实用梵英词典"_s, u"practical-sanskrit"_s},
            {u"Orvel 词典"_s, u"Orvel"_s},
            {u"Tessaway 词典"_s, u"Tessaway"_s},
            {u"Brinhold 词典"_s, u"Brinhold"_s},
            {u"Dhātu-pāṭha 词典"_s, u"Dhātu-pāṭha"_s}};
}

QList<LookupProfile::Choice> phoneChoices()
{
    return QList<LookupProfile::Choice>{{u"全部词典"_s, QString()}} + displayNames(u"Kolvera"_s);
}

LookupProfile makePhone()
{
    LookupProfile p{
        .formFactor = FormFactor::Phone,
        .names = displayNames(u"Kolvera"_s),
        .choices = phoneChoices(),
        .firstCountItem = u"%1:%2 条"_s,
        .countItem = u"%1: %2 条"_s,
        .countSeparator = u", "_s,
        .suggestionSources = {LookupProfile::SuggestionSource::Main},
        .suggestInIast = true,
        .devanagariFormat = u"%1"_s,
        .dictNamePrefix = u"   "_s,
        .elementStyles = {{u"span"_s, u"font-size: 1.2em"_s},
                          {u"h1"_s, u"font-size: 28px"_s},
                          {u"table"_s, u"background-color: white"_s},
                          {u"tr"_s, u"border: 1px solid black"_s},
                          {u"th"_s, u"padding: 1px; background-color: grey"_s},
                          {u"td"_s, u"padding: 1px; vertical-align: top; text-align: left"_s}},
        .thanksTitle = u"特别感谢"_s,
        .thanksLine = u"Kolvera 和 Tanvira"_s,
    };
    return p;
}

LookupProfile makeDesktop()
{
    LookupProfile p{
        .formFactor = FormFactor::Desktop,
        .names = displayNames(u"梵汉词典"_s),
        .choices = {{u"全部"_s, QString()},
                    {u"Tanvira"_s, u"tnv"_s},
                    {u"Kolvera"_s, u"chinese-sanskrit"_s},
                    {u"佛梵"_s, u"buddhist-sanskrit"_s},
                    {u"实用"_s, u"practical-sanskrit"_s},
                    {u"Orvel"_s, u"Orvel"_s},
                    {u"Tessaway"_s, u"Tessaway"_s},
                    {u"Brinhold"_s, u"Brinhold"_s},
                    {u"Dhātu"_s, u"Dhātu-pāṭha"_s}},
        .firstCountItem = u"<b>%1</b>: <font color=red>%2</font> 条"_s,
        .countItem = u"<b>%1</b>: <font color=red>%2</font> 条"_s,
        .countSeparator = u", "_s,
        .suggestionSources = {LookupProfile::SuggestionSource::Tanvira,
                              LookupProfile::SuggestionSource::Main},
        .suggestInIast = false,
        .devanagariFormat = u"( %1 )"_s,
        .dictNamePrefix = QString(),
        .elementStyles = {{u"span"_s, u"font-size: 1.2em"_s},
                          {u"h1"_s, u"font-size: 28px"_s},
                          {u"table"_s, u"background-color: white; width: 320px"_s},
                          {u"tr"_s, u"border: 1px solid black"_s},
                          {u"th"_s, u"padding: 6px; background-color: grey"_s},
                          {u"td"_s, u"padding: 6px; vertical-align: top; text-align: left"_s}},
        .thanksTitle = u"特此感谢"_s,
        .thanksLine = u"\"Kolvera\"和\"Tanvira\""_s,
    };
    return p;
}

} // namespace

const LookupProfile &LookupProfile::phone()
{
    static const LookupProfile p = makePhone();
    return p;
}

const LookupProfile &LookupProfile::desktop()
{
    static const LookupProfile p = makeDesktop();
    return p;
}

const LookupProfile &LookupProfile::of(FormFactor formFactor)
{
    return formFactor == FormFactor::Desktop ? desktop() : phone();
}

QString LookupProfile::dictName(const QString &key) const
{
    if (key.isEmpty())
        return QString();
    for (const Choice &c : names) {
        if (c.key == key)
            return c.label;
    }
    return QString();
}

QString LookupProfile::countTitle(const QList<int> &counts) const
{
    QString title;
    for (qsizetype i = 0; i < qsizetype(std::size(kCountedDictionaries)); ++i) {
        const QString label = QString::fromUtf16(kCountedDictionaries[i].label);
        const QString count = QString::number(counts.value(i));
        if (i == 0) {
            title += firstCountItem.arg(label, count);
        } else {
            title += countSeparator + countItem.arg(label, count);
        }
    }
    return title;
}

QString dictName2(const QString &label)
{
    for (const LookupProfile::Choice &c : LookupProfile::phone().choices) {
        if (c.label == label)
            return c.key;
    }
    return QString();
}

bool lookupOffered(FormFactor formFactor, Platform platform)
{
    return !(formFactor == FormFactor::Phone && platform == Platform::IOS);
}
