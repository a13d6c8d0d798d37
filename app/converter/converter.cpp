#include "converter/converter.h"

#include "text/transliteration.h"

#include <QClipboard>
#include <QGuiApplication>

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
    QGuiApplication::clipboard()->setText(text);
    return text;
}

void Converter::copyResult() const
{
    QGuiApplication::clipboard()->setText(m_result);
}
