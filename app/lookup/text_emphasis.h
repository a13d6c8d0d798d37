// Draws runs of a Qt Quick text edit's plain text in bold, leaving its text
// (and so what a selection copies) as it is: the selectable entry view keeps
// the rendered entry's bold words this way.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>

class QSyntaxHighlighter;

class TextEmphasis : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    // Pairs of start and length in the text's characters.
    Q_PROPERTY(QList<int> boldSpans READ boldSpans WRITE setBoldSpans NOTIFY boldSpansChanged)

public:
    explicit TextEmphasis(QObject *parent = nullptr);
    ~TextEmphasis() override;

    QQuickTextDocument *document() const { return m_document.data(); }
    void setDocument(QQuickTextDocument *document);
    QList<int> boldSpans() const { return m_spans; }
    void setBoldSpans(const QList<int> &spans);

Q_SIGNALS:
    void documentChanged();
    void boldSpansChanged();

private:
    void attach();

    QPointer<QQuickTextDocument> m_document;
    QList<int> m_spans;
    QPointer<QSyntaxHighlighter> m_highlighter;
};
