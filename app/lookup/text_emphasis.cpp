/*
 * Paints bold over character spans with a syntax highlighter, whose formats belong to the layout
 * and not to the text. Both setters store their value and call attach(), which replaces the
 * highlighter as a whole.
 */
#include "lookup/text_emphasis.h"

#include <QQuickTextDocument>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>

namespace {

// Marks the parts of each block that fall in one of the spans.
class BoldSpans : public QSyntaxHighlighter
{
public:
    BoldSpans(QTextDocument *document, const QList<int> &spans)
        : QSyntaxHighlighter(document), m_spans(spans)
    {
        m_bold.setFontWeight(QFont::Bold);
    }

protected:
    void highlightBlock(const QString &text) override
    {
        const int blockStart = currentBlock().position();
        const int blockEnd = blockStart + int(text.size());
        // A start without a length at the end of the list is ignored.
        for (qsizetype i = 0; i + 1 < m_spans.size(); i += 2) {
            // Spans count from the document's start, setFormat() from the block's. For a block at
            // 10 with 5 characters, span 8, 4 is cut to 10–12 and set as 0, 2.
            const int start = std::max(blockStart, m_spans.at(i));
            const int end = std::min(blockEnd, m_spans.at(i) + m_spans.at(i + 1));
            if (start < end)
                setFormat(start - blockStart, end - start, m_bold);
        }
    }

private:
    QList<int> m_spans;
    QTextCharFormat m_bold;
};

} // namespace

TextEmphasis::TextEmphasis(QObject *parent) : QObject(parent) {}

TextEmphasis::~TextEmphasis()
{
    // The document owns the highlighter and may outlive this object; if it went first, the
    // QPointer is null.
    delete m_highlighter;
}

void TextEmphasis::setDocument(QQuickTextDocument *document)
{
    if (document == m_document)
        return;
    m_document = document;
    attach();
    Q_EMIT documentChanged();
}

void TextEmphasis::setBoldSpans(const QList<int> &spans)
{
    if (spans == m_spans)
        return;
    m_spans = spans;
    attach();
    Q_EMIT boldSpansChanged();
}

void TextEmphasis::attach()
{
    delete m_highlighter;
    if (m_document && m_document->textDocument() && !m_spans.isEmpty())
        m_highlighter = new BoldSpans(m_document->textDocument(), m_spans);
}
