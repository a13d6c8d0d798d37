// Qt Quick tests of how the screens draw on the software scene graph, the
// renderer Qt Quick falls back to without working OpenGL: every surface must
// be drawn there as on OpenGL. Fixture databases and fonts as at start.
#include "app/shell/app_shell.h"
#include "app/shell/font_setup.h"
#include "app/shell/software_ripples.h"
#include "lookup_fixtures.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(SuvarkinPlugin)

class Setup : public QObject
{
    Q_OBJECT

public:
    Setup()
    {
        LookupFixtures::writeAssets(m_assets.path());
        DataLayer::install(LookupFixtures::makeLayer(m_assets.path(), m_copies.path()));
    }

public Q_SLOTS:
    void applicationAvailable()
    {
        // Before the first window: every window of the run renders in software.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerTextFonts();
        registerIconFont();
        SoftwareRipples::install();
        AppShell::configure(FormFactor::Desktop);
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() { DataLayer::install(nullptr); }

private:
    QTemporaryDir m_assets;
    QTemporaryDir m_copies;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_render, Setup)

#include "tst_qml_render.moc"
