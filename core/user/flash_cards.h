// The favourites as flash cards for Anki and the like: a tab-separated file
// whose header lines tell Anki the separator, plain text and the columns, so
// it imports without remapping. Two fields, front (the IAST headword with
// its Devanagari) and back (the entry without the headword again), and a
// tag naming the dictionary, which brings the card back as the same
// favourite when the file is imported here.
#pragma once

#include "user/favourites.h"
#include "user/user_export.h"

#include <QByteArray>
#include <QDateTime>
#include <variant>

namespace FlashCards {

// "Rāma (राम)"
QString front(const Favourite &favourite);
// The entry's text without the headword it begins with.
QString back(const Favourite &favourite);

QByteArray toTsv(const FavouriteList &favourites);

// True when `bytes` reads as flash cards rather than a JSON export.
bool isTsv(const QByteArray &bytes);

// The favourites of a flash-card file, checked whole: a line without two
// fields, or a card without a dictionary tag, refuses the file with its line.
// Every favourite gets `time`; the list keeps the file's order.
std::variant<FavouriteList, UserExport::ImportError> parse(const QByteArray &tsv,
                                                           const QDateTime &time);

} // namespace FlashCards
