// Qt Quick tests of the grammar analysis screens, offscreen, on small
// databases built with the asset builder's code.
#include "analysis_data.h"
#include "app/shell/app_shell.h"

#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        AppShell::configure(FormFactor::Desktop);
        m_data = std::make_unique<AnalysisData>();
    }
    // The module's qmldir is in the resources, under qrc:/Suvarkin.
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() { m_data.reset(); }

private:
    std::unique_ptr<AnalysisData> m_data;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_analysis, Setup)
#include "tst_qml_analysis.moc"
