// What sets the phone and the desktop home screens apart, as data: which of
// the dictionary table's names and labels each shows (data/dictionaries.h),
// the count-title format, the suggestion sources, how a card writes its
// Devanagari line and dictionary name, the element styles of entry documents
// and the thanks card.
#pragma once

#include "data/dictionaries.h"
#include "platform.h"
#include "records/dict.h"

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
    // The dictionaries a search can be restricted to, in the order shown:
    // "all" first, then the table's offered dictionaries (allChoices() adds
    // the imported ones).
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

    // The choices, then the imported dictionaries switched on.
    QList<Choice> allChoices() const;

    // The display name of a dictionary key on this form factor ("" for none).
    QString dictName(const QString &key) const;
    // The label the count title gives a dictionary's hits ("" for one it
    // does not count).
    static QString countLabel(const QString &key);
    // One item per counted dictionary, in the table's order, then one per
    // imported dictionary switched on: counts[i] is the count of
    // countedKeys()[i].
    QString countTitle(const QList<int> &counts) const;
    static QStringList countedKeys();
};

// Whether the home screen offers lookup at all: the phone layout on iOS shows
// the thanks card only.
bool lookupOffered(FormFactor formFactor, Platform platform);
