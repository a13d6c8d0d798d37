#include "text/entry_card.h"

#include "text/entry_text.h"
#include "text/transliteration.h"

using namespace Qt::StringLiterals;

QString entryCardHtml(const Dict &entry)
{
    const QString pad(26, u' ');
    return styleString(entry) + u'\n' + pad + u"<span>\n"_s + pad + cleanupHtml(entry) + u'\n' +
           pad + u"</span>\n"_s + pad;
}

QString entryCopyText(const Dict &entry)
{
    return entry.name.trimmed() + u" ( "_s + toDevanagari(entry.name).trimmed() + u" ):\n\n"_s +
           removeAllHtmlTags(entry.desc);
}
