#include "KsShellOpen.h"

#include "KsGlobals.h"
#include "KsMDIFrameWnd.h"
#include "KsWinApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <filesystem>

namespace {
constexpr int connectWait = 2000;
// A sender that has said nothing by then is not waited for.
constexpr int silentSenderWait = 10000;
// How often a handed path is tried again while the program takes no input.
constexpr int busyRetry = 200;
// How often a listener that stopped tries to listen again.
constexpr int relistenWait = 1000;
const char* const takenProperty = "ksShellOpenTaken";
}

QString KsShellOpenSocket(const QString& program)
{
    // Per user: the runtime folder is the user's own (mode 0700), and so is the socket in it.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || program.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("klaro-") + program.toLower() + QStringLiteral(".sock"));
}

KsHandOver KsHandToRunningProgram(const QString& socketPath, const std::string& file)
{
    if (socketPath.isEmpty() || file.empty())
        return KsHandOver::noProgram;
    std::string path = file;
    if (path.front() == '"') {
        path.erase(0, 1);
        if (!path.empty() && path.back() == '"')
            path.pop_back();
    }
    // The running program has its own working folder. The path goes as the file system's own
    // bytes, ended by the one byte no name holds, so a name with a line end in it or one that is
    // not UTF-8 reaches the running program as it is.
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (error || absolute.empty() || absolute.find('\0') != std::string::npos)
        return KsHandOver::noProgram;
    const QByteArray message = QByteArray::fromStdString(absolute) + '\0';
    if (message.size() > KsShellOpenServer::maxMessage)
        return KsHandOver::noProgram;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(connectWait))
        return KsHandOver::noProgram;
    socket.write(message);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(connectWait)) {
    }
    if (socket.bytesToWrite() > 0)
        return KsHandOver::noProgram;
    // The answer comes once the document is open, which waits while the running program shows a
    // dialog; a program that ends first leaves the document to this process.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(1000) && socket.state() != QLocalSocket::ConnectedState)
            break;
    }
    const QByteArray answer = socket.readLine().trimmed();
    if (answer == "1")
        return KsHandOver::opened;
    if (answer == "0")
        return KsHandOver::refused;
    return KsHandOver::noProgram;
}

KsShellOpenServer::KsShellOpenServer(const QString& socketPath, Opener open)
    : m_socketPath(socketPath), m_open(std::move(open))
{
    if (!Listen())
        return;
    // The local server stops listening for good when it cannot take a connection (no file
    // descriptor left): listening again once it can keeps later documents coming to this program.
    m_watch = new QTimer(this);
    connect(m_watch, &QTimer::timeout, this, [this] {
        if (!m_pServer->isListening())
            Listen();
    });
    m_watch->start(relistenWait);
}

bool KsShellOpenServer::Listen()
{
    const QString& socketPath = m_socketPath;
    if (socketPath.isEmpty())
        return false;
    // A socket that answers is another running process's, and stays its own (listening would
    // put a new socket in its place); one that does not was left by a process that ended
    // without removing it.
    {
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        if (probe.waitForConnected(connectWait))
            return false;
    }
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath)) {
        QLocalServer::removeServer(socketPath);
        if (!server->listen(socketPath))
            return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &KsShellOpenServer::OnConnection);
    m_pServer = std::move(server);
    return true;
}

KsShellOpenServer::~KsShellOpenServer() = default;

bool KsShellOpenServer::IsListening() const
{
    return m_pServer && m_pServer->isListening();
}

void KsShellOpenServer::OnConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        // A flood of senders must not take every file descriptor the program has.
        int held = 0;
        for (QLocalSocket* other : findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly))
            held += other->state() != QLocalSocket::UnconnectedState;
        socket->setParent(this);
        if (held >= maxSenders) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(silentSenderWait, socket, [socket] {
            if (!socket->property(takenProperty).toBool())
                socket->abort();
        });
        if (socket->bytesAvailable() > 0)
            OnReadable(socket);
    }
}

// One path, nothing else: the bytes of an absolute file name and the NUL that ends it.
void KsShellOpenServer::OnReadable(QLocalSocket* socket)
{
    if (socket->property(takenProperty).toBool())
        return;
    const QByteArray pending = socket->peek(maxMessage + 1);
    const qsizetype end = pending.indexOf('\0');
    if (end < 0) {
        if (socket->bytesAvailable() >= maxMessage)
            socket->abort();
        return;
    }
    const QByteArray name = socket->read(end + 1).chopped(1);
    // Anything after the path is no part of this protocol.
    if (socket->bytesAvailable() > 0 || name.isEmpty() || !name.startsWith('/')) {
        socket->abort();
        return;
    }
    socket->setProperty(takenProperty, true);
    OpenWhenFree(socket, name.toStdString());
}

// Never inside a dialog or a calculation (whose cancel dialog lets events through): the path
// waits until the program takes input again.
void KsShellOpenServer::OpenWhenFree(QLocalSocket* socket, const std::string& path)
{
    QPointer<QLocalSocket> sender(socket);
    const bool busy = QApplication::activeModalWidget() || QApplication::activePopupWidget() || g_pCalcProgressWnd;
    QTimer::singleShot(busy ? busyRetry : 0, this, [this, sender, path] {
        // A sender that went away before the answer opens the document itself.
        if (!sender)
            return;
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || g_pCalcProgressWnd) {
            OpenWhenFree(sender, path);
            return;
        }
        const bool opened = m_open(path);
        if (sender) {
            sender->write(opened ? "1\n" : "0\n");
            sender->flush();
            sender->disconnectFromServer();
        }
    });
}

std::unique_ptr<KsShellOpenServer> KsListenForShellOpen(CTovWinApp& app, const QString& socketPath)
{
    auto server = std::make_unique<KsShellOpenServer>(socketPath, [&app](const std::string& path) {
        CTovDocument* document = app.OpenDocumentFile(path);
        if (CKsMDIFrameWnd* frame = app.GetMainFrame()) {
            frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
            frame->show();
            frame->raise();
            frame->activateWindow();
        }
        return document != nullptr;
    });
    if (!server->IsListening())
        return nullptr;
    return server;
}
