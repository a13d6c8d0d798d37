// Qt Quick tests of the converter screen, the toast, the confirmation alert
// and the about dialog, on the application's own QML module.
#include "app/shell/app_shell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(SuvarkinPlugin)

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

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { AppShell::configure(FormFactor::Desktop); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(u"qrc:/"_s);
        engine->rootContext()->setContextProperty(u"probe"_s, &m_probe);
    }

private:
    TestProbe m_probe;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_notices, Setup)
#include "tst_qml_notices.moc"
