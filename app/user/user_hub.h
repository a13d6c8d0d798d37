// The screens' way to the user store: the settings that persist (read once
// at start, written in the background as they change), writes that never
// block a frame (they run on the database worker), and change signals so
// that every screen showing the history, favourites or saved analyses
// follows a change made on another. Without a store (none installed, or it
// could not be opened) the settings keep their defaults and writes do
// nothing but a debug line.
#pragma once

#include "user/user_data.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

class UserHub : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static UserHub *instance();
    static UserHub *create(QQmlEngine *, QJSEngine *);

    // Asks the database worker to open the installed store and read the
    // settings, without waiting: the start goes on meanwhile.
    void startOpeningStore();
    // Waits for that (starting it if need be; start-up, a few milliseconds).
    // Returns the message of the one toast to show: "" unless a damaged
    // store was moved aside or none could be opened.
    QString openStore();
    // The toast's words for a store that was moved aside: damaged, or from
    // a newer version of the app (which is not damage).
    static QString storeRecoveredNotice(const UserStore::OpenReport &report);
    // The settings as read (tests set them directly).
    void setSettings(const QHash<QString, QString> &settings) { m_settings = settings; }
    bool storeOpen() const { return m_open; }

    Q_INVOKABLE QString setting(const QString &key, const QString &fallback = {}) const;
    Q_INVOKABLE bool flag(const QString &key, bool fallback = false) const;
    Q_INVOKABLE void setSetting(const QString &key, const QString &value);
    void setFlag(const QString &key, bool value);

    // The window's last geometry; an empty rectangle when none was kept.
    QRect windowGeometry() const;
    void setWindowGeometry(const QRect &geometry);

    // Runs `fn(db)` in one transaction on the worker; `done` (optional) on
    // the UI thread once committed. A failure is logged, and `done` does
    // not run.
    void write(QObject *context, const char *what, std::function<void(QSqlDatabase &)> fn,
               std::function<void()> done = {});

Q_SIGNALS:
    // The application is about to close its store: write what waits.
    void closing();
    void historyChanged();
    void favouritesChanged();
    void analysesChanged();

private:
    UserHub() = default;
    QHash<QString, QString> m_settings;
    bool m_open = false;
    QFuture<UserStore::OpenReport> m_opening;
    QFuture<QHash<QString, QString>> m_reading;
};
