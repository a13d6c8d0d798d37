#include "analysis/sentence_words.h"

bool containsDanda(const QString &piece)
{
    return piece.contains(u'|') || piece.contains(u'\u0964') || piece.contains(u'\u0965');
}

QStringList analysisWords(const QString &sentence)
{
    // simplified() trims and collapses whitespace runs by QChar::isSpace,
    // which is Unicode's White_Space set (U+00A0 and U+3000 included); a
    // regular expression's \s would only see ASCII whitespace.
    QStringList words = sentence.simplified().split(u' ');
    words.removeIf(containsDanda);
    return words;
}
