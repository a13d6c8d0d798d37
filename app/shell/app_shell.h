// What the QML root needs to know about this run: which home screen to show
// (chosen once at start), the application's titles and version.
#pragma once

#include "platform.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AppShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The layout of every screen of this run (isMobile: FormFactor.Phone),
    // whether the platform is a phone or --form-factor=phone emulates one.
    Q_PROPERTY(Layout::FormFactor formFactor READ formFactor CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    // The home pages' app-bar title: "Suvarkin " and the version the
    // application reports, or "Suvarkin" when it reports none.
    Q_PROPERTY(QString pageTitle READ pageTitle CONSTANT)
    // The drawer header's name line.
    Q_PROPERTY(QString drawerTitle READ drawerTitle CONSTANT)

public:
    // Installs the run's shell; called once in main before QML loads.
    static void configure(FormFactor home);
    static AppShell *create(QQmlEngine *, QJSEngine *);

    FormFactor formFactor() const { return m_home; }
    QString title() const;
    QString version() const;
    QString pageTitle() const;
    QString drawerTitle() const;

private:
    explicit AppShell(FormFactor home) : m_home(home) {}
    FormFactor m_home;
};
