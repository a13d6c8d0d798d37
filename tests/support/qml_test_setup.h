// What every QML test runner sets up before its screens load: the fixture
// databases as the data layer (and a user store when asked), the fonts and
// style of the application, the module's import path and the desktop form
// factor. A Qt Quick Test runner's setup object derives from it and names
// its options in one line (QmlTestSetup({.userStore = true})); a plain Qt Test
// program keeps one and calls the same steps.
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

class AnalysisData;
class QQmlEngine;

class QmlTestSetup : public QObject
{
    Q_OBJECT

public:
    // Which small databases the screens read.
    enum class Data {
        None,
        Lookup,   // the lookup fixtures (tests/support/lookup_fixtures.h)
        Analysis, // the analysis screens' databases (tests/support/analysis_data.h)
    };
    struct Options
    {
        Data data = Data::Lookup;
        bool userStore = false;        // a user store in a temporary folder, opened as at start
        bool softwareRenderer = false; // every window drawn by the software scene graph
        bool materialStyle = false;    // the application's style, set in code
    };

    explicit QmlTestSetup(const Options &options);
    ~QmlTestSetup() override;

    QUrl testFolder() const { return QUrl::fromLocalFile(m_files.path()); }

public Q_SLOTS:
    // Once the application object exists: fonts, style, renderer, form factor
    // and the user store. Fails the run when the store does not open.
    void applicationAvailable();
    // The module's import path, and `testFolder`: an empty folder where file
    // dialog tests save and open.
    virtual void qmlEngineAvailable(QQmlEngine *engine);
    // Stores and databases go while Qt is still there.
    void cleanupTestCase();

private:
    Options m_options;
    QTemporaryDir m_assets;
    QTemporaryDir m_copies;
    QTemporaryDir m_user;
    QTemporaryDir m_files;
    std::unique_ptr<AnalysisData> m_analysis;
};
