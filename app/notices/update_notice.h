// The home screen's start-up hook: asks the update endpoint once per run and
// shows what it announces as a toast. Nothing waits for it; failures show
// nothing.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class UpdateCheck;

class UpdateNotice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit UpdateNotice(QObject *parent = nullptr);

    // Starts the check unless this run has already started one.
    Q_INVOKABLE void start();

    // The check started by this run, if any (tests end it).
    static UpdateCheck *current();
};
