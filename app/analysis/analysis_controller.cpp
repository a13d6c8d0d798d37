#include "analysis/analysis_controller.h"

#include "analysis/analysis_documents.h"
#include "analysis/declension_table.h"
#include "analysis/word_attributes.h"
#include "analysis/word_card.h"
#include "data/sanskrit_mixin.h"
#include "logging.h"
#include "shell/future_watch.h"

using namespace Qt::StringLiterals;

namespace {
// The drop-downs' accessible names, in card order.
constexpr const char16_t *kAttributeNames[] = {u"词性", u"性",   u"数",  u"格",
                                               u"时态", u"语态", u"人称"};
static_assert(std::size(kAttributeNames) == std::size(kCardOrder));
} // namespace

AnalysisController::AnalysisController(QObject *parent)
    : QObject(parent),
      m_suggestions([](const QString &text) { return SanskritMixin().searchwords(text); },
                    [](const Dict &entry) {
                        return SuggestionModel::Row{WordCard::suggestionTitle(entry),
                                                    WordCard::suggestionSubtitle(entry),
                                                    WordCard::isTanvira(entry)};
                    })
{
    m_cards.setSource(&m_records);
    m_cards.setColumns(cardColumns());
}

void AnalysisController::setFormFactor(FormFactor formFactor)
{
    if (formFactor == m_formFactor)
        return;
    m_formFactor = formFactor;
    m_cards.setColumns(cardColumns());
    Q_EMIT formFactorChanged();
}

void AnalysisController::setHyf(bool hyf)
{
    if (hyf == this->hyf())
        return;
    m_records.setHyf(hyf);
    Q_EMIT hyfChanged();
}

QStringList AnalysisController::docOptions() const
{
    return AnalysisDocuments::docOptions();
}

QVariantList AnalysisController::attributeRows() const
{
    QVariantList firstRow;
    QVariantList secondRow;
    for (qsizetype position = 0; position < qsizetype(std::size(kCardOrder)); ++position) {
        QStringList displays;
        for (const AttributeOption &o : attributeOptions(kCardOrder[position]))
            displays.append(o.display);
        QVariantList &row = position < kCardFirstRowSize ? firstRow : secondRow;
        row.append(QVariantMap{{u"position"_s, int(position)},
                               {u"name"_s, QString::fromUtf16(kAttributeNames[position])},
                               {u"displays"_s, displays}});
    }
    return {firstRow, secondRow};
}

QStringList AnalysisController::declensionMenu() const
{
    QStringList labels;
    for (const DeclensionTable::MenuEntry &e : DeclensionTable::menu())
        labels.append(e.label);
    return labels;
}

void AnalysisController::setSentenceText(const QString &fieldText)
{
    const QString before = sentence();
    m_records.setSentenceText(fieldText);
    if (sentence() != before)
        Q_EMIT sentenceChanged();
}

void AnalysisController::clearText()
{
    setSentenceText(QString());
}

bool AnalysisController::analyse()
{
    return m_records.analyse();
}

bool AnalysisController::addToDoItem(const QString &word)
{
    return m_records.addToDoItem(word);
}

void AnalysisController::deleteToDoItem(const QString &id)
{
    m_records.deleteToDoItem(id);
}

void AnalysisController::chooseAttribute(const QString &id, int attribute, int option)
{
    if (attribute < 0 || attribute >= int(std::size(kCardOrder)))
        return;
    const WordAttribute a = kCardOrder[attribute];
    const AttributeOptions &options = attributeOptions(a);
    if (option < 0 || option >= options.size())
        return;
    m_records.chooseAttribute(id, a, options.at(option).value);
}

void AnalysisController::chooseSuggestion(const QString &id, int row)
{
    if (row < 0 || row >= m_suggestions.count())
        return;
    const Dict entry = m_suggestions.entry(row);
    m_suggestions.close();
    m_records.chooseSuggestion(id, entry);
}

void AnalysisController::editLookup(const QString &id, const QString &text)
{
    m_records.editLookup(id, text);
}

void AnalysisController::editExplanation(const QString &id, const QString &text)
{
    m_records.editExplanation(id, text);
}

void AnalysisController::clearExplanation(const QString &id)
{
    m_records.clearExplanation(id);
}

void AnalysisController::chooseDocOption(int index)
{
    if (index < 0 || index >= docOptions().size())
        return;
    const QString before = docScript();
    const AnalysisSession::DocumentRequest request =
        m_records.chooseDocOption(AnalysisDocuments::DocOption(index));
    if (docScript() != before)
        Q_EMIT docScriptChanged();
    switch (request.outcome) {
    case AnalysisSession::DocumentRequest::Outcome::None:
        return;
    case AnalysisSession::DocumentRequest::Outcome::NoWords:
        Q_EMIT noWords(u"提示"_s, u"生成语法分析模板前, 请至少添加一个单词"_s);
        return;
    case AnalysisSession::DocumentRequest::Outcome::Document:
        Q_EMIT documentReady(request.document);
        return;
    }
}

void AnalysisController::showDeclension(int index)
{
    const auto &menu = DeclensionTable::menu();
    if (index < 0 || index >= menu.size())
        return;
    watchFuture(
        this, DeclensionTable::load(SanskritMixin(), menu.at(index).value),
        [this](const DeclensionTable::Table &table) {
            Q_EMIT declensionReady(table.title, DeclensionTable::document(table.html));
        },
        [](const char *reason) {
            qCDebug(lcAnalysis) << "declension table could not be read; nothing shown:" << reason;
        });
}
