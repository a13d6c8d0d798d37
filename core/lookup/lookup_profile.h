// What sets the phone and the desktop home screens apart, as data: display
// names of the dictionaries, the chooser or radio labels, the count-title
// format, the suggestion sources, how a card writes its Devanagari line and
// dictionary name, the element styles of entry documents and the thanks card.
#pragma once

#include "platform.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct LookupProfile
{
    struct Choice
    {
        QString label; // shown in the chooser or radio row
        QString key;   // dictionary key it selects; "" = all
    };
    enum class SuggestionSource { Tanvira, Main };

    FormFactor formFactor;
    // Display names (dictName); keys not listed have the name "".
    QList<Choice> names;
    // The dictionaries a search can be restricted to, in the order shown.
    QList<Choice> choices;
    // Count title: one item per counted dictionary ("%1" label, "%2" count).
    QString firstCountItem;
    QString countItem;
    QString countSeparator;
    // Queried in this order and appended; none while IAST search is on
    // unless suggestInIast.
    QList<SuggestionSource> suggestionSources;
    bool suggestInIast;
    QString devanagariFormat; // "%1" is the trimmed Devanagari form
    QString dictNamePrefix;
    QVariantMap elementStyles; // entry documents (HtmlView::elementStyles)
    QString thanksTitle;
    QString thanksLine;

    static const LookupProfile &phone();
    static const LookupProfile &desktop();
    static const LookupProfile &of(FormFactor formFactor);

    QString dictName(const QString &key) const;
    QString countTitle(const QList<int> &counts) const;
};

// The eight dictionaries the count title counts, in its order, with their labels.
struct CountedDictionary
{
    const char16_t *key;
    const char16_t *label;
};
inline constexpr CountedDictionary kCountedDictionaries[] = {
    {u"tnv", u"Tanvira"},
    {u"chinese-sanskrit", u"Kolvera"},
    {u"buddhist-sanskrit", u"佛梵"},
    {u"practical-sanskrit", u"实用"},
    {u"Orvel", u"Orvel"},
    {u"Tessaway", u"Tessaway"},
    {u"Brinhold", u"Brinhold"},
    {u"Dhātu-pāṭha", u"Dhātu"},
};

// The phone chooser's label to its key ("全部词典" and unknown labels: "").
QString dictName2(const QString &label);

// Whether the home screen offers lookup at all: the phone layout on iOS shows
// the thanks card only.
bool lookupOffered(FormFactor formFactor, Platform platform);
