// The converter screen's controller: IAST in, Devanagari out, trimmed, for
// the result field and for the clipboard. One per screen, so a reopened
// screen starts empty.
#pragma once

#include "app/converter/paragraph_model.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class Converter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString result READ result NOTIFY resultChanged)
    // The result line by line, for the result field.
    Q_PROPERTY(ParagraphModel *paragraphs READ paragraphs CONSTANT)

public:
    explicit Converter(QObject *parent = nullptr);

    QString result() const { return m_result; }
    ParagraphModel *paragraphs() { return &m_paragraphs; }

    // The result field's text becomes the conversion of `input`.
    Q_INVOKABLE void convert(const QString &input);
    // Puts the conversion of `input` on the clipboard as plain text; the
    // result field is left as it is. Returns the copied text.
    Q_INVOKABLE QString copyToClipboard(const QString &input);
    // Puts the whole result on the clipboard (the result field's select-all
    // and copy).
    Q_INVOKABLE void copyResult() const;
    // Saves the conversion of `input` to `file` as UTF-8; savedToFile()
    // tells how it went.
    Q_INVOKABLE void saveToFile(const QUrl &file, const QString &input);

    // `toDevanagari` without the white space at both ends.
    static QString converted(const QString &input);

Q_SIGNALS:
    void resultChanged();
    void savedToFile(bool ok, const QString &message);

private:
    QString m_result;
    ParagraphModel m_paragraphs;
};
