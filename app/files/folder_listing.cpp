/*
 * Shows the content of one folder as a list model. A change of folder or filters, or a refresh,
 * goes through reload(), which runs read() on the file worker and puts the result into the model
 * when it arrives. A reload takes a new generation number, and a result that carries an older one
 * is dropped, so a slow read cannot replace the list of a newer folder. While a read is under way
 * the previous rows stay in place.
 */
#include "app/files/folder_listing.h"

#include "app/files/text_file.h"
#include "app/shell/future_watch.h"
#include "data/db_worker.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

using namespace Qt::StringLiterals;

void FolderListing::setFolder(const QUrl &folder)
{
    // The same folder set again reads nothing; refresh() is the way to read it anew.
    if (folder == m_folder)
        return;
    m_folder = folder;
    Q_EMIT folderChanged();
    reload();
}

void FolderListing::setNameFilters(const QStringList &filters)
{
    if (filters == m_nameFilters)
        return;
    m_nameFilters = filters;
    Q_EMIT nameFiltersChanged();
    reload();
}

QString FolderListing::folderPath() const
{
    return m_folder.isLocalFile() ? QDir::toNativeSeparators(m_folder.toLocalFile()) : QString();
}

QUrl FolderListing::parentFolder() const
{
    if (!m_folder.isLocalFile())
        return {};
    // cdUp() fails at the root, so the root answers with an empty URL.
    QDir dir(m_folder.toLocalFile());
    return dir.cdUp() ? QUrl::fromLocalFile(dir.absolutePath()) : QUrl();
}

int FolderListing::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant FolderListing::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &e = m_entries[index.row()];
    switch (role) {
    case NameRole:
        return e.name;
    case IsDirRole:
        return e.isDir;
    case UrlRole:
        return QUrl::fromLocalFile(QDir(m_folder.toLocalFile()).filePath(e.name));
    default:
        return {};
    }
}

QHash<int, QByteArray> FolderListing::roleNames() const
{
    return {{NameRole, "name"}, {IsDirRole, "isDir"}, {UrlRole, "url"}};
}

bool FolderListing::containsFile(const QString &name) const
{
    // Compares exactly, case included, and sees what the filters let through: under "*.json" a
    // file notes.txt is not found.
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&](const Entry &e) { return !e.isDir && e.name == name; });
}

bool FolderListing::containsFolder(const QString &name) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&](const Entry &e) { return e.isDir && e.name == name; });
}

void FolderListing::enter(const QString &name)
{
    if (m_folder.isLocalFile())
        setFolder(QUrl::fromLocalFile(QDir(m_folder.toLocalFile()).filePath(name)));
}

FolderListing::Listing FolderListing::read(const QString &path, const QStringList &nameFilters)
{
    // Static and without access to members, so it can run on the worker while the model is in use.
    Listing out;
    QDir dir(path);
    if (!dir.exists()) {
        out.error = tr("文件夹不存在：%1").arg(QDir::toNativeSeparators(path));
        return out;
    }
    if (!dir.isReadable()) {
        out.error = tr("无法读取文件夹：%1").arg(QDir::toNativeSeparators(path));
        return out;
    }
    // Chinese names by their reading, numbers by their value ("9" before
    // "10"), letters without regard to case.
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto sorted = [&](QStringList names) {
        std::sort(names.begin(), names.end(), collator);
        return names;
    };
    // Folders ignore the name filters; otherwise "*.json" would hide the sub-folders the student
    // has to pass through.
    for (const QString &name : sorted(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)))
        out.entries.append({name, true});
    const QStringList files = nameFilters.isEmpty() ? dir.entryList(QDir::Files)
                                                    : dir.entryList(nameFilters, QDir::Files);
    for (const QString &name : sorted(files))
        out.entries.append({name, false});
    return out;
}

void FolderListing::reload()
{
    // Counted up before the non-local case too, so a read still running cannot refill the list
    // cleared there.
    const quint64 generation = ++m_generation;
    if (!m_folder.isLocalFile()) {
        beginResetModel();
        m_entries.clear();
        m_error.clear();
        endResetModel();
        Q_EMIT listingChanged();
        return;
    }
    m_loading = true;
    Q_EMIT listingChanged();
    // Copies for the worker, since the members may change before it gets to read.
    const QString path = m_folder.toLocalFile();
    const QStringList filters = m_nameFilters;
    watchFuture(
        this, fileWorker().run([path, filters] { return read(path, filters); }),
        [this, generation](const Listing &listing) {
            if (generation != m_generation)
                return; // the student has moved on to another folder
            beginResetModel();
            m_entries = listing.entries;
            m_error = listing.error;
            endResetModel();
            // Cleared before the signal, so that whoever reacts to it reads the finished state.
            m_loading = false;
            Q_EMIT listingChanged();
        },
        [this, generation](const char *reason) {
            if (generation != m_generation)
                return;
            beginResetModel();
            m_entries.clear();
            m_error = QString::fromUtf8(reason);
            endResetModel();
            m_loading = false;
            Q_EMIT listingChanged();
        });
}
