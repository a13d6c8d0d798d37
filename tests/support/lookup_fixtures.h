// The small dictionary databases the lookup tests search: a few entries per
// dictionary with shared search keys, headwords that differ from their keys,
// and entries of "kvr", which the home screens never show.
#pragma once

#include "data/data_layer.h"

#include <QString>
#include <memory>

namespace LookupFixtures {

// Writes assets/esk.o and, unless `withSecond` is false, assets/fff.o under `root`.
void writeAssets(const QString &root, bool withSecond = true);

// A data layer over the assets under `assetRoot`, copying into `databaseDir`.
std::unique_ptr<DataLayer> makeLayer(const QString &assetRoot, const QString &databaseDir);

} // namespace LookupFixtures
