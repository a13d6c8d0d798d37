#include "app/user/user_list.h"

#include "app/settings/reader_settings.h"
#include "app/shell/future_watch.h"
#include "app/user/user_hub.h"
#include "logging.h"
#include "lookup/lookup_profile.h"
#include "text/transliteration.h"
#include "user/flash_cards.h"
#include "user/user_export.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

QString shownTime(const QDateTime &utc)
{
    return utc.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s);
}

QString dictLabel(const QString &key)
{
    return key.isEmpty() ? QCoreApplication::translate("UserList", "全部词典")
                         : LookupProfile::desktop().dictName(key);
}

} // namespace

// --- UserListModel ----------------------------------------------------------

int UserListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant UserListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case RowIdRole:
        return r.id;
    case TitleRole:
        return r.title;
    case SubtitleRole:
        return r.subtitle;
    case DetailRole:
        return r.detail;
    case WhenRole:
        return r.when;
    default:
        return {};
    }
}

QHash<int, QByteArray> UserListModel::roleNames() const
{
    return {{RowIdRole, "rowId"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {DetailRole, "detail"},
            {WhenRole, "when"}};
}

void UserListModel::setRows(const QList<Row> &rows)
{
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

// --- UserList ----------------------------------------------------------------

UserList::UserList(QObject *parent) : QObject(parent)
{
    UserHub *hub = UserHub::instance();
    const auto follow = [this](Kind kind) {
        return [this, kind] {
            if (m_kind == kind)
                reload();
        };
    };
    // The rows' texts too are made again in the reader's language.
    connect(ReaderSettings::instance(), &ReaderSettings::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        reload();
    });
    connect(hub, &UserHub::historyChanged, this, follow(Kind::History));
    connect(hub, &UserHub::favouritesChanged, this, follow(Kind::Favourites));
    connect(hub, &UserHub::analysesChanged, this, follow(Kind::Analyses));
}

namespace {

// What each list is called and says.
struct KindTexts
{
    UserList::Kind kind;
    const char *title;
    const char *empty;
    const char *clearQuestion;
};

constexpr KindTexts kKinds[] = {
    {UserList::Kind::History, QT_TRANSLATE_NOOP("UserList", "历史"),
     QT_TRANSLATE_NOOP("UserList", "还没有搜索记录"),
     QT_TRANSLATE_NOOP("UserList", "清空全部搜索历史？此操作不能撤销。")},
    {UserList::Kind::Favourites, QT_TRANSLATE_NOOP("UserList", "收藏"),
     QT_TRANSLATE_NOOP("UserList", "还没有收藏。点结果卡片上的星号即可收藏词条。"),
     QT_TRANSLATE_NOOP("UserList", "删除全部收藏？此操作不能撤销。")},
    {UserList::Kind::Analyses, QT_TRANSLATE_NOOP("UserList", "我的分析"),
     QT_TRANSLATE_NOOP("UserList", "还没有保存的分析。语法分析页面会自动保存。"),
     QT_TRANSLATE_NOOP("UserList", "删除全部保存的分析？此操作不能撤销。")},
};

const KindTexts &textsOf(UserList::Kind kind)
{
    for (const KindTexts &k : kKinds) {
        if (k.kind == kind)
            return k;
    }
    return kKinds[0];
}

} // namespace

void UserList::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
    Q_EMIT textsChanged();
    reload();
}

QString UserList::title() const
{
    return tr(textsOf(m_kind).title);
}

QString UserList::emptyText() const
{
    return m_filter.isEmpty() ? tr(textsOf(m_kind).empty) : tr("没有符合条件的条目");
}

QString UserList::clearQuestion() const
{
    return tr(textsOf(m_kind).clearQuestion);
}

void UserList::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
    Q_EMIT textsChanged(); // the empty text depends on the filter
    reload();
}

void UserList::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

QList<UserListModel::Row> UserList::historyRows(const HistoryList &list)
{
    QList<UserListModel::Row> rows;
    for (const HistoryEntry &e : list) {
        rows.append(
            {e.id, e.text,
             (e.iast ? tr("IAST 精确搜索") : tr("英文模糊搜索")) + u" · "_s + dictLabel(e.dict),
             QString(), shownTime(e.time),
             QVariantMap{{u"text"_s, e.text}, {u"iast"_s, e.iast}, {u"dict"_s, e.dict}}});
    }
    return rows;
}

QList<UserListModel::Row> UserList::favouriteRows(const FavouriteList &list)
{
    QList<UserListModel::Row> rows;
    for (const Favourite &f : list) {
        rows.append({f.id, f.name + u"  ( "_s + toDevanagari(f.name).trimmed() + u" )"_s,
                     dictLabel(f.dict), f.plain, shownTime(f.time),
                     QVariantMap{{u"dict"_s, f.dict}, {u"name"_s, f.name}}});
    }
    return rows;
}

QList<UserListModel::Row> UserList::analysisRows(const QList<AnalysisSummary> &list)
{
    QList<UserListModel::Row> rows;
    for (const AnalysisSummary &a : list) {
        QString subtitle = tr("%1 个单词").arg(a.words);
        if (a.title != a.sentence)
            subtitle = a.sentence + u" · "_s + subtitle;
        rows.append({a.id, a.title, subtitle, QString(), shownTime(a.updated),
                     QVariantMap{{u"id"_s, a.id}}});
    }
    return rows;
}

void UserList::reload()
{
    UserData *data = UserData::instance();
    if (!data || !UserHub::instance()->storeOpen()) {
        m_model.setRows({});
        return;
    }
    const quint64 generation = ++m_generation;
    setLoading(true);
    const Kind kind = m_kind;
    const QString filter = m_filter;
    // The rows are made on the worker, next to the query.
    auto rows = data->read([kind, filter](QSqlDatabase &db) {
        switch (kind) {
        case Kind::History:
            return historyRows(History::list(db, filter));
        case Kind::Favourites:
            return favouriteRows(Favourites::list(db, filter));
        case Kind::Analyses:
            break;
        }
        return analysisRows(SavedAnalyses::list(db, filter));
    });
    watchFuture(
        this, rows,
        [this, generation](const QList<UserListModel::Row> &rows) {
            if (generation != m_generation)
                return;
            m_model.setRows(rows);
            setLoading(false);
        },
        [this](const char *reason) {
            qCWarning(lcUser) << "list not read:" << reason;
            setLoading(false);
        });
}

QVariantMap UserList::entryAt(int row) const
{
    return row >= 0 && row < m_model.rows().size() ? m_model.rows().at(row).entry : QVariantMap();
}

void UserList::changed()
{
    UserHub *hub = UserHub::instance();
    switch (m_kind) {
    case Kind::History:
        Q_EMIT hub->historyChanged();
        break;
    case Kind::Favourites:
        Q_EMIT hub->favouritesChanged();
        break;
    case Kind::Analyses:
        Q_EMIT hub->analysesChanged();
        break;
    }
}

void UserList::removeAt(int row)
{
    if (row < 0 || row >= m_model.rows().size())
        return;
    const qint64 id = m_model.rows().at(row).id;
    const QString title = m_model.rows().at(row).title;
    const Kind kind = m_kind;
    // The row goes at once; the store follows, keeping a copy for undo().
    QList<UserListModel::Row> rows = m_model.rows();
    rows.removeAt(row);
    m_model.setRows(rows);
    auto removed = std::make_shared<UserExport::Contents>();
    UserHub::instance()->write(
        this, "a deletion",
        [kind, id, removed](QSqlDatabase &db) {
            switch (kind) {
            case Kind::History:
                for (const HistoryEntry &e : History::list(db)) {
                    if (e.id == id)
                        removed->history << e;
                }
                History::remove(db, id);
                break;
            case Kind::Favourites:
                for (const Favourite &f : Favourites::list(db)) {
                    if (f.id == id)
                        removed->favourites << f;
                }
                Favourites::removeId(db, id);
                break;
            case Kind::Analyses:
                if (const auto a = SavedAnalyses::load(db, id))
                    removed->analyses << *a;
                SavedAnalyses::remove(db, id);
                break;
            }
        },
        [this, removed, title] {
            m_undo.append({*removed, tr("已删除 “%1”").arg(title)});
            if (m_undo.size() > 20)
                m_undo.removeFirst();
            Q_EMIT undoChanged();
            changed();
        });
}

void UserList::undo()
{
    if (m_undo.isEmpty())
        return;
    const UserExport::Contents removed = m_undo.takeLast().removed;
    Q_EMIT undoChanged();
    UserHub::instance()->write(
        this, "an undo", [removed](QSqlDatabase &db) { UserExport::merge(db, removed); },
        [this] { changed(); });
}

void UserList::clearAll()
{
    const Kind kind = m_kind;
    m_model.setRows({});
    UserHub::instance()->write(
        this, "a clearing",
        [kind](QSqlDatabase &db) {
            switch (kind) {
            case Kind::History:
                History::clear(db);
                break;
            case Kind::Favourites:
                Favourites::clear(db);
                break;
            case Kind::Analyses:
                for (const AnalysisSummary &a : SavedAnalyses::list(db))
                    SavedAnalyses::remove(db, a.id);
                break;
            }
        },
        [this] { changed(); });
}

void UserList::renameAt(int row, const QString &title)
{
    if (m_kind != Kind::Analyses || row < 0 || row >= m_model.rows().size())
        return;
    const qint64 id = m_model.rows().at(row).id;
    UserHub::instance()->write(
        this, "a title", [id, title](QSqlDatabase &db) { SavedAnalyses::rename(db, id, title); },
        [this] { changed(); });
}

void UserList::exportTo(const QUrl &file, ExportFormat format)
{
    UserData *data = UserData::instance();
    const QString path = file.toLocalFile();
    if (path.isEmpty()) {
        Q_EMIT finished(false,
                        tr("无法导出：只能写入本机上的文件（%1）").arg(file.toDisplayString()));
        return;
    }
    if (!data || !UserHub::instance()->storeOpen()) {
        Q_EMIT finished(false, tr("无法导出：用户数据文件不可用"));
        return;
    }
    const bool tsv = format == ExportFormat::FlashCards;
    auto written = data->read([path, tsv](QSqlDatabase &db) {
        const UserExport::Contents contents = UserExport::read(db);
        UserExport::writeFile(path, tsv ? FlashCards::toTsv(contents.favourites)
                                        : UserExport::toJson(contents));
        return tsv ? int(contents.favourites.size())
                   : int(contents.history.size() + contents.favourites.size() +
                         contents.analyses.size());
    });
    watchFuture(
        this, written,
        [this, path, tsv](int count) {
            Q_EMIT finished(true, (tsv ? tr("已导出 %1 条收藏到 %2") : tr("已导出 %1 条记录到 %2"))
                                      .arg(count)
                                      .arg(QDir::toNativeSeparators(path)));
        },
        [this, path](const char *reason) {
            Q_EMIT finished(false,
                            tr("导出失败（%1）：%2")
                                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(reason)));
        });
}

void UserList::importFrom(const QUrl &file)
{
    UserData *data = UserData::instance();
    const QString path = file.toLocalFile();
    if (path.isEmpty()) {
        Q_EMIT finished(false,
                        tr("无法导入：只能读取本机上的文件（%1）").arg(file.toDisplayString()));
        return;
    }
    if (!data || !UserHub::instance()->storeOpen()) {
        Q_EMIT finished(false, tr("无法导入：用户数据文件不可用"));
        return;
    }
    using Outcome = std::variant<UserExport::MergeCounts, UserExport::ImportError>;
    using Parsed = std::variant<UserExport::Contents, UserExport::ImportError>;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Read and checked before the store is locked; merged in one transaction.
    auto merged = data->prepareAndWrite(
        [path, now]() -> Parsed {
            auto bytes = UserExport::readImportFile(path);
            if (const auto *error = std::get_if<UserExport::ImportError>(&bytes))
                return *error;
            const QByteArray &file = std::get<QByteArray>(bytes);
            if (!FlashCards::isTsv(file))
                return UserExport::parseJson(file);
            // Flash cards bring favourites back; the whole file is checked first.
            auto cards = FlashCards::parse(file, now);
            if (const auto *error = std::get_if<UserExport::ImportError>(&cards))
                return *error;
            UserExport::Contents contents;
            contents.favourites = std::get<FavouriteList>(cards);
            return contents;
        },
        [](QSqlDatabase &db, Parsed &parsed) -> Outcome {
            if (const auto *error = std::get_if<UserExport::ImportError>(&parsed))
                return *error;
            return UserExport::merge(db, std::get<UserExport::Contents>(parsed));
        });
    watchFuture(
        this, merged,
        [this, path](const Outcome &outcome) {
            if (const auto *error = std::get_if<UserExport::ImportError>(&outcome)) {
                Q_EMIT finished(
                    false,
                    tr("导入失败，没有做任何更改（%1）。").arg(QDir::toNativeSeparators(path)) +
                        error->message());
                return;
            }
            const auto counts = std::get<UserExport::MergeCounts>(outcome);
            UserHub *hub = UserHub::instance();
            Q_EMIT hub->historyChanged();
            Q_EMIT hub->favouritesChanged();
            Q_EMIT hub->analysesChanged();
            Q_EMIT finished(true, counts.message());
        },
        [this, path](const char *reason) {
            Q_EMIT finished(false,
                            tr("导入失败（%1）：%2")
                                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(reason)));
        });
}
