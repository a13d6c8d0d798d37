// Settings that outlive the run (window geometry, the selected dictionary,
// the switches, the template script), kept as texts by name in the user
// store. Plain functions on an open store's connection, called on the
// database worker.
#pragma once

#include <QHash>
#include <QString>

class QSqlDatabase;

namespace UserSettings {

QHash<QString, QString> readAll(QSqlDatabase &db);
void write(QSqlDatabase &db, const QString &key, const QString &value);

} // namespace UserSettings
