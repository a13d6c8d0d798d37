// Qt Quick Test runner for the home screens: the QML module linked in,
// fixture databases built with the asset builder's code and installed as the
// data layer, fonts registered as at start.
#include "app/shell/app_shell.h"
#include "app/shell/font_setup.h"
#include "lookup_fixtures.h"

#include <QQmlEngine>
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
        registerTextFonts();
        registerIconFont();
        AppShell::configure(FormFactor::Desktop);
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    // The data layer goes while Qt is still there.
    void cleanupTestCase() { DataLayer::install(nullptr); }

private:
    QTemporaryDir m_assets;
    QTemporaryDir m_copies;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_lookup, Setup)

#include "tst_qml_lookup.moc"
