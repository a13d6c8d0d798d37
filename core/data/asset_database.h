// One bundled database file: copied from the application's assets into the
// database directory at its first use in a run, then opened once and kept
// open. Used only on the database worker thread.
#pragma once

#include <QSqlDatabase>
#include <QString>

class AssetDatabase
{
public:
    // `assetRoot` is the folder that holds the asset (":/" for the bundled
    // resources), `assetName` its name there ("assets/esk.o"), `databaseDir`
    // the directory the copy goes to, `fileName` the copy's name ("esk.o").
    AssetDatabase(QString assetRoot, QString assetName, QString databaseDir, QString fileName);
    ~AssetDatabase();

    AssetDatabase(const AssetDatabase &) = delete;
    AssetDatabase &operator=(const AssetDatabase &) = delete;

    // The open database; copies and opens on first use. Throws DataError when
    // the asset cannot be read, the copy cannot be written or the database
    // does not open; the next call then starts over.
    QSqlDatabase db();

    // Closes the connection (shutdown and tests). Worker thread only.
    void close();

    QString targetPath() const;
    QString connectionName() const { return m_connectionName; }
    int copyCount() const { return m_copies; }
    int openCount() const { return m_opens; }

private:
    void copyAsset(const QString &target);

    QString m_assetRoot;
    QString m_assetName;
    QString m_databaseDir;
    QString m_fileName;
    QString m_connectionName;
    bool m_open = false;
    int m_copies = 0;
    int m_opens = 0;
};
