#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;
class QTimer;
class CTovWinApp;

// The desktop's open command reaching the program that already runs. A program started with a
// document while another process of the same program runs for the same user hands the document's
// path over a local socket and ends; the running program opens it as File Open would and comes
// to the front. The socket lies in the user's own runtime folder and is open to the user alone.

// The socket of a program for this user; empty when the user has no runtime folder.
QString KsShellOpenSocket(const QString& program);

// What the running program answered for a handed document.
enum class KsHandOver {
    noProgram,  // none listens: this process opens the document itself
    opened,     // the running program opened it
    refused,    // the running program could not open it and has told the user why
};

// Hands the file (a path as the command line gives it, in the file system's bytes) to the program
// listening on the socket, and waits for its answer.
KsHandOver KsHandToRunningProgram(const QString& socketPath, const std::string& file);

// Listens on the socket and opens every path handed to it with the opener, when the program
// takes input (no modal dialog, no calculation running); answers the sender whether it opened.
class KsShellOpenServer : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<bool(const std::string& path)>;
    KsShellOpenServer(const QString& socketPath, Opener open);
    ~KsShellOpenServer() override;
    // False when another process listens on the socket, or it could not be made.
    bool IsListening() const;

    // The longest message taken: a path and the NUL that ends it.
    static constexpr int maxMessage = 4096;
    // The most senders held at once; one more is turned away.
    static constexpr int maxSenders = 32;

private:
    bool Listen();
    void OnConnection();
    void OnReadable(QLocalSocket* socket);
    void OpenWhenFree(QLocalSocket* socket, const std::string& path);

    QString m_socketPath;
    std::unique_ptr<QLocalServer> m_pServer;
    QTimer* m_watch = nullptr;
    Opener m_open;
};

// The application's listener: a handed path opened through the application's File Open path
// (its header checks and messages), the main window brought to the front.
std::unique_ptr<KsShellOpenServer> KsListenForShellOpen(CTovWinApp& app, const QString& socketPath);
