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
#include "fixtures.h"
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

namespace {

// A dictionary given entry by entry, as a reader would deliver them.
class ListSource : public UserDictionaries::DictionarySource
{
public:
    ListSource(QString name, QList<SourceEntry> entries) : m_entries(std::move(entries))
    {
        m_info.format = UserDictionaries::SourceFormat::Babylon;
        m_info.name = std::move(name);
        m_info.description = u"Lanman's Sanskrit reader, its vocabulary."_s;
        m_info.copyright = u"Public domain"_s;
    }
    const UserDictionaries::SourceInfo &info() const override { return m_info; }
    void read(const std::function<bool(SourceEntry &&)> &sink,
              const std::function<void(qint64, qint64)> &) override
    {
        for (SourceEntry e : m_entries) {
            if (!sink(std::move(e)))
                return;
        }
    }

private:
    UserDictionaries::SourceInfo m_info;
    QList<SourceEntry> m_entries;
};

// A number as dictd's index writes it: base 64, most significant digit first.
QByteArray dictdNumber(qint64 n)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray out;
    do {
        out.prepend(digits[n % 64]);
        n /= 64;
    } while (n > 0);
    return out;
}

// `base`.index and `base`.dict: a dictd dictionary of `entries` (headword,
// text), named `name`.
void writeDictd(const QString &base, const QString &name,
                const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    QByteArray dict, index;
    const auto add = [&](const QByteArray &word, const QByteArray &text) {
        index += word + '\t' + dictdNumber(dict.size()) + '\t' + dictdNumber(text.size()) + '\n';
        dict += text;
    };
    add("00-database-short", "00-database-short\n    " + name.toUtf8() + '\n');
    for (const auto &[word, text] : entries)
        add(word, word + '\n' + text + '\n');
    for (const auto &[path, bytes] :
         {std::pair{base + u".dict"_s, dict}, {base + u".index"_s, index}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
}

} // namespace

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
        ListSource lanman(
            u"Lanman"_s,
            {SourceEntry{{u"deva"_s},
                         u"<b>deva</b> m. god; see <a href=\"bword://agni\">agni</a>"_s,
                         BodyFormat::Html},
             SourceEntry{{u"agni"_s}, u"m. fire"_s, BodyFormat::Plain}});
        UserDictionaries::ImportOptions iast;
        iast.scheme = Scheme::Iast;
        const UserDictionaries::ImportResult imported =
            UserDictionaries::importFrom(lanman, QDir(folder).filePath(u"lanman.sqlite"_s), iast);
        UserDictionaries::RegisteredDictionary record;
        record.name = imported.info.name;
        record.format = UserDictionaries::formatName(imported.info.format);
        record.entries = imported.entries;
        record.imported = QDateTime::currentDateTimeUtc();
        record.description = imported.info.description;
        record.copyright = imported.info.copyright;
        record.fileName = u"lanman.sqlite"_s;
        record.bytes = imported.bytes;
        Fixtures::await(UserData::instance()->write(
            [record](QSqlDatabase &db) { return UserDictionaries::addDictionary(db, record); }));
        DictionaryLibrary::instance()->load(m_data.path());

        writeDictd(m_sources.filePath(u"tiny"_s), u"Tiny Sanskrit"_s,
                   {{"agni", "    m. fire"}, {"deva", "    m. god"}, {"soma", "    m. soma"}});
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
