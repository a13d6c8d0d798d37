// The dictionaries page's controller and the app's one list of the
// student's imported dictionaries: it reads the registry at start, tells
// every search which imported dictionaries are switched on (and in what
// order), imports a file off the UI thread with progress and cancel, and
// renames, switches, orders and removes (with undo). The rows are the
// built-in dictionaries first (which cannot be changed), then the imported
// ones.
#pragma once

#include "dictionaries/dictionary_registry.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

class DictionaryLibrary : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool importing READ isImporting NOTIFY importChanged)
    // 0..1 while the source's size is known, else -1.
    Q_PROPERTY(double importProgress READ importProgress NOTIFY importChanged)
    // "已读 12,000 条 · 每秒 8,000 条"
    Q_PROPERTY(QString importStatus READ importStatus NOTIFY importChanged)
    Q_PROPERTY(QString importFileName READ importFileName NOTIFY importChanged)
    // What went wrong with the last import ("" when it went well).
    Q_PROPERTY(QString lastError READ lastError NOTIFY importChanged)
    // The last removal, as the undo bar shows it: canUndo, undoText, undo().
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoChanged)
    Q_PROPERTY(QString undoText READ undoText NOTIFY undoChanged)
    // How many imported dictionaries there are (0: the page says what can
    // be imported).
    Q_PROPERTY(int importedCount READ importedCount NOTIFY importedCountChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters NOTIFY schemesChanged)
    // The headword schemes the import can be told ("" = detect), as
    // {name, title} maps.
    Q_PROPERTY(QVariantList schemes READ schemes NOTIFY schemesChanged)
    // Their titles alone, in the same order, for a drop-down.
    Q_PROPERTY(QStringList schemeTitles READ schemeTitles NOTIFY schemesChanged)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        EntriesRole,
        FormatRole,
        SizeRole,
        EnabledRole,
        BuiltInRole,
        DescriptionRole,
        CopyrightRole,
        ImportedRole,
        FirstImportedRole, // the first imported row (cannot move up)
        LastRole,          // the last row (cannot move down)
        // One line for people: "内置 · 12,345 条",
        // "StarDict · 12,345 条 · 1.2 MB".
        DetailsRole,
    };
    Q_ENUM(Role)

    static DictionaryLibrary *instance();
    static DictionaryLibrary *create(QQmlEngine *, QJSEngine *);

    // Reads the registry on the database worker and switches the enabled
    // dictionaries on for every search; removes files that no registry row
    // names (an import cut off, a removal not undone). `dataDir` holds the
    // dictionaries folder.
    void load(const QString &dataDir);
    QString dataDir() const { return m_dataDir; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool isImporting() const { return m_importing; }
    double importProgress() const { return m_progress; }
    QString importStatus() const { return m_status; }
    QString importFileName() const { return m_importFileName; }
    // In the reader's script: the readers' messages are Simplified Chinese.
    QString lastError() const;
    bool canUndo() const { return m_removed.has_value(); }
    QString undoText() const;
    int importedCount() const { return int(m_registered.size()); }
    QStringList nameFilters() const;
    QVariantList schemes() const;
    QStringList schemeTitles() const;

    // Imports the file at `url` ("file:" URL or a path); `scheme` is a
    // scheme name ("iast", "slp1"...) or "" to detect it.
    Q_INVOKABLE void importFile(const QUrl &url, const QString &scheme = {});
    Q_INVOKABLE void cancelImport();
    Q_INVOKABLE void setEnabled(int row, bool enabled);
    Q_INVOKABLE void rename(int row, const QString &name);
    // Moves an imported row one place up (-1) or down (+1).
    Q_INVOKABLE void move(int row, int delta);
    // Takes an imported row out at once; its file stays until the next
    // removal or start, so undoRemove() can put it back as it was.
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void undoRemove();
    // The undo bar's name for undoRemove().
    Q_INVOKABLE void undo() { undoRemove(); }
    // The page has shown the last import's error; it goes.
    Q_INVOKABLE void clearError();
    // The information view's text: description, copyright and licence as
    // plain text.
    Q_INVOKABLE QString information(int row) const;

Q_SIGNALS:
    // The imported dictionaries switched on, or their names or order, changed.
    void dictionariesChanged();
    void importChanged();
    void undoChanged();
    void importedCountChanged();
    void schemesChanged();
    // An import ended: `ok`, with the message shown.
    void importFinished(bool ok, const QString &message);

private:
    explicit DictionaryLibrary(QObject *parent = nullptr);
    struct Row
    {
        QString key;
        QString name;
        qint64 entries = -1;
        QString format;
        qint64 bytes = -1;
        bool enabled = true;
        bool builtIn = false;
        QString description;
        QString copyright;
        QDateTime imported;
        qint64 id = 0; // registry id of an imported one
    };
    void setRegistered(const QList<UserDictionaries::RegisteredDictionary> &list);
    QString details(int row) const;
    void publishEnabled();
    void reload(bool removeStrayFiles = false);
    void countBuiltIn();
    void finishImport(const QString &file, const QString &error, qint64 bytes,
                      const UserDictionaries::RegisteredDictionary &record);
    void deleteFileLater(const QString &fileName);
    const UserDictionaries::RegisteredDictionary *registered(int row) const;
    int firstImportedRow() const;

    QString m_dataDir;
    QList<Row> m_builtIn;
    QList<UserDictionaries::RegisteredDictionary> m_registered;
    bool m_importing = false;
    double m_progress = -1;
    QString m_status;
    QString m_importFileName;
    QString m_lastError;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QElapsedTimer m_importClock;
    std::optional<UserDictionaries::RegisteredDictionary> m_removed;
};
