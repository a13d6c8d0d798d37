// The folder shown by the application's own file dialog: its sub-folders,
// then the files that match the name filters, read on the file thread so a
// slow or large folder never holds up the screen.
#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class FolderListing : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
    // Globs such as "*.json"; empty shows every file.
    Q_PROPERTY(
        QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY folderChanged)
    Q_PROPERTY(QUrl parentFolder READ parentFolder NOTIFY folderChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY listingChanged)
    // Why the folder could not be read ("" when it could).
    Q_PROPERTY(QString error READ error NOTIFY listingChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY listingChanged)

public:
    struct Entry
    {
        QString name;
        bool isDir = false;
    };
    struct Listing
    {
        QList<Entry> entries; // folders first, each part by name
        QString error;
    };
    enum Role { NameRole = Qt::UserRole + 1, IsDirRole, UrlRole };

    using QAbstractListModel::QAbstractListModel;

    QUrl folder() const { return m_folder; }
    void setFolder(const QUrl &folder);
    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList &filters);
    QString folderPath() const;
    QUrl parentFolder() const;
    bool loading() const { return m_loading; }
    QString error() const { return m_error; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Whether the folder as last read holds a file (not a folder) `name`.
    Q_INVOKABLE bool containsFile(const QString &name) const;
    // Whether it holds a folder `name`.
    Q_INVOKABLE bool containsFolder(const QString &name) const;
    // Reads the folder again (the dialog opens again; a file was written).
    Q_INVOKABLE void refresh() { reload(); }
    // Shows the sub-folder `name`.
    Q_INVOKABLE void enter(const QString &name);

    // Reads `path` (on any thread): hidden entries left out.
    static Listing read(const QString &path, const QStringList &nameFilters);

Q_SIGNALS:
    void folderChanged();
    void nameFiltersChanged();
    void listingChanged();

private:
    void reload();

    QUrl m_folder;
    QStringList m_nameFilters;
    QList<Entry> m_entries;
    QString m_error;
    bool m_loading = false;
    quint64 m_generation = 0;
};
