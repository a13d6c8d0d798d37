// Qt Quick Test runner for the screens of the student's own work: the
// fixture dictionaries as the data layer, and a user store in a temporary
// folder (never the user's own data location), opened as at start.
#include "app/shell/app_shell.h"
#include "app/shell/font_setup.h"
#include "app/user/user_hub.h"
#include "lookup_fixtures.h"

#include <QQmlContext>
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
        UserData::install(std::make_unique<UserData>(DataLayer::instance()->worker(),
                                                     UserStore::defaultPath(m_user.path())));
    }

public Q_SLOTS:
    void applicationAvailable()
    {
        registerTextFonts();
        registerIconFont();
        AppShell::configure(FormFactor::Desktop);
        if (!UserHub::instance()->openStore().isEmpty())
            qFatal("the test store did not open");
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // Where the file dialog tests save and open.
        engine->rootContext()->setContextProperty(QStringLiteral("testFolder"),
                                                  QUrl::fromLocalFile(m_files.path()));
    }
    void cleanupTestCase()
    {
        UserData::install(nullptr);
        DataLayer::install(nullptr);
    }

private:
    QTemporaryDir m_assets;
    QTemporaryDir m_copies;
    QTemporaryDir m_user;
    QTemporaryDir m_files;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_user, Setup)

#include "tst_qml_user.moc"
