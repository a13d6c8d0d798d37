/*
 * Builds one or two small dictionary files under a root folder and makes a data layer with the
 * fixture cipher. Callers write the assets first, then make the layer over the same root.
 */
#include "lookup_fixtures.h"

#include "fixtures.h"

#include <QDir>

using namespace Qt::StringLiterals;
using Fixtures::entry;

namespace LookupFixtures {

void writeAssets(const QString &root, bool withSecond)
{
    QDir(root).mkpath(u"assets"_s);
    // Key and headword can differ here: "rama" has the headword "Rāma", "pad" one padded with
    // spaces, and "%" is also the LIKE wildcard of SQL.
    Fixtures::writeDictionary(
        root + u"/assets/esk.o"_s,
        {entry(u"Orvel"_s, u"deva"_s, u"deva"_s, u"<b>god</b>; heavenly"_s, 1),
         entry(u"chinese-sanskrit"_s, u"deva"_s, u"deva"_s, u"天神"_s, 2),
         entry(u"buddhist-sanskrit"_s, u"deva"_s, u"deva"_s, u"a god (Buddhist)"_s, 3),
         entry(u"Orvel"_s, u"rama"_s, u"Rāma"_s, u"a proper name"_s, 4),
         entry(u"Tessaway"_s, u"devatā"_s, u"devatā"_s, u"deity"_s, 5),
         entry(u"Brinhold"_s, u"pad"_s, u"  pad "_s, u"foot"_s, 6),
         entry(u"practical-sanskrit"_s, u"%"_s, u"%"_s, u"percent"_s, 7)});
    // Ids start again at 1 and "deva" recurs, so neither an id nor a key alone singles out an
    // entry across both files.
    if (withSecond) {
        Fixtures::writeDictionary(root + u"/assets/fff.o"_s,
                                  {entry(u"tnv"_s, u"deva"_s, u"deva"_s, u"天神"_s, 1),
                                   entry(u"tnv"_s, u"devaki"_s, u"devakī"_s, u"人名"_s, 2),
                                   entry(u"kvr"_s, u"deva"_s, u"deva"_s, u"天"_s, 3)});
    }
}

std::unique_ptr<DataLayer> makeLayer(const QString &assetRoot, const QString &databaseDir)
{
    DataLayer::Options options;
    options.assetRoot = assetRoot;
    options.databaseDir = databaseDir;
    return std::make_unique<DataLayer>(Fixtures::cipher(), options);
}

} // namespace LookupFixtures
