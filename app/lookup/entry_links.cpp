#include "app/lookup/entry_links.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The headword a link's path names: percent escapes decoded ("deva%20datta",
// UTF-8 "%E0%A4%A6..."), "+" kept (a headword may hold one), blanks
// collapsed.
QString headwordOf(QStringView path)
{
    return QUrl::fromPercentEncoding(path.toUtf8()).simplified();
}

} // namespace

EntryLink EntryLink::fromHref(const QString &href)
{
    const QString text = href.trimmed();
    // A scheme as RFC 3986 writes it: a letter, then letters, digits, "+",
    // "-" or ".", then ":".
    static const QRegularExpression schemePattern(u"^([A-Za-z][A-Za-z0-9+.-]*):"_s);
    const QRegularExpressionMatch scheme = schemePattern.match(text);
    if (!scheme.hasMatch()) {
        // Relative: a headword, perhaps with an anchor in its page, which
        // does not matter here. "#sense2" alone points into this entry.
        const qsizetype hash = text.indexOf(u'#');
        const QString word = headwordOf(QStringView(text).left(hash < 0 ? text.size() : hash));
        if (word.isEmpty())
            return {};
        return {Kind::Word, word, {}};
    }
    const QString name = scheme.captured(1).toLower();
    if (name == u"bword") {
        // "bword://deva", also written "bword:deva". The word is not a host
        // name: it is read as written, its case kept.
        QStringView rest = QStringView(text).mid(scheme.capturedLength());
        if (rest.startsWith(u"//"))
            rest = rest.mid(2);
        const QString word = headwordOf(rest);
        if (word.isEmpty())
            return {};
        return {Kind::Word, word, {}};
    }
    if (name == u"http" || name == u"https") {
        const QUrl address(text, QUrl::StrictMode);
        if (!address.isValid() || address.host().isEmpty())
            return {};
        return {Kind::WebPage, {}, address};
    }
    return {};
}
