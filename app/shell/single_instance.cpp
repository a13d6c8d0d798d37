#include "app/shell/single_instance.h"

#include "files/move_aside.h"
#include "logging.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr char kAcknowledgement[] = "ok\n";
constexpr qsizetype kLengthBytes = 4;

// Whether `path` names a local socket (what a window listening there made).
bool isSocket(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
#else
    Q_UNUSED(path);
    return true; // named pipes are no files
#endif
}

bool existsAtAll(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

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

QString SingleInstance::lockPath() const
{
    QString path = m_path;
    if (path.endsWith(u".socket"))
        path.chop(7);
    return path + u".lock"_s;
}

bool SingleInstance::beginElection(int timeoutMs)
{
    if (m_lock)
        return true;
    auto lock = std::make_unique<QLockFile>(lockPath());
    // A lock left by a launch that crashed is taken over (QLockFile checks
    // whether its process still runs).
    if (!lock->tryLock(timeoutMs)) {
        qCDebug(lcStartup) << "could not take the start lock" << lockPath() << lock->error();
        return false;
    }
    m_lock = std::move(lock);
    return true;
}

void SingleInstance::endElection()
{
    m_lock.reset();
}

SingleInstance::HandOver SingleInstance::handOver(const LaunchMessage &message, int connectMs,
                                                  int answerMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(connectMs))
        return HandOver::NoWindow;
    const QByteArray payload = encodeLaunchMessage(message);
    QByteArray length(kLengthBytes, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), length.data());
    socket.write(length + payload);
    // The window confirms, so a socket whose owner hangs does not swallow
    // the word. It may still be starting (the socket listens before the
    // first frame): its answer is awaited longer than the connection.
    const QDeadlineTimer deadline(answerMs);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return HandOver::NoAnswer;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return HandOver::NoAnswer;
    }
    return socket.readLine() == kAcknowledgement ? HandOver::Delivered : HandOver::NoAnswer;
}

bool SingleInstance::listen()
{
    if (m_server)
        return true;
    // Whatever stands at the path and is not a socket (a file of the
    // student's, say) is not ours to delete: it is moved aside.
    if (existsAtAll(m_path) && !isSocket(m_path)) {
        m_movedAside = MoveAside::moveAside(m_path, u"moved"_s);
        if (m_movedAside.isEmpty()) {
            qCWarning(lcStartup) << "later launches open their own window: something that is "
                                    "not a socket stands at"
                                 << m_path << "and cannot be moved aside";
            return false;
        }
        qCWarning(lcStartup) << "moved" << m_path << "aside to" << m_movedAside
                             << "(it stood where the window listens for later launches)";
    }
    // A socket is taken over only when nothing answers on it: left by a
    // window that ended without removing it. It is asked first, since
    // listen() with access options would rename its own socket over any.
    if (existsAtAll(m_path)) {
        QLocalSocket probe;
        probe.connectToServer(m_path);
        if (probe.waitForConnected(1000)) {
            qCDebug(lcStartup) << "a window already listens at" << m_path
                               << "; this one works alone";
            return false;
        }
        QLocalServer::removeServer(m_path);
    }
    auto server = std::make_unique<QLocalServer>(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_path)) {
        qCDebug(lcStartup).noquote()
            << u"later launches open their own window: "_s + server->errorString();
        return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
    m_server = server.release();
    return true;
}

void SingleInstance::serve(QLocalSocket *socket)
{
    if (m_open >= kMaxOpenConnections) {
        // Enough are open already; an honest launch is answered at once.
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++m_open;
    connect(socket, &QObject::destroyed, this, [this] { --m_open; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    // A peer that does not send its whole message in time is cut off, so
    // idle connections cannot pile up.
    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [socket] {
        qCDebug(lcStartup) << "a launch sent no message in time";
        socket->abort();
        socket->deleteLater();
    });
    deadline->start(kConnectionDeadlineMs);
    readFrom(socket);
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < kLengthBytes)
        return;
    char prefix[kLengthBytes];
    socket->peek(prefix, kLengthBytes);
    const quint32 length = qFromBigEndian<quint32>(prefix);
    if (length > quint32(kMaxLaunchMessageBytes)) {
        qCDebug(lcStartup) << "a launch message was too long";
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (socket->bytesAvailable() < kLengthBytes + qint64(length))
        return;
    socket->skip(kLengthBytes);
    const QByteArray json = socket->read(length);
    const auto message = decodeLaunchMessage(json);
    if (!message) {
        qCDebug(lcStartup) << "a launch message was not understood";
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Answered once: what follows is no concern of the window's.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->write(kAcknowledgement);
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT launched(*message);
}
