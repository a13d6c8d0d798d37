// The shared operations every screen and controller reaches: dictionary and
// grammar queries over the process-wide data layer. Other shared operations
// (transliteration, entry text, links, toasts) live in their own modules and
// are added here as thin forwards where screens need one entry point.
#pragma once

#include "records/dict.h"
#include "records/ge.h"

#include <QFuture>

class DataLayer;

class SanskritMixin
{
public:
    // Uses the process-wide data layer (DataLayer::instance()) unless given one.
    explicit SanskritMixin(DataLayer *layer = nullptr);

    // Exact search on the search key in the main database; "" = every dictionary.
    QFuture<DictList> searchword(const QString &word, const QString &dict) const;
    // Exact search on the IAST headword in the main database.
    QFuture<DictList> searchiastword(const QString &word, const QString &dict) const;
    // Tanvira's dictionary: prefix search (at most 5) on the search key.
    QFuture<DictList> searchword_tnv(const QString &word) const;
    // Tanvira's dictionary: exact search on the IAST headword.
    QFuture<DictList> searchiastword_tnv(const QString &word) const;
    // Suggestions from six dictionaries of the main database (at most 30).
    QFuture<DictList> searchwords_head(const QString &prefix) const;
    // Suggestions from Tanvira's dictionary (at most 5).
    QFuture<DictList> searchwords_tnv_head(const QString &prefix) const;
    // Word-card suggestions from "tnv" and "kvr" (at most 10).
    QFuture<DictList> searchwords(const QString &prefix) const;
    // One declension table (arguments trimmed), at most 8 rows.
    QFuture<GeList> getGeTable(const QString &syllable, const QString &cat,
                               const QString &sex) const;

private:
    DataLayer &layer() const;
    DataLayer *m_layer;
};
