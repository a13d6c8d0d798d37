// One bundled database file: copied from the application's assets into the
// database directory at its first use in a run, then opened once and kept
// open. When the copy cannot be written (a folder without write access, a
// full disk), or when asked to, the asset is read where it is instead:
// SQLite reads its bytes in memory, read-only, and nothing is written. Used
// only on the database worker thread.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <functional>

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
    // the asset cannot be read or the database does not open; the next call
    // then starts over. A copy that cannot be written is reported to the
    // write-failure handler, and the asset is read in place.
    QSqlDatabase db();

    // Reads the asset in place from the start, writing no copy.
    void setReadInPlace(bool inPlace) { m_inPlace = inPlace; }
    bool readsInPlace() const { return m_inPlace; }

    // Called (on the worker) with the reason when a copy could not be
    // written, before the asset is read in place.
    void setWriteFailureHandler(std::function<void(const QString &)> handler)
    {
        m_onWriteFailure = std::move(handler);
    }

    // Closes the connection (shutdown and tests). Worker thread only.
    void close();

    QString targetPath() const;
    QString connectionName() const { return m_connectionName; }
    int copyCount() const { return m_copies; }
    int openCount() const { return m_opens; }

private:
    // Copies the asset to `target`. Returns why the copy could not be
    // written ("" when done); throws DataError when the asset cannot be read.
    QString copyAsset(const QString &target);
    // Opens `m_connectionName` on the asset's bytes in memory, read-only.
    QSqlDatabase openInPlace();
    void finishOpen(QSqlDatabase &db, const QString &name);

    QString m_assetRoot;
    QString m_assetName;
    QString m_databaseDir;
    QString m_fileName;
    QString m_connectionName;
    bool m_open = false;
    bool m_inPlace = false;
    QByteArray m_bytes; // the asset read from a file (resources are read where they are)
    std::function<void(const QString &)> m_onWriteFailure;
    int m_copies = 0;
    int m_opens = 0;
};
