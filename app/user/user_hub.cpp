#include "app/user/user_hub.h"

#include "app/shell/future_watch.h"
#include "logging.h"
#include "user/user_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QJSEngine>
#include <QQmlEngine>
#include <utility>

using namespace Qt::StringLiterals;

UserHub *UserHub::instance()
{
    // One per process, owned by the application object, like the toaster.
    static UserHub *hub = [] {
        auto *h = new UserHub;
        h->setParent(QCoreApplication::instance());
        return h;
    }();
    return hub;
}

UserHub *UserHub::create(QQmlEngine *, QJSEngine *)
{
    UserHub *hub = instance();
    QJSEngine::setObjectOwnership(hub, QJSEngine::CppOwnership);
    return hub;
}

void UserHub::startOpeningStore()
{
    UserData *data = UserData::instance();
    if (!data || m_opening.isValid())
        return;
    // The worker runs its tasks in order: the settings are read once the
    // store is open (or fail with it).
    m_opening = data->open();
    m_reading = data->read([](QSqlDatabase &db) { return UserSettings::readAll(db); });
}

QString UserHub::storeRecoveredNotice(const UserStore::OpenReport &report)
{
    const QString movedTo = QDir::toNativeSeparators(report.movedTo);
    if (report.newer)
        return tr("用户数据文件来自更新版本的 Suvarkin，本版本无法使用；已原样移到 "
                  "%1，并新建了一个空的用户数据文件。")
            .arg(movedTo);
    return tr("用户数据文件已损坏，已移到 %1，并新建了一个空的用户数据文件。").arg(movedTo);
}

QString UserHub::openStore()
{
    startOpeningStore();
    if (!m_opening.isValid())
        return {};
    const auto opening = std::exchange(m_opening, {});
    const auto reading = std::exchange(m_reading, {});
    try {
        const UserStore::OpenReport report = opening.result();
        m_settings = reading.result();
        m_open = true;
        if (report.recovered())
            return storeRecoveredNotice(report);
    } catch (const std::exception &e) {
        qCWarning(lcUser) << "the user store could not be opened:" << e.what();
        return tr("无法打开用户数据文件，本次的历史、收藏和分析不会被保存。");
    }
    return {};
}

QString UserHub::setting(const QString &key, const QString &fallback) const
{
    return m_settings.value(key, fallback);
}

bool UserHub::flag(const QString &key, bool fallback) const
{
    const auto it = m_settings.constFind(key);
    return it == m_settings.cend() ? fallback : *it == u"true";
}

void UserHub::setSetting(const QString &key, const QString &value)
{
    // Without a store nothing is remembered, not even for this run.
    if (!m_open || (m_settings.contains(key) && m_settings.value(key) == value))
        return;
    m_settings.insert(key, value);
    write(this, "a setting",
          [key, value](QSqlDatabase &db) { UserSettings::write(db, key, value); });
}

void UserHub::setFlag(const QString &key, bool value)
{
    setSetting(key, value ? u"true"_s : u"false"_s);
}

QRect UserHub::windowGeometry() const
{
    const QStringList parts = setting(u"window/geometry"_s).split(u',');
    if (parts.size() != 4)
        return {};
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok)
            return {};
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

void UserHub::setWindowGeometry(const QRect &g)
{
    setSetting(u"window/geometry"_s,
               u"%1,%2,%3,%4"_s.arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
}

void UserHub::write(QObject *context, const char *what, std::function<void(QSqlDatabase &)> fn,
                    std::function<void()> done)
{
    UserData *data = UserData::instance();
    if (!data || !m_open) {
        qCDebug(lcUser) << "no user store; not kept:" << what;
        return;
    }
    watchFuture(
        context, data->write([fn = std::move(fn)](QSqlDatabase &db) {
            fn(db);
            return true;
        }),
        [done = std::move(done)](bool) {
            if (done)
                done();
        },
        [what](const char *reason) { qCWarning(lcUser) << "could not keep" << what << reason; });
}
