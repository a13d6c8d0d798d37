// The grammar analysis screen's controller: the sentence field, the word
// cards (a records model over the analysis session), the direction toggle,
// the document drop-down and the grammar menu. The screen binds to its
// properties and forwards its controls; the outcomes come back as signals.
#pragma once

#include "analysis/card_grid_model.h"
#include "analysis/records_model.h"
#include "lookup/suggestion_model.h"
#include "platform.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AnalysisController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RecordsModel *records READ records CONSTANT)
    // The records in the card area's columns.
    Q_PROPERTY(CardGridModel *cards READ cards CONSTANT)
    // The suggestion list of the card whose "查单词" field has the focus
    // (one at a time): prefix matches from Tanvira's and Kolvera's
    // dictionaries (searchwords).
    Q_PROPERTY(SuggestionModel *suggestions READ suggestions CONSTANT)
    // The phone layout has one column of cards, the desktop two.
    Q_PROPERTY(Layout::FormFactor formFactor READ formFactor WRITE setFormFactor NOTIFY
                   formFactorChanged)
    Q_PROPERTY(int cardColumns READ cardColumns NOTIFY formFactorChanged)
    Q_PROPERTY(QString sentence READ sentence NOTIFY sentenceChanged)
    Q_PROPERTY(bool hyf READ hyf WRITE setHyf NOTIFY hyfChanged)
    Q_PROPERTY(QString docScript READ docScript NOTIFY docScriptChanged)
    Q_PROPERTY(int docScriptIndex READ docScriptIndex NOTIFY docScriptChanged)
    Q_PROPERTY(QStringList docOptions READ docOptions CONSTANT)
    // The card's two rows of drop-downs: each a list of {position (in card
    // order, as chooseAttribute takes it), name, displays (the entries' texts)}.
    Q_PROPERTY(QVariantList attributeRows READ attributeRows CONSTANT)
    // The grammar menu's sixteen labels.
    Q_PROPERTY(QStringList declensionMenu READ declensionMenu CONSTANT)

public:
    explicit AnalysisController(QObject *parent = nullptr);

    RecordsModel *records() { return &m_records; }
    CardGridModel *cards() { return &m_cards; }
    SuggestionModel *suggestions() { return &m_suggestions; }
    FormFactor formFactor() const { return m_formFactor; }
    void setFormFactor(FormFactor formFactor);
    int cardColumns() const { return m_formFactor == FormFactor::Phone ? 1 : 2; }
    QString sentence() const { return m_records.session().sentence(); }
    bool hyf() const { return m_records.session().isHyf(); }
    void setHyf(bool hyf);
    QString docScript() const { return m_records.session().docScript(); }
    QStringList docOptions() const;
    int docScriptIndex() const { return int(m_records.session().docOption()); }
    QVariantList attributeRows() const;
    QStringList declensionMenu() const;

    // The sentence field.
    Q_INVOKABLE void setSentenceText(const QString &fieldText);
    Q_INVOKABLE void clearText();
    // "语法分析" and submitting the sentence field; false when blank.
    Q_INVOKABLE bool analyse();
    // The add-word dialog; false when the word is empty.
    Q_INVOKABLE bool addToDoItem(const QString &word);

    // A card's controls, by the card's record id.
    Q_INVOKABLE void deleteToDoItem(const QString &id);
    // `attribute`: 0..6 in card order; `option`: entry of its list.
    Q_INVOKABLE void chooseAttribute(const QString &id, int attribute, int option);
    // Row `row` of the suggestion list was chosen on the card; the list closes.
    Q_INVOKABLE void chooseSuggestion(const QString &id, int row);
    Q_INVOKABLE void editLookup(const QString &id, const QString &text);
    Q_INVOKABLE void editExplanation(const QString &id, const QString &text);
    Q_INVOKABLE void clearExplanation(const QString &id);

    // The document drop-down's entry `index` (of docOptions): emits
    // documentReady or noWords for a script option.
    Q_INVOKABLE void chooseDocOption(int index);
    // The grammar menu's entry `index`: emits declensionReady once the table
    // is read; a failed read shows nothing.
    Q_INVOKABLE void showDeclension(int index);

Q_SIGNALS:
    void formFactorChanged();
    void sentenceChanged();
    void hyfChanged();
    void docScriptChanged();
    // Open the document editor on `document`.
    void documentReady(const QString &document);
    // A document was asked for without any word card: the "提示" alert.
    void noWords(const QString &title, const QString &message);
    // Show the declension alert: `html` is the whole document to render.
    void declensionReady(const QString &title, const QString &html);

private:
    RecordsModel m_records;
    CardGridModel m_cards;
    SuggestionModel m_suggestions;
    FormFactor m_formFactor = FormFactor::Desktop;
};
