#include "common/widgets/single_instance.h"

#include "common/widgets/window_reach.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace orv {

namespace {

constexpr int answerWaitMs = 2000;
const QByteArray comeForwardRequest = QByteArrayLiteral("come-forward\n");

QString userName()
{
    const QString name = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return name + QLatin1Char(' ') + QDir::homePath();
}

} // namespace

QString SingleInstance::currentDisplay()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        // ":0" and ":0.0" are the same server.
        QString display = qEnvironmentVariable("DISPLAY");
        const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
        const qsizetype dot = display.indexOf(QLatin1Char('.'), colon + 1);
        if (colon >= 0 && dot > colon) {
            display.truncate(dot);
        }
        return QStringLiteral("x11 ") + display;
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("wayland ") + qEnvironmentVariable("XDG_RUNTIME_DIR") +
               QLatin1Char('/') +
               qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    }
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
        platform == QLatin1String("vnc") || platform.isEmpty()) {
        return {};
    }
    return platform; // windows, cocoa: one desktop per user session
}

SingleInstance::SingleInstance(const QString &programId, const QString &display, QObject *parent)
    : QObject(parent)
{
    if (display.isEmpty()) {
        return;
    }
    // Hashed: the socket's name must be short (a Unix socket path) and say nothing of the user.
    const QByteArray key = (userName() + QLatin1Char('\n') + display).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    serverName_ = programId + QLatin1Char('-') + QString::fromLatin1(hash.left(24));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handedToRunningCopy()
{
    if (serverName_.isEmpty()) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(answerWaitMs)) {
        return false; // nobody listens: none runs, or one crashed and left its socket
    }
    socket.write(comeForwardRequest);
    if (!socket.waitForBytesWritten(answerWaitMs)) {
        return false;
    }
    // The running copy answers once it has taken the request; a copy that is stuck answers
    // nothing, and this start then ends all the same rather than make a second copy.
    socket.waitForReadyRead(answerWaitMs);
    return true;
}

bool SingleInstance::listen(std::function<void()> comeForward)
{
    if (serverName_.isEmpty()) {
        return false;
    }
    comeForward_ = std::move(comeForward);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        // handedToRunningCopy() found nobody listening there, so what is there is stale. (Qt
        // already binds a socket with access options beside it and renames it over the old one;
        // this is for a platform where it does not.)
        QLocalServer::removeServer(serverName_);
        if (!server_->listen(serverName_)) {
            qWarning("Cannot listen on %s: %s", qPrintable(serverName_),
                     qPrintable(server_->errorString()));
            return false;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::takeRequest);
    return true;
}

void SingleInstance::takeRequest()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                return;
            }
            if (socket->readLine() == comeForwardRequest && comeForward_) {
                comeForward_();
            }
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

void bringVisibleWindowForward()
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // keepWithItsWindow() brings the dialog back with the window it blocks.
        QWidget *blocked = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
        if (blocked) {
            showActive(blocked);
        }
        showActive(modal);
        return;
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)) {
            showActive(window);
            return;
        }
    }
}

} // namespace orv
