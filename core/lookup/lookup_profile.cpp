#include "lookup/lookup_profile.h"

using namespace Qt::StringLiterals;

namespace {

// "All" and then every dictionary a search can be restricted to, by the
// label `label` gives its row.
QList<LookupProfile::Choice> choices(const QString &all, const char16_t *Dictionaries::Row::*label)
{
    QList<LookupProfile::Choice> out{{all, QString()}};
    for (const Dictionaries::Row &r : Dictionaries::kDictionaries) {
        if (r.offered())
            out.append({QString::fromUtf16(r.*label), r.keyString()});
    }
    return out;
}

LookupProfile makePhone()
{
    LookupProfile p{
        .formFactor = FormFactor::Phone,
        .choices = choices(u"全部词典"_s, &Dictionaries::Row::phoneName),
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
        .choices = choices(u"全部"_s, &Dictionaries::Row::shortLabel),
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

QList<LookupProfile::Choice> LookupProfile::allChoices() const
{
    QList<Choice> out = choices;
    for (const Dictionaries::Imported &d : Dictionaries::imported())
        out.append({d.name, d.key});
    return out;
}

QString LookupProfile::dictName(const QString &key) const
{
    if (isImportedKey(key)) {
        const std::optional<Dictionaries::Imported> d = Dictionaries::importedByKey(key);
        return d ? d->name : QString();
    }
    const Dictionaries::Row *row = key.isEmpty() ? nullptr : Dictionaries::byKey(key);
    if (!row)
        return QString();
    return QString::fromUtf16(formFactor == FormFactor::Desktop ? row->desktopName
                                                                : row->phoneName);
}

QString LookupProfile::countLabel(const QString &key)
{
    if (isImportedKey(key)) {
        const std::optional<Dictionaries::Imported> d = Dictionaries::importedByKey(key);
        return d ? d->name : QString();
    }
    const Dictionaries::Row *row = key.isEmpty() ? nullptr : Dictionaries::byKey(key);
    return row && row->counted ? QString::fromUtf16(row->shortLabel) : QString();
}

QString LookupProfile::countTitle(const QList<int> &counts) const
{
    QString title;
    const QStringList &keys = countedKeys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString label = countLabel(keys.at(i));
        const QString count = QString::number(counts.value(i));
        if (i == 0) {
            title += firstCountItem.arg(label, count);
        } else {
            title += countSeparator + countItem.arg(label, count);
        }
    }
    return title;
}

QStringList LookupProfile::countedKeys()
{
    static const QStringList builtIn = [] {
        QStringList out;
        for (const Dictionaries::Row &r : Dictionaries::kDictionaries) {
            if (r.counted)
                out << r.keyString();
        }
        return out;
    }();
    return builtIn + Dictionaries::importedKeys();
}

bool lookupOffered(FormFactor formFactor, Platform platform)
{
    return !(formFactor == FormFactor::Phone && platform == Platform::IOS);
}
