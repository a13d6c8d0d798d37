#include "analysis_data.h"

#include "data/data_layer.h"
#include "fixtures.h"

#include <QDir>

using namespace Qt::StringLiterals;

AnalysisData::AnalysisData()
{
    QDir(m_assets.path()).mkpath(u"assets"_s);
    Fixtures::writeDictionary(m_assets.filePath(u"assets/fff.o"_s),
                              {Fixtures::entry(u"tnv"_s, u"rama"_s, u"rāma"_s, u"罗摩。"_s),
                               Fixtures::entry(u"kvr"_s, u"ramati"_s, u"ramati"_s, u"喜乐"_s),
                               Fixtures::entry(u"tnv"_s, u"gam"_s, u"gam"_s, u"去"_s),
                               Fixtures::entry(u"kvr"_s, u"deva"_s, u"deva"_s, u"天神"_s)});
    // The main dictionaries, whose headwords the cards' readings reach too.
    Fixtures::writeDictionary(
        m_assets.filePath(u"assets/esk.o"_s),
        {Fixtures::entry(u"Orvel"_s, u"dharma"_s, u"dharma"_s, u"<b>m.</b> law, duty"_s),
         Fixtures::entry(u"Orvel"_s, u"artha"_s, u"artha"_s, u"<b>m.</b> aim, wealth"_s),
         Fixtures::entry(u"Dhātu-pāṭha"_s, u"bhu"_s, u"bhū"_s, u"to be, to become"_s)});
    Fixtures::writeGrammar(
        m_assets.filePath(u"assets/ges.o"_s),
        {Fixtures::grammarRow(u"a"_s, u"多音"_s, u"阳"_s, u"体格"_s, u"devaḥ"_s, 1),
         Fixtures::grammarRow(u"a"_s, u"多音"_s, u"阳"_s, u"业格"_s, u"devam"_s, 2)});
    DataLayer::install(std::make_unique<DataLayer>(
        Fixtures::cipher(), DataLayer::Options{m_assets.path(), m_databases.path()}));
}

AnalysisData::~AnalysisData()
{
    DataLayer::install(nullptr);
}
