// Qt Quick tests of the converter screen, the toast, the confirmation alert
// and the about dialog, on the application's own QML module.
#include "qml_test_setup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

using namespace Qt::StringLiterals;

// What the tests read back from the system: the clipboard's plain text.
class TestProbe : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    Q_INVOKABLE void setClipboardText(const QString &text) const
    {
        QGuiApplication::clipboard()->setText(text);
    }
};

class Setup : public QmlTestSetup
{
public:
    Setup() : QmlTestSetup({.data = Data::None}) {}

    void qmlEngineAvailable(QQmlEngine *engine) override
    {
        QmlTestSetup::qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(u"probe"_s, &m_probe);
    }

private:
    TestProbe m_probe;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_notices, Setup)
#include "tst_qml_notices.moc"
