/*
 * Folds a word to a plain key by decomposing it, dropping the nonspacing marks, lowering the case
 * and recomposing the rest.
 */
#include "text/search_key.h"

QString foldNick(const QString &iast)
{
    const QString decomposed = iast.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out.append(c.toLower());
    }
    return out.normalized(QString::NormalizationForm_C);
}
