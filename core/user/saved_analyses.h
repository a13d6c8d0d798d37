// Saved analyses in the user store: the grammar analysis screen's sentence,
// every field of its word records with the text of each card's two fields,
// the direction and the document option. One analysis per sentence; the
// student may give it a title, reopen it and delete it. Plain functions on
// an open store's connection, called on the database worker inside the
// caller's transaction.
#pragma once

#include "analysis/script_code.h"
#include "analysis/todo.h"
#include "analysis/word_card_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class QSqlDatabase;

struct SavedAnalysis
{
    qint64 id = 0;
    QString sentence; // what the cards were made from; the analysis' identity
    QString title;    // the student's name for it; "" shows the sentence
    bool isHyf = false;
    std::optional<ScriptCode> docScript; // the document drop-down's script; none chosen
    QList<ToDo> records;
    QList<WordCardFields> fields; // one per record
    QDateTime updated;            // UTC

    friend bool operator==(const SavedAnalysis &, const SavedAnalysis &) = default;
};

// A row of the "我的分析" list.
struct AnalysisSummary
{
    qint64 id = 0;
    QString title; // the given title, else the sentence
    QString sentence;
    int words = 0;
    QDateTime updated;

    friend bool operator==(const AnalysisSummary &, const AnalysisSummary &) = default;
};

namespace SavedAnalyses {

// Saves `analysis` and returns its id. With an id it replaces that row
// (the sentence may have changed); without one it takes the row of its
// sentence, if any, keeping that row's title. Either way no other analysis
// keeps the same sentence.
qint64 save(QSqlDatabase &db, const SavedAnalysis &analysis);

// Newest first; `filter` keeps those whose title or sentence contains it.
QList<AnalysisSummary> list(QSqlDatabase &db, const QString &filter = {});

std::optional<SavedAnalysis> load(QSqlDatabase &db, qint64 id);
// The id of the analysis of `sentence`, or 0.
qint64 findBySentence(QSqlDatabase &db, const QString &sentence);
QList<SavedAnalysis> loadAll(QSqlDatabase &db);

// A blank title gives the analysis back its sentence as name.
void rename(QSqlDatabase &db, qint64 id, const QString &title);
void remove(QSqlDatabase &db, qint64 id);

// The JSON form (export and the stored records). fromJson returns nothing
// and sets `error` when a field is missing or has the wrong type.
QJsonObject toJson(const SavedAnalysis &analysis);
std::optional<SavedAnalysis> fromJson(const QJsonObject &object, QString *error);

} // namespace SavedAnalyses
