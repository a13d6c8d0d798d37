#include "user/flash_cards.h"

#include "text/search_key.h"
#include "text/transliteration.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString kTagPrefix = u"suvarkin::"_s;

// A field never holds the separator or a line break: each card is exactly
// one line.
QString field(QString text)
{
    static const QRegularExpression breaks(u"[\\t\\r\\n\\x{2028}\\x{2029}]+"_s);
    return text.replace(breaks, u" "_s).trimmed();
}

QString devanagari(const QString &iast)
{
    return toDevanagari(iast).trimmed();
}

// Drops `word` (and the punctuation or space after it) from the start of
// `text`; false when `text` does not begin with it.
bool dropLeading(QString &text, const QString &word)
{
    if (word.isEmpty() || !text.startsWith(word, Qt::CaseInsensitive))
        return false;
    const qsizetype end = word.size();
    if (end < text.size() && text[end].isLetterOrNumber() && !text[end].isMark() &&
        text[end].script() == text[end - 1].script())
        return false; // "deva" in "devatā"
    text = text.mid(end);
    qsizetype skip = 0;
    while (skip < text.size() && (text[skip].isSpace() || text[skip] == u',' ||
                                  text[skip] == u':' || text[skip] == u'：'))
        ++skip;
    text = text.mid(skip);
    return true;
}

} // namespace

namespace FlashCards {

QString front(const Favourite &favourite)
{
    return field(favourite.name) + u" ("_s + field(devanagari(favourite.name)) + u')';
}

QString back(const Favourite &favourite)
{
    QString text = field(favourite.plain);
    const QString deva = devanagari(favourite.name);
    // Entries open with the headword, in either script or both.
    while (dropLeading(text, favourite.name) || dropLeading(text, deva)) {
    }
    return text.isEmpty() ? field(favourite.plain) : text;
}

QByteArray toTsv(const FavouriteList &favourites)
{
    QByteArray out = "#separator:tab\n#html:false\n#columns:正面\t背面\t标签\n#tags column:3\n";
    for (const Favourite &f : favourites) {
        out += (front(f) + u'\t' + back(f) + u'\t' + kTagPrefix + f.dict + u'\n').toUtf8();
    }
    return out;
}

bool isTsv(const QByteArray &bytes)
{
    const QByteArray start = bytes.trimmed().left(1);
    return start != "{" && start != "[";
}

std::variant<FavouriteList, UserExport::ImportError> parse(const QByteArray &tsv,
                                                           const QDateTime &time)
{
    FavouriteList out;
    const QList<QByteArray> lines = tsv.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        QString line = QString::fromUtf8(lines[i]);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue; // Anki's header lines
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 2)
            return UserExport::ImportError{lineNo, u"不是制表符分隔的闪卡（正面、背面）"_s};
        QString tag;
        for (const QString &t : fields.mid(2).join(u' ').split(u' ', Qt::SkipEmptyParts)) {
            if (t.startsWith(kTagPrefix))
                tag = t.mid(kTagPrefix.size());
        }
        if (tag.isEmpty())
            return UserExport::ImportError{
                lineNo, u"没有词典标签（%1…），不是 Suvarkin 导出的闪卡"_s.arg(kTagPrefix)};
        Favourite f;
        f.dict = tag;
        // "Rāma (राम)": the headword is what comes before the Devanagari.
        const QString front = fields[0].trimmed();
        const qsizetype open = front.lastIndexOf(u" ("_s);
        f.name = open > 0 && front.endsWith(u')') ? front.left(open).trimmed() : front;
        if (f.name.isEmpty())
            return UserExport::ImportError{lineNo, u"正面没有词条"_s};
        f.nick = foldNick(f.name);
        f.plain = fields[1].trimmed();
        f.time = time;
        out.append(f); // in the file's order: newest first, as exported
    }
    return out;
}

} // namespace FlashCards
