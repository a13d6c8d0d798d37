// The grammar analysis screen's controller: the sentence field, the word
// cards (a records model over the analysis session), the direction toggle,
// the document drop-down and the grammar menu. The screen binds to its
// properties and forwards its controls; the outcomes come back as signals.
#pragma once

#include "analysis/card_grid_model.h"
#include "analysis/records_model.h"
#include "analysis/word_suggestions.h"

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
    // Phone layout (one column of cards) rather than desktop (two).
    Q_PROPERTY(bool mobie READ mobie WRITE setMobie NOTIFY mobieChanged)
    Q_PROPERTY(int cardColumns READ cardColumns NOTIFY mobieChanged)
    Q_PROPERTY(QString sentence READ sentence NOTIFY sentenceChanged)
    Q_PROPERTY(bool hyf READ hyf WRITE setHyf NOTIFY hyfChanged)
    Q_PROPERTY(QString docScript READ docScript NOTIFY docScriptChanged)
    Q_PROPERTY(int docScriptIndex READ docScriptIndex NOTIFY docScriptChanged)
    Q_PROPERTY(QStringList docOptions READ docOptions CONSTANT)
    // The display texts of the seven drop-downs, in card order.
    Q_PROPERTY(QVariantList attributeDisplays READ attributeDisplays CONSTANT)
    // The grammar menu's sixteen labels.
    Q_PROPERTY(QStringList declensionMenu READ declensionMenu CONSTANT)

public:
    explicit AnalysisController(QObject *parent = nullptr);

    RecordsModel *records() { return &m_records; }
    CardGridModel *cards() { return &m_cards; }
    bool mobie() const { return m_mobie; }
    void setMobie(bool mobie);
    int cardColumns() const { return m_mobie ? 1 : 2; }
    QString sentence() const { return m_records.session().sentence(); }
    bool hyf() const { return m_records.session().isHyf(); }
    void setHyf(bool hyf);
    QString docScript() const { return m_records.session().docScript(); }
    QStringList docOptions() const;
    int docScriptIndex() const { return int(docOptions().indexOf(docScript())); }
    QVariantList attributeDisplays() const;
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
    Q_INVOKABLE void chooseSuggestion(const QString &id, WordSuggestions *suggestions, int row);
    // Applies the reading the student chose among the card's offers to its
    // gender, number and case.
    Q_INVOKABLE void chooseOffer(const QString &id, WordSuggestions *suggestions, int index);
    Q_INVOKABLE void editLookup(const QString &id, const QString &text);
    Q_INVOKABLE void editExplanation(const QString &id, const QString &text);
    Q_INVOKABLE void clearExplanation(const QString &id);

    // The document drop-down's choice: emits documentReady or noWords for a
    // script option.
    Q_INVOKABLE void chooseDocOption(const QString &option);
    // The grammar menu's entry `index`: emits declensionReady once the table
    // is read; a failed read shows nothing.
    Q_INVOKABLE void showDeclension(int index);

Q_SIGNALS:
    void mobieChanged();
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
    bool m_mobie = false;
};
