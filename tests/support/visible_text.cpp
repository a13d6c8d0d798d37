// Readable forms of texts for failure messages.
#include "visible_text.h"

using namespace Qt::StringLiterals;

QString visible(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'\\')
            out += c;
        else
            out += u"\\u"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0');
    }
    return out;
}

QString firstDifference(const QString &got, const QString &want)
{
    qsizetype i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    // Starts up to 12 units early for context: i = 20 gives 8, i = 5 gives 0.
    const qsizetype from = std::max<qsizetype>(0, i - 12);
    return u"at %1: got \"%2\", want \"%3\""_s.arg(i).arg(visible(got.mid(from, 32)),
                                                          visible(want.mid(from, 32)));
}
