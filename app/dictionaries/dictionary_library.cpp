/*
 * Presents the built-in dictionaries, then the imported ones, as one flat list whose imported
 * part, m_registered, mirrors the user registry. load() comes first: it sets the data folder,
 * counts the built-in entries and reads the registry. Edits change m_registered at once, call
 * publishEnabled() so searches get the new list, and then queue the matching registry write. An
 * import runs on its own thread and posts progress and its outcome back to the application's
 * thread, where finishImport() registers the file and replaces the list. The last removed record
 * waits in m_removed, so its file can outlive its row until undo is no longer possible.
 */
#include "app/dictionaries/dictionary_library.h"

#include "app/settings/reader_settings.h"
#include "app/shell/future_watch.h"
#include "app/shell/toaster.h"
#include "app/user/user_hub.h"
#include "data/data_layer.h"
#include "data/dictionaries.h"
#include "data/sql_util.h"
#include "dictionaries/dictionary_import.h"
#include "logging.h"
#include "text/scheme_conversion.h"
#include "user/user_data.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

using namespace Qt::StringLiterals;
using UserDictionaries::RegisteredDictionary;

namespace {

// Built-in dictionaries' entries, by key, counted on the worker.
QHash<QString, qint64> countBuiltInEntries(DataLayer &layer)
{
    // Both asset databases feed one hash, so a key found in both ends with the count from the
    // second.
    QHash<QString, qint64> counts;
    for (AssetDatabase *file : {&layer.main(), &layer.second()}) {
        QSqlDatabase db = file->db();
        // GROUP BY yields no row for a dictionary without entries, so such a key is absent from
        // the hash rather than zero.
        QSqlQuery q = SqlUtil::exec(db, u"SELECT dict, count(*) FROM dicts GROUP BY dict"_s, {});
        while (q.next())
            counts.insert(q.value(0).toString(), q.value(1).toLongLong());
    }
    return counts;
}

QString localPath(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::PreferLocalFile);
}

} // namespace

// The built-in rows are made once, in the table's order, and keep entries at -1 until
// countBuiltIn() has its answer. They are not rebuilt later, so their number, and with it the
// first imported row, is fixed from here on.
DictionaryLibrary::DictionaryLibrary(QObject *parent) : QAbstractListModel(parent)
{
    for (const Dictionaries::Row &r : Dictionaries::kDictionaries) {
        if (!r.offered())
            continue;
        Row row;
        row.key = r.keyString();
        row.name = QString::fromUtf16(r.desktopName);
        row.builtIn = true;
        m_builtIn << row;
    }
    // The built-in names, the format and the file types are shown in the
    // reader's script, and the scheme list's "自动识别" in the reader's
    // language.
    connect(ReaderSettings::instance(), &ReaderSettings::languageChanged, this, [this] {
        // An empty model has no last row to name in dataChanged, hence the test.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0), index(rowCount() - 1),
                               {NameRole, FormatRole, DetailsRole});
        // This signal also notifies nameFilters, which is converted to the reader's script in the
        // same way.
        Q_EMIT schemesChanged();
        Q_EMIT undoChanged();
    });
    // importedCount is just the size of m_registered, so it follows the model's own signals for
    // resets, insertions and removals. Moving a row leaves the count alone and needs no
    // connection.
    connect(this, &QAbstractItemModel::modelReset, this, &DictionaryLibrary::importedCountChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this,
            &DictionaryLibrary::importedCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &DictionaryLibrary::importedCountChanged);
}

DictionaryLibrary *DictionaryLibrary::instance()
{
    // The application object becomes the parent and deletes the library, so it has to exist before
    // the first call.
    static DictionaryLibrary *library = new DictionaryLibrary(QCoreApplication::instance());
    return library;
}

DictionaryLibrary *DictionaryLibrary::create(QQmlEngine *, QJSEngine *)
{
    DictionaryLibrary *library = instance();
    // C++ code shares this object with QML; without the explicit ownership the engine could delete
    // it while others still hold the pointer.
    QJSEngine::setObjectOwnership(library, QJSEngine::CppOwnership);
    return library;
}

void DictionaryLibrary::load(const QString &dataDir)
{
    // Set before reload(), which builds the folder path from it. This is the one call that asks
    // reload() to delete stray files.
    m_dataDir = dataDir;
    countBuiltIn();
    reload(true);
}

void DictionaryLibrary::countBuiltIn()
{
    DataLayer *layer = DataLayer::instance();
    if (!layer)
        return;
    // The databases are queried on the layer's worker, and the rows are filled in when the result
    // arrives. Until then the details line leaves the number out.
    watchFuture(
        this, layer->worker().run([layer] { return countBuiltInEntries(*layer); }),
        [this](const QHash<QString, qint64> &counts) {
            // A key missing from the counts gets 0, not -1, so the page shows "0 条" for an empty
            // dictionary instead of treating it as not yet counted.
            for (Row &r : m_builtIn)
                r.entries = counts.value(r.key, 0);
            if (!m_builtIn.isEmpty())
                Q_EMIT dataChanged(index(0), index(int(m_builtIn.size()) - 1),
                                   {EntriesRole, DetailsRole});
        },
        [](const char *reason) { qCDebug(lcDb) << "counting the entries failed:" << reason; });
}

void DictionaryLibrary::reload(bool removeStrayFiles)
{
    UserData *data = UserData::instance();
    // Without an open store the list stays as it is; nothing is cleared and no file is deleted.
    if (!data || !UserHub::instance()->storeOpen())
        return;
    const QString folder = UserDictionaries::dictionariesFolder(m_dataDir);
    watchFuture(
        this, data->read([](QSqlDatabase &db) { return UserDictionaries::listDictionaries(db); }),
        [this, folder, removeStrayFiles](const QList<RegisteredDictionary> &list) {
            setRegistered(list);
            if (!removeStrayFiles)
                return;
            // Files no row names at start: an import cut off, a removal not
            // undone. Only then: later, a file just imported may still be on
            // its way into the registry.
            QStringList known;
            // Bare file names are collected, since entryList() below returns names without the
            // folder.
            for (const RegisteredDictionary &d : list)
                known << d.fileName;
            // A removal may have happened while the read was under way. Its file has no registry
            // row any more, but undoRemove() still needs it.
            if (m_removed)
                known << m_removed->fileName;
            const QStringList present = QDir(folder).entryList(QDir::Files);
            for (const QString &name : present) {
                // A running import writes a file that has no row yet, so nothing is deleted while
                // one is under way.
                if (!known.contains(name) && !m_importing)
                    QFile::remove(QDir(folder).filePath(name));
            }
        },
        [](const char *reason) {
            qCWarning(lcUser) << "reading the dictionaries failed:" << reason;
        });
}

void DictionaryLibrary::setRegistered(const QList<RegisteredDictionary> &list)
{
    // The whole list is replaced with a model reset, so pointers from registered() and row numbers
    // taken earlier no longer hold. Publishing follows endResetModel(), which lets listeners to
    // dictionariesChanged see the new rows.
    beginResetModel();
    m_registered = list;
    endResetModel();
    publishEnabled();
}

void DictionaryLibrary::publishEnabled()
{
    // Builds the search's view of the list: the switched-on dictionaries in row order, each with
    // its key, name and full path. Whatever changes m_registered has to call this afterwards, or
    // searches go on with the old set.
    const QString folder = UserDictionaries::dictionariesFolder(m_dataDir);
    QList<Dictionaries::Imported> enabled;
    for (const RegisteredDictionary &d : std::as_const(m_registered)) {
        if (d.enabled)
            enabled.append({d.key(), d.name, QDir(folder).filePath(d.fileName)});
    }
    // Edits that do not touch the enabled set stop here. Renaming a switched-off dictionary, for
    // example, builds an equal list, so no search is told to start over.
    if (enabled == Dictionaries::imported())
        return;
    // Stored before the signal, so that a handler asking Dictionaries::imported() gets the new
    // list.
    Dictionaries::setImported(enabled);
    Q_EMIT dictionariesChanged();
}

int DictionaryLibrary::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_builtIn.size() + m_registered.size());
}

int DictionaryLibrary::firstImportedRow() const
{
    return int(m_builtIn.size());
}

const RegisteredDictionary *DictionaryLibrary::registered(int row) const
{
    // With 5 built-in rows, row 7 gives index 2, the third imported dictionary, and row 3 gives
    // -2, hence null. The callers rely on that null to refuse changes to built-in rows. The
    // pointer goes into m_registered and lasts only until that list is changed.
    const int i = row - firstImportedRow();
    return i >= 0 && i < m_registered.size() ? &m_registered.at(i) : nullptr;
}

QVariant DictionaryLibrary::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const RegisteredDictionary *d = registered(row);
    // The row was checked against rowCount() above, so a null d means it lies in the built-in
    // part. Exactly one of d and b is set in the cases below.
    const Row *b = d ? nullptr : &m_builtIn.at(row);
    switch (role) {
    case KeyRole:
        return d ? d->key() : b->key;
    case NameRole:
        // Built-in names are converted to the reader's script; an imported dictionary's name is
        // shown as it is stored.
        return d ? d->name : ReaderSettings::instance()->shown(b->name);
    case EntriesRole:
        return d ? d->entries : b->entries;
    case FormatRole:
        return d ? d->format : tr("内置");
    case DetailsRole:
        return details(row);
    case SizeRole:
        // The traditional format divides by 1024 but writes KB and MB: 1,258,291 bytes read "1.2
        // MB". Built-in rows return an empty text, which details() takes as a sign to leave the
        // size out.
        return d ? QLocale().formattedDataSize(d->bytes, 1, QLocale::DataSizeTraditionalFormat)
                 : QString();
    case EnabledRole:
        return d ? d->enabled : true;
    case BuiltInRole:
        return d == nullptr;
    case DescriptionRole:
        return d ? d->description : QString();
    case CopyrightRole:
        return d ? d->copyright : QString();
    case ImportedRole:
        return d ? QLocale().toString(d->imported.toLocalTime(), QLocale::ShortFormat) : QString();
    case FirstImportedRole:
        // With nothing imported no row matches, because firstImportedRow() then equals rowCount().
        return row == firstImportedRow();
    case LastRole:
        return row == rowCount() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> DictionaryLibrary::roleNames() const
{
    // QML delegates find the roles by these strings, so a renamed one breaks them without a
    // compile error. EnabledRole goes by "switchedOn".
    return {{KeyRole, "key"},
            {NameRole, "name"},
            {EntriesRole, "entries"},
            {FormatRole, "format"},
            {SizeRole, "size"},
            {EnabledRole, "switchedOn"},
            {BuiltInRole, "builtIn"},
            {DescriptionRole, "description"},
            {CopyrightRole, "copyright"},
            {ImportedRole, "importedDate"},
            {FirstImportedRole, "firstImported"},
            {LastRole, "last"},
            {DetailsRole, "details"}};
}

QString DictionaryLibrary::details(int row) const
{
    // The parts are fetched through data(), which itself calls this method for DetailsRole; asking
    // for that role here would recurse without end. A change to the format, count or size
    // therefore has to announce DetailsRole too.
    const QModelIndex at = index(row);
    const QLocale locale;
    QStringList parts{data(at, FormatRole).toString()};
    // Unknown until the built-in entries are counted.
    if (const qint64 entries = data(at, EntriesRole).toLongLong(); entries >= 0)
        parts << tr("%1 条").arg(locale.toString(entries));
    if (const QString size = data(at, SizeRole).toString(); !size.isEmpty())
        parts << size;
    return parts.join(u" · "_s);
}

QString DictionaryLibrary::undoText() const
{
    return m_removed ? tr("已删除词典「%1」").arg(m_removed->name) : QString();
}

void DictionaryLibrary::clearError()
{
    if (m_lastError.isEmpty())
        return;
    m_lastError.clear();
    Q_EMIT importChanged();
}

QString DictionaryLibrary::lastError() const
{
    // m_lastError keeps the message as it was produced, and the conversion to the reader's script
    // happens at each read.
    return ReaderSettings::instance()->shown(m_lastError);
}

QStringList DictionaryLibrary::nameFilters() const
{
    // The file types' names are data, in Simplified Chinese: shown in the
    // reader's script.
    QStringList out;
    for (const QString &filter : UserDictionaries::sourceNameFilters())
        out << ReaderSettings::instance()->shown(filter);
    return out;
}

QVariantList DictionaryLibrary::schemes() const
{
    // The empty name stands for detection and comes first, so the drop-down's index 0 is "自动识别"
    // and index 1 the first entry of allSchemes().
    QVariantList out{QVariantMap{{u"name"_s, QString()}, {u"title"_s, tr("自动识别")}}};
    for (const SchemeInfo &s : allSchemes()) {
        out << QVariantMap{{u"name"_s, QString::fromUtf16(s.name)},
                           {u"title"_s, QString::fromUtf16(s.title)}};
    }
    return out;
}

QStringList DictionaryLibrary::schemeTitles() const
{
    // Taken from schemes() rather than built apart, so that an index chosen among the titles picks
    // the same entry there.
    QStringList titles;
    for (const QVariant &scheme : schemes())
        titles << scheme.toMap().value(u"title"_s).toString();
    return titles;
}

void DictionaryLibrary::importFile(const QUrl &url, const QString &schemeName)
{
    // One import at a time: a second request is dropped without a signal, and the running one goes
    // on.
    if (m_importing)
        return;
    const QString source = localPath(url);
    const QString folder = UserDictionaries::dictionariesFolder(m_dataDir);
    // mkpath() also succeeds when the folder is already there. A failure is reported before any
    // import state is set, so there is nothing to reset.
    if (!QDir().mkpath(folder)) {
        m_lastError = tr("无法创建词典文件夹 %1").arg(QDir::toNativeSeparators(folder));
        Q_EMIT importChanged();
        Q_EMIT importFinished(false, m_lastError);
        return;
    }
    // A random name lets the same source be imported twice without one file overwriting the other.
    // The registry keeps the bare name, and the folder is added whenever the file is used.
    const QString fileName = QUuid::createUuid().toString(QUuid::WithoutBraces) + u".sqlite"_s;
    const QString target = QDir(folder).filePath(fileName);

    UserDictionaries::ImportOptions options;
    // A name that schemeFromName() does not know leaves options.scheme at its default.
    if (const std::optional<Scheme> s = schemeFromName(schemeName))
        options.scheme = *s;
    // Each import gets a fresh flag. The options carry a raw pointer to it, so the thread's lambda
    // also holds the shared pointer: finishImport() resets m_cancel, and the flag must not vanish
    // while the importer may still read it.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    options.cancel = m_cancel.get();
    QPointer<DictionaryLibrary> self(this);
    options.progress = [self, cancel = m_cancel](qint64 entries, qint64 done, qint64 total) {
        // The application object is the context because the library may be gone by the time the
        // call runs; the QPointer is tested there, on the application's thread. Model state and
        // signals are thus not touched from the import thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, entries, done, total] {
                if (!self || !self->m_importing)
                    return;
                // At least one millisecond is assumed, to avoid dividing by zero. 12,000 entries
                // after 1,500 ms give 1.5 seconds and "每秒 8,000 条".
                const double seconds = qMax<qint64>(self->m_importClock.elapsed(), 1) / 1000.0;
                const QLocale locale;
                self->m_progress = total > 0 ? double(done) / double(total) : -1;
                self->m_status =
                    tr("已读 %1 条 · 每秒 %2 条")
                        .arg(locale.toString(entries), locale.toString(qint64(entries / seconds)));
                Q_EMIT self->importChanged();
            },
            Qt::QueuedConnection);
    };

    m_importing = true;
    m_progress = -1;
    m_status = tr("正在读取…");
    m_lastError.clear();
    m_importFileName = QFileInfo(source).fileName();
    m_importClock.start();
    Q_EMIT importChanged();

    // An exception leaving the thread's function would end the program, so the handlers below turn
    // failures into text. An empty error means success, and finishImport() depends on that
    // convention.
    QThread *thread = QThread::create([self, source, target, fileName, options, cancel = m_cancel] {
        QString error;
        RegisteredDictionary record;
        qint64 bytes = 0;
        try {
            const UserDictionaries::ImportResult r =
                UserDictionaries::importDictionary(source, target, options);
            record = UserDictionaries::registrationOf(r, source, fileName);
            bytes = r.bytes;
        } catch (const UserDictionaries::SourceError &e) {
            error = e.message();
        } catch (const DataError &e) {
            error = e.message();
        } catch (const UserDictionaries::ImportCancelled &) {
            // This is a marker that finishImport() compares against, not a message for the reader;
            // the two spellings have to stay the same.
            error = QStringLiteral("cancelled");
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, target, error, bytes, record] {
                // If the library has gone, nobody can register a finished file, so it is deleted
                // instead of being left without a row.
                if (self)
                    self->finishImport(target, error, bytes, record);
                else if (error.isEmpty())
                    QFile::remove(target);
            },
            Qt::QueuedConnection);
    });
    // The thread object has no parent and deletes itself once its function has returned.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
}

void DictionaryLibrary::finishImport(const QString &file, const QString &error, qint64,
                                     const RegisteredDictionary &record)
{
    const bool cancelled = error == u"cancelled";
    // The import state is cleared before any signal goes out, so a handler of importFinished can
    // start the next import at once.
    m_importing = false;
    m_progress = -1;
    m_status.clear();
    m_cancel.reset();
    if (!error.isEmpty()) {
        // A cancelled import is not an error: lastError stays empty, though importFinished still
        // reports false, with its own message.
        m_lastError = cancelled ? QString() : error;
        Q_EMIT importChanged();
        const QString message =
            cancelled ? tr("已取消导入，没有留下任何文件。") : tr("导入失败：%1").arg(error);
        Toaster::instance()->showToast(message);
        Q_EMIT importFinished(false, message);
        return;
    }
    Q_EMIT importChanged();
    UserData *data = UserData::instance();
    if (!data || !UserHub::instance()->storeOpen()) {
        // The file is complete here, but without a registry row no search could find it.
        QFile::remove(file);
        const QString message = tr("导入失败：个人数据无法保存，词典没有登记。");
        Toaster::instance()->showToast(message);
        Q_EMIT importFinished(false, message);
        return;
    }
    watchFuture(
        this, data->write([record](QSqlDatabase &db) {
            // The whole list as the registry orders it, read in the same
            // step, so a read still on its way cannot leave the new row out.
            UserDictionaries::addDictionary(db, record);
            return UserDictionaries::listDictionaries(db);
        }),
        [this, record](const QList<RegisteredDictionary> &list) {
            // Success is announced after the registry write, not after the file is written, so the
            // message appears together with the row.
            setRegistered(list);
            const QString message =
                tr("已导入「%1」：%2 条").arg(record.name, QLocale().toString(record.entries));
            Toaster::instance()->showToast(message);
            Q_EMIT importFinished(true, message);
        },
        [this, file](const char *reason) {
            // The write failed, so the file has no row and goes. The toast puts "导入失败" before the
            // stored error, while importFinished passes that error on alone.
            QFile::remove(file);
            m_lastError = tr("词典没有登记：%1").arg(QString::fromUtf8(reason));
            Q_EMIT importChanged();
            Toaster::instance()->showToast(tr("导入失败：%1").arg(m_lastError));
            Q_EMIT importFinished(false, m_lastError);
        });
}

void DictionaryLibrary::cancelImport()
{
    // Only raises the flag. The import counts as running until the importer notices it, throws
    // ImportCancelled and finishImport() is called. Between imports m_cancel is null and nothing
    // happens.
    if (m_cancel)
        m_cancel->store(true);
}

void DictionaryLibrary::setEnabled(int row, bool enabled)
{
    const RegisteredDictionary *d = registered(row);
    if (!d || d->enabled == enabled)
        return;
    // The id is copied first because the non-const access on the next line may detach m_registered
    // from a shared copy, after which d no longer points into the list.
    const qint64 id = d->id;
    m_registered[row - firstImportedRow()].enabled = enabled;
    Q_EMIT dataChanged(index(row), index(row), {EnabledRole});
    publishEnabled();
    UserHub::instance()->write(this, "a dictionary's switch", [id, enabled](QSqlDatabase &db) {
        UserDictionaries::setDictionaryEnabled(db, id, enabled);
    });
}

void DictionaryLibrary::rename(int row, const QString &name)
{
    const RegisteredDictionary *d = registered(row);
    // simplified() trims the ends and collapses inner white space, so "  My   list " becomes "My
    // list". An empty or unchanged result is ignored, and the old name stays.
    const QString trimmed = name.simplified();
    if (!d || trimmed.isEmpty() || trimmed == d->name)
        return;
    const qint64 id = d->id;
    m_registered[row - firstImportedRow()].name = trimmed;
    Q_EMIT dataChanged(index(row), index(row), {NameRole});
    publishEnabled();
    UserHub::instance()->write(this, "a dictionary's name", [id, trimmed](QSqlDatabase &db) {
        UserDictionaries::renameDictionary(db, id, trimmed);
    });
}

void DictionaryLibrary::move(int row, int delta)
{
    const int from = row - firstImportedRow();
    // Only the sign of delta counts, and 0 moves down like +1. The range check below keeps a row
    // from leaving the imported part at either end.
    const int to = from + (delta < 0 ? -1 : 1);
    if (from < 0 || from >= m_registered.size() || to < 0 || to >= m_registered.size())
        return;
    // beginMoveRows() wants the row to insert before, counted before the move. With 5 built-in
    // rows, moving row 5 down gives from 0, to 1 and destination 7; moving row 6 up gives
    // destination 5. QList::move() below takes the final index instead.
    const int destination = firstImportedRow() + (to > from ? to + 1 : to);
    beginMoveRows({}, row, row, {}, destination);
    m_registered.move(from, to);
    endMoveRows();
    Q_EMIT dataChanged(index(firstImportedRow()), index(rowCount() - 1),
                       {FirstImportedRole, LastRole});
    publishEnabled();
    // The complete order is written, not the one step, so the registry ends up with the order
    // shown here.
    QList<qint64> ids;
    for (const RegisteredDictionary &d : std::as_const(m_registered))
        ids << d.id;
    UserHub::instance()->write(this, "the dictionaries' order", [ids](QSqlDatabase &db) {
        UserDictionaries::reorderDictionaries(db, ids);
    });
}

void DictionaryLibrary::remove(int row)
{
    const RegisteredDictionary *d = registered(row);
    if (!d)
        return;
    // The file stays until the next removal or start, so the removal can
    // be undone; the search stops reading it at once.
    if (m_removed)
        deleteFileLater(m_removed->fileName);
    // Copied while d still points at a list entry; removeAt() below makes the pointer stale. One
    // removal is remembered at a time, so the previous one can no longer be undone.
    m_removed = *d;
    const qint64 id = d->id;
    beginRemoveRows({}, row, row);
    m_registered.removeAt(row - firstImportedRow());
    endRemoveRows();
    // Another row may now be the first or the last.
    if (!m_registered.isEmpty())
        Q_EMIT dataChanged(index(firstImportedRow()), index(rowCount() - 1),
                           {FirstImportedRole, LastRole});
    publishEnabled();
    Q_EMIT undoChanged();
    // The undo bar says what went (undoText), with its undo.
    UserHub::instance()->write(this, "a dictionary's removal", [id](QSqlDatabase &db) {
        UserDictionaries::removeDictionary(db, id);
    });
}

void DictionaryLibrary::undoRemove()
{
    if (!m_removed)
        return;
    const RegisteredDictionary d = *m_removed;
    // Cleared before the write, so a second call does nothing. The row is not inserted here: it
    // returns through reload(), which reads it back from the registry and, without its argument,
    // deletes no files.
    m_removed.reset();
    Q_EMIT undoChanged();
    UserHub::instance()->write(
        this, "a dictionary put back",
        [d](QSqlDatabase &db) { UserDictionaries::restoreDictionary(db, d); },
        [this] { reload(); });
}

void DictionaryLibrary::deleteFileLater(const QString &fileName)
{
    const QString path = QDir(UserDictionaries::dictionariesFolder(m_dataDir)).filePath(fileName);
    DataLayer *layer = DataLayer::instance();
    // Without a data layer there is no worker to close a connection on, so the file is deleted
    // directly.
    if (!layer) {
        QFile::remove(path);
        return;
    }
    // The connection lives on the worker: closed there before the file goes.
    layer->worker().run([layer, path] {
        layer->closeDictionaryFile(path);
        QFile::remove(path);
        return 0;
    });
}

QString DictionaryLibrary::information(int row) const
{
    const RegisteredDictionary *d = registered(row);
    if (!d) {
        // registered() also returns null for a negative row, so both bounds are tested; a row
        // outside the list gives an empty text.
        if (row >= 0 && row < m_builtIn.size())
            return tr("%1：程序自带的词典，不能删除。").arg(m_builtIn.at(row).name);
        return {};
    }
    QStringList parts{
        d->name, tr("格式：%1 · %2 条 · 导入于 %3")
                     .arg(d->format, QLocale().toString(d->entries),
                          QLocale().toString(d->imported.toLocalTime(), QLocale::ShortFormat))};
    if (!d->description.trimmed().isEmpty())
        parts << d->description.trimmed();
    if (!d->copyright.trimmed().isEmpty())
        parts << d->copyright.trimmed();
    return parts.join(u"\n\n"_s);
}
