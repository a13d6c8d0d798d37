#include "shell/single_instance.h"

#include "logging.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr char kAcknowledgement[] = "ok\n";
}

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent), m_path(std::move(socketPath))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath()
{
    // One window per display: two X servers (or a virtual one for
    // screenshots beside the desktop) are two sessions of their own.
    QString session = QGuiApplication::platformName();
    if (session == u"xcb")
        session += qEnvironmentVariable("DISPLAY");
    else if (session.startsWith(u"wayland"))
        session += qEnvironmentVariable("WAYLAND_DISPLAY");
    for (QChar &c : session) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-')
            c = u'_';
    }
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(dir.isEmpty() ? QDir::tempPath() : dir)
        .filePath(u"suvarkin-"_s + session + u".socket"_s);
}

bool SingleInstance::handOver(const LaunchMessage &message, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encodeLaunchMessage(message));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The window confirms, so a socket whose owner hangs does not swallow
    // the word.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine() == kAcknowledgement;
}

bool SingleInstance::listen()
{
    if (m_server)
        return true;
    auto server = std::make_unique<QLocalServer>(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_path)) {
        // Left by a window that ended without removing it: nobody answered.
        QLocalServer::removeServer(m_path);
        if (!server->listen(m_path)) {
            qCDebug(lcStartup).noquote()
                << u"later launches open their own window: "_s + server->errorString();
            return false;
        }
    }
    connect(server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            readFrom(socket);
        }
    });
    m_server = server.release();
    return true;
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        // A peer that sends more than a message without a line end is cut off.
        if (socket->bytesAvailable() > kMaxLaunchMessageBytes)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(kMaxLaunchMessageBytes + 1);
    const auto message = decodeLaunchMessage(line);
    if (!message) {
        qCDebug(lcStartup) << "a launch message was not understood";
        socket->abort();
        return;
    }
    socket->write(kAcknowledgement);
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT launched(*message);
}
