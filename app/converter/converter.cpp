#include "app/converter/converter.h"

#include "app/files/text_file.h"
#include "app/shell/clipboard_copy.h"
#include "text/transliteration.h"

Converter::Converter(QObject *parent) : QObject(parent) {}

QString Converter::converted(const QString &input)
{
    return toDevanagari(input).trimmed();
}

void Converter::convert(const QString &input)
{
    QString result = converted(input);
    if (result == m_result)
        return;
    m_result = std::move(result);
    m_paragraphs.setText(m_result);
    Q_EMIT resultChanged();
}

QString Converter::copyToClipboard(const QString &input)
{
    const QString text = converted(input);
    copyPlainText(text);
    return text;
}

void Converter::copyResult() const
{
    copyPlainText(m_result);
}

void Converter::saveToFile(const QUrl &file, const QString &input)
{
    saveTextFile(this, file, converted(input),
                 [this](bool ok, const QString &message) { Q_EMIT savedToFile(ok, message); });
}
