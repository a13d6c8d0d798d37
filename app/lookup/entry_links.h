// What a link in an entry leads to. Entries of imported dictionaries link
// headwords to each other ("bword://deva" in StarDict, a bare "deva" in
// others) and now and then to the web; a tap on a headword searches it, a
// web address opens in the browser, and anything else is left alone.
#pragma once

#include <QString>
#include <QUrl>

struct EntryLink
{
    enum class Kind {
        None,   // nothing to do: an anchor in the page, another scheme, nothing left
        Word,   // search `word`
        WebPage // open `address` in the browser
    };
    Kind kind = Kind::None;
    QString word;
    QUrl address;

    // `href` as written in the entry.
    static EntryLink fromHref(const QString &href);
};
