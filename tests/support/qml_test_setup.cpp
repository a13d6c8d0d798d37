/*
 * Brings a QML test process to the state its screens expect, in slots that Qt Quick Test calls by
 * name: databases, renderer and style once the application exists, import path and context
 * property for an engine, then teardown. The options choose the steps, and the temporary folders
 * last as long as the object.
 */
#include "qml_test_setup.h"

#include "analysis_data.h"
#include "lookup_fixtures.h"
#include "shell/app_shell.h"
#include "shell/font_setup.h"
#include "shell/software_ripples.h"
#include "user/user_data.h"
#include "user/user_hub.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(SuvarkinPlugin)

using namespace Qt::StringLiterals;

QmlTestSetup::QmlTestSetup(const Options &options) : m_options(options) {}

// Defined here, where AnalysisData is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
QmlTestSetup::~QmlTestSetup() = default;

void QmlTestSetup::applicationAvailable()
{
    switch (m_options.data) {
    case Data::None:
        break;
    case Data::Lookup:
        LookupFixtures::writeAssets(m_assets.path());
        DataLayer::install(LookupFixtures::makeLayer(m_assets.path(), m_copies.path()));
        break;
    case Data::Analysis:
        m_analysis = std::make_unique<AnalysisData>();
        break;
    }
    // The store is given the data layer's worker, so a layer has to be installed by this point.
    if (m_options.userStore)
        UserData::install(std::make_unique<UserData>(DataLayer::instance()->worker(),
                                                     UserStore::defaultPath(m_user.path())));
    if (m_options.softwareRenderer) {
        // Before the first window: every window of the run renders in software.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        SoftwareRipples::install();
    }
    if (m_options.materialStyle)
        QQuickStyle::setStyle(u"Material"_s);
    registerTextFonts();
    registerIconFont();
    AppShell::configure(FormFactor::Desktop);
    if (m_options.userStore && !UserHub::instance()->openStore().isEmpty())
        qFatal("the test store did not open");
}

void QmlTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    // The module's qmldir is in the resources, under qrc:/Suvarkin.
    engine->addImportPath(u"qrc:/"_s);
    engine->rootContext()->setContextProperty(u"testFolder"_s, testFolder());
}

void QmlTestSetup::cleanupTestCase()
{
    // The store goes before the layer whose worker it was given.
    if (m_options.userStore)
        UserData::install(nullptr);
    m_analysis.reset();
    if (m_options.data == Data::Lookup)
        DataLayer::install(nullptr);
}
