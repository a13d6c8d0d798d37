// The least a Qt Quick program does before its first frame on this machine:
// one window with a line of text (`--quick`, Quick.qml), or a Material window
// with the kinds of controls the home screen has (`--controls`, Controls.qml),
// both compiled ahead of time as the application's screens are.
// bench_startup times it beside the application with the same probe line, so
// that its figures can be read against what the toolkit and the graphics
// stack cost alone.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const bool controls = argc > 1 && qstrcmp(argv[1], "--controls") == 0;
    if (controls)
        QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [](QObject *object) {
            auto *window = qobject_cast<QQuickWindow *>(object);
            if (!window)
                std::exit(1);
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [] {
                    std::fprintf(stderr, "suvarkin-probe: first-frame\n");
                    std::fflush(stderr);
                },
                Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
        },
        Qt::DirectConnection);
    engine.load(QUrl(controls ? QStringLiteral("qrc:/StartupFloor/startup_floor/Controls.qml")
                              : QStringLiteral("qrc:/StartupFloor/startup_floor/Quick.qml")));
    return app.exec();
}
