// Qt Quick Test runner for the dictionaries page and the links of entries:
// the fixture dictionaries as the data layer, a user store in a temporary
// folder, and the student's dictionaries folder beside it holding one
// dictionary imported from a small source made here ("Lanman", whose entry
// for deva links to agni), registered as an import registers it. The
// test folder holds a small dictd dictionary to import through the page
// (tinyDictionary) and a file that is no dictionary (brokenDictionary).
#include "app/dictionaries/dictionary_library.h"
#include "dictionaries/dictionary_import.h"
#include "dictionaries/dictionary_registry.h"
#include "dictionary_fixtures.h"
#include "fixtures.h"
#include "list_source.h"
#include "qml_test_setup.h"
#include "user/user_data.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

using namespace Qt::StringLiterals;
using UserDictionaries::BodyFormat;
using UserDictionaries::SourceEntry;

class Setup : public QmlTestSetup
{
    Q_OBJECT

public:
    Setup() : QmlTestSetup({.data = Data::Lookup, .userStore = true}) {}

public Q_SLOTS:
    void applicationAvailable()
    {
        QmlTestSetup::applicationAvailable();
        const QString folder = UserDictionaries::dictionariesFolder(m_data.path());
        if (!QDir().mkpath(folder))
            qFatal("no dictionaries folder");
        UserDictionaries::SourceInfo info = ListSource::named(u"Lanman"_s);
        info.description = u"Lanman's Sanskrit reader, its vocabulary."_s;
        info.copyright = u"Public domain"_s;
        ListSource lanman(
            info, {SourceEntry{{u"deva"_s},
                               u"<b>deva</b> m. god; see <a href=\"bword://agni\">agni</a>"_s,
                               BodyFormat::Html},
                   SourceEntry{{u"agni"_s}, u"m. fire"_s, BodyFormat::Plain}});
        UserDictionaries::ImportOptions iast;
        iast.scheme = Scheme::Iast;
        const UserDictionaries::ImportResult imported =
            UserDictionaries::importFrom(lanman, QDir(folder).filePath(u"lanman.sqlite"_s), iast);
        const UserDictionaries::RegisteredDictionary record =
            UserDictionaries::registrationOf(imported, u"lanman.gls"_s, u"lanman.sqlite"_s);
        Fixtures::await(UserData::instance()->write(
            [record](QSqlDatabase &db) { return UserDictionaries::addDictionary(db, record); }));
        DictionaryLibrary::instance()->load(m_data.path());

        DictionaryFixtures::writeDictd(
            m_sources.path(), u"tiny"_s,
            {{{"00-database-short"}, "00-database-short\n    Tiny Sanskrit\n", {}},
             {{"agni"}, "agni\n    m. fire\n", {}},
             {{"deva"}, "deva\n    m. god\n", {}},
             {{"soma"}, "soma\n    m. soma\n", {}}});
        QFile broken(m_sources.filePath(u"broken.index"_s));
        if (!broken.open(QIODevice::WriteOnly) || broken.write("no index at all\n") < 0)
            qFatal("cannot write the broken dictionary");
    }

    void qmlEngineAvailable(QQmlEngine *engine) override
    {
        QmlTestSetup::qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(
            u"tinyDictionary"_s, QUrl::fromLocalFile(m_sources.filePath(u"tiny.index"_s)));
        engine->rootContext()->setContextProperty(
            u"brokenDictionary"_s, QUrl::fromLocalFile(m_sources.filePath(u"broken.index"_s)));
    }

private:
    QTemporaryDir m_data;
    QTemporaryDir m_sources;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_dictionaries, Setup)
#include "tst_qml_dictionaries.moc"
