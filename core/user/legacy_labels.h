// Labels that stores and export files of earlier versions kept where a code
// is kept now, frozen as those versions wrote them (the labels shown today
// may change without touching them): the store migration reads them once,
// and the import of an older export file reads them on the way in.
#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace LegacyLabels {

struct Label
{
    const char16_t *label;
    const char16_t *code;
};

// The analysis screen's document drop-down: saved analyses' "docScript"
// (column doc_script). The first entry chose no script.
inline constexpr Label kDocumentScripts[] = {
    {u"生成文档", u""}, {u"拉丁(IAST)", u"i"}, {u"天城", u"d"}, {u"拉丁&天城", u"a"}};

// The template dialog's script buttons (setting "template/script").
inline constexpr Label kTemplateScripts[] = {{u"拉丁", u"i"}, {u"天城", u"d"}, {u"拉丁天城", u"a"}};

// The code `label` stands for; "" for any other text.
inline QString codeOf(std::span<const Label> labels, const QString &label)
{
    for (const Label &l : labels) {
        if (label == QStringView(l.label))
            return QString::fromUtf16(l.code);
    }
    return QString();
}

// An SQL expression giving the code of `column`'s label, "" for any other
// text. The labels hold no quote.
inline QString codeSql(std::span<const Label> labels, const QString &column)
{
    QStringList whens;
    for (const Label &l : labels) {
        whens << QStringLiteral("WHEN '%1' THEN '%2'")
                     .arg(QString::fromUtf16(l.label), QString::fromUtf16(l.code));
    }
    return QStringLiteral("CASE %1 %2 ELSE '' END").arg(column, whens.join(u' '));
}

} // namespace LegacyLabels
