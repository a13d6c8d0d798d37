// Every screen and dialog the application can open, created offscreen in a
// Material window on the fixture dictionaries and a temporary user store:
// any QML load error or warning fails, and so does a QML module that Qt's
// own dialogs need but that is not installed (the crash it would cause
// when a file dialog opens is reported here as a missing module instead).
// Each opens again and switches, while open, to Traditional Chinese (dark,
// with the largest text): any text still in Simplified script is a literal
// the catalogue does not hold or a text that did not follow the switch.
#include "app/analysis/analysis_controller.h"
#include "app/files/file_dialogs.h"
#include "app/settings/reader_settings.h"
#include "qml_test_setup.h"
#include "text/chinese_script.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QStringList *capturedWarnings = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (capturedWarnings && type != QtDebugMsg && type != QtInfoMsg)
        capturedWarnings->append(message);
    previousHandler(type, context, message);
}

// The texts shown under `item` (itself included) that are still in
// Simplified script: what the Traditional catalogue would change.
void collectSimplified(QQuickItem *item, QStringList *found)
{
    if (!item->isVisible() || item->opacity() == 0)
        return;
    // What a field holds is the student's (a file name they may have
    // edited): only what the screen writes is checked.
    const bool editable =
        item->property("readOnly").isValid() && !item->property("readOnly").toBool();
    for (const char *property : {"text", "placeholderText", "title"}) {
        if (editable && qstrcmp(property, "text") == 0)
            continue;
        const QVariant value = item->property(property);
        if (value.typeId() != QMetaType::QString)
            continue;
        const QString text = value.toString();
        if (ChineseScript::toTraditional(text, ChineseScript::Style::Data) != text)
            found->append(QString::fromUtf8(item->metaObject()->className()) + u' ' +
                          item->objectName() + u": "_s + text);
    }
    for (QQuickItem *child : item->childItems())
        collectSimplified(child, found);
}

} // namespace

class tst_qml_load : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_setup.applicationAvailable();
        m_engine = std::make_unique<QQmlEngine>();
        m_setup.qmlEngineAvailable(m_engine.get());
        // The application's window: Material, as Main.qml sets it.
        QQmlComponent window(m_engine.get());
        window.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                       "ApplicationWindow { width: 800; height: 640; visible: true;"
                       " Material.primary: Material.Green }",
                       QUrl(u"qrc:/tst/Window.qml"_s));
        m_window.reset(qobject_cast<QQuickWindow *>(window.create()));
        QVERIFY2(m_window, qPrintable(window.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        previousHandler = qInstallMessageHandler(captureWarnings);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
        m_window.reset();
        m_engine.reset();
        m_setup.cleanupTestCase();
    }

    // What QtQuick.Dialogs shows where the platform has no dialog of its own
    // (and where a native one fails): its QML and every module it imports.
    void qtDialogsLoad()
    {
        const QString problem = FileDialogs::builtInDialogProblem(m_engine.get());
        QVERIFY2(problem.isEmpty(), qPrintable(u"Qt's file dialogs cannot load: "_s + problem));
    }

    void screenOpens_data()
    {
        QTest::addColumn<QByteArray>("qml");
        // The dialog to open once created ("self", a child's name), "cards"
        // for word cards on the analysis screen, "" for a page.
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("traditional");
        const auto row = [](const char *name, const char *body, const char *opens = "") {
            for (const bool traditional : {false, true}) {
                QTest::addRow("%s%s", name, traditional ? " (Traditional)" : "")
                    << QByteArray("import QtQuick\nimport QtQuick.Controls\n"
                                  "import Suvarkin\n") +
                           body
                    << QString::fromLatin1(opens) << traditional;
            }
        };
        row("desktop home", "PcHomePage {}");
        row("phone home", "MobileHomePage {}");
        row("analysis", "SingleAnalysis {}");
        // The same with word cards, on a desktop and on a phone.
        row("analysis with cards", "SingleAnalysis {}", "cards");
        row("analysis with cards, phone", "SingleAnalysis { formFactor: FormFactor.Phone }",
            "cards");
        row("document editor", "AnalysisEditor { analysisText: \"tat tvam asi\" }");
        row("converter", "ConvertPage {}");
        row("history", "UserListPage { kind: UserList.History }");
        row("favourites", "UserListPage { kind: UserList.Favourites }");
        row("analyses", "UserListPage { kind: UserList.Analyses }");
        row("about", "AboutDialog {}", "self");
        row("confirm", "ConfirmDialog { title: \"t\"; message: \"m\" }", "self");
        row("message", "MessageAlert { message: \"m\" }", "self");
        row("info", "InfoAlert { message: \"m\" }", "self");
        row("declension", "DeclensionAlert { html: \"<p>deva</p>\" }", "self");
        row("add word", "AddWordDialog { controller: AnalysisController {} }", "self");
        row("template", "TemplateDialog { dialogState: TemplateDialogState {} }", "self");
        row("save text", "TextFileDialog { kind: \"analysis\" }", "fileChooserDialog");
        row("own save", "FileChooserDialog { saving: true; nameFilters: [\"JSON (*.json)\"] }",
            "self");
        row("own open", "FileChooserDialog { saving: false }", "self");
        row("export", "FilePicker { saving: true; kind: \"export\" }", "fileChooserDialog");
        row("import", "FilePicker { saving: false }", "fileChooserDialog");
        // Qt's dialog in both modes: what the application shows where the
        // platform's own dialog exists but cannot open.
        row("Qt save", "NativeFileDialog { saving: true; nameFilters: [\"JSON (*.json)\"] }",
            "self");
        row("Qt open", "NativeFileDialog { saving: false }", "self");
        row("settings", "SettingsPage {}");
        row("dictionaries", "DictionariesPage {}");
    }

    void screenOpens()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QString, opens);
        QFETCH(bool, traditional);
        // The second opening switches, with the screen open, to Traditional,
        // dark and the largest text size: what it shows must follow at once.
        ReaderSettings *reader = ReaderSettings::instance();
        const auto defaults = [reader] {
            reader->setLanguage(ReaderSettings::Language::Simplified);
            reader->setTheme(ReaderSettings::Theme::Light);
            reader->resetTextSize();
        };
        defaults();
        const auto defaultsAgain = qScopeGuard(defaults);
        QStringList untranslated;
        const auto check = [&] {
            if (!traditional)
                return;
            reader->setLanguage(ReaderSettings::Language::Traditional);
            reader->setTheme(ReaderSettings::Theme::Dark);
            reader->setTextPercent(ReaderSettings::kMaxTextPercent);
            QVERIFY(!m_window->grabWindow().isNull());
            collectSimplified(m_window->contentItem(), &untranslated);
        };
        // Qt's own dialog takes its button labels as it opens.
        const bool switchBeforeOpening = qml.contains("NativeFileDialog");
        if (qml.contains("NativeFileDialog")) {
            // Opening it without its modules would crash; say why instead.
            const QString problem = FileDialogs::builtInDialogProblem(m_engine.get());
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        QStringList warnings;
        capturedWarnings = &warnings;
        const auto stop = qScopeGuard([] { capturedWarnings = nullptr; });

        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl(u"qrc:/tst/Screen.qml"_s));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> screen(component.beginCreate(m_engine->rootContext()));
        QVERIFY2(screen, qPrintable(component.errorString()));
        if (auto *item = qobject_cast<QQuickItem *>(screen.get())) {
            item->setParentItem(m_window->contentItem());
            item->setSize(m_window->size());
        } else {
            screen->setParent(m_window->contentItem());
        }
        component.completeCreate();

        if (opens == u"cards") {
            auto *controller = screen->property("controller").value<AnalysisController *>();
            QVERIFY(controller);
            controller->setSentenceText(u"rāmaḥ vanaṃ gacchati"_s);
            QVERIFY(controller->analyse());
            QTRY_COMPARE(controller->records()->count(), 3);
            QVERIFY(!m_window->grabWindow().isNull());
            check();
        } else if (!opens.isEmpty()) {
            if (switchBeforeOpening)
                check();
            QVERIFY(QMetaObject::invokeMethod(screen.get(), "open"));
            QObject *dialog = opens == u"self" ? screen.get() : screen->findChild<QObject *>(opens);
            QVERIFY2(dialog, qPrintable(opens));
            QTRY_VERIFY(dialog->property("visible").toBool());
            QVERIFY(!m_window->grabWindow().isNull());
            check();
            QMetaObject::invokeMethod(dialog, "close");
        }
        // Drawn once, so what only drawing reports shows too.
        QVERIFY(!m_window->grabWindow().isNull());
        check();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        untranslated.removeDuplicates();
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(u"shown in Simplified script:\n"_s + untranslated.join(u'\n')));
    }

private:
    QmlTestSetup m_setup{
        {.data = QmlTestSetup::Data::Lookup, .userStore = true, .materialStyle = true}};
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

QTEST_MAIN(tst_qml_load)
#include "tst_qml_load.moc"
