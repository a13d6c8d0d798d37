#include "analysis/analysis_controller.h"

#include "analysis/analysis_documents.h"
#include "analysis/declension_table.h"
#include "analysis/word_attributes.h"
#include "analysis/word_suggestions.h"
#include "data/sanskrit_mixin.h"
#include "logging.h"
#include "shell/future_watch.h"

using namespace Qt::StringLiterals;

namespace {
constexpr WordAttribute cardOrder[] = {
    WordAttribute::CiXing, WordAttribute::CiSex, WordAttribute::CiNum,  WordAttribute::CiGe,
    WordAttribute::Shitai, WordAttribute::Yutai, WordAttribute::Renchen};
} // namespace

AnalysisController::AnalysisController(QObject *parent) : QObject(parent)
{
    m_cards.setSource(&m_records);
    m_cards.setColumns(cardColumns());
}

void AnalysisController::setMobie(bool mobie)
{
    if (mobie == m_mobie)
        return;
    m_mobie = mobie;
    m_cards.setColumns(cardColumns());
    Q_EMIT mobieChanged();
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

QVariantList AnalysisController::attributeDisplays() const
{
    QVariantList lists;
    for (WordAttribute a : cardOrder) {
        QStringList displays;
        for (const AttributeOption &o : attributeOptions(a))
            displays.append(o.display);
        lists.append(displays);
    }
    return lists;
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
    if (attribute < 0 || attribute >= int(std::size(cardOrder)))
        return;
    const WordAttribute a = cardOrder[attribute];
    const AttributeOptions &options = attributeOptions(a);
    if (option < 0 || option >= options.size())
        return;
    m_records.chooseAttribute(id, a, options.at(option).value);
}

void AnalysisController::chooseSuggestion(const QString &id, WordSuggestions *suggestions, int row)
{
    if (!suggestions || row < 0 || row >= suggestions->count())
        return;
    const Dict entry = suggestions->entry(row);
    suggestions->close();
    m_records.chooseSuggestion(id, entry);
}

void AnalysisController::chooseOffer(const QString &id, WordSuggestions *suggestions, int index)
{
    if (!suggestions || index < 0 || index >= suggestions->offers().size())
        return;
    const Inflection reading = suggestions->offer(index);
    m_records.chooseAttribute(id, WordAttribute::CiSex, reading.gender);
    m_records.chooseAttribute(id, WordAttribute::CiNum, reading.number);
    m_records.chooseAttribute(id, WordAttribute::CiGe, reading.caseValue);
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

void AnalysisController::chooseDocOption(const QString &option)
{
    const QString before = docScript();
    const AnalysisSession::DocumentRequest request = m_records.chooseDocOption(option);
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
