#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The program's connection to the session manager, its events delivered on the event loop. The
// manager's save request, its leave to talk to the user, its Die and the rest arrive as signals;
// the program answers through the calls below whenever it is ready, never from inside a wait.
class SessionClient : public QObject {
    Q_OBJECT
public:
    enum class Interaction { None, ErrorsOnly, Any };

    using QObject::QObject;
    ~SessionClient() override = default;

    // Joined to a session manager.
    virtual bool connected() const = 0;
    // The id the manager knows the program by, to be handed back at a restart.
    virtual QString clientId() const = 0;

    // Asks for leave to talk to the user during the save under way; interactionGranted follows
    // when the manager gives it, which may be much later.
    virtual void requestInteraction() = 0;
    // Gives the leave back; cancelShutdown asks the manager to call the end of the session off.
    virtual void interactionDone(bool cancelShutdown) = 0;
    // The save request is answered.
    virtual void saveDone(bool success) = 0;

signals:
    void saveRequested(bool shutdown, platform::SessionClient::Interaction interaction, bool fast);
    void interactionGranted();
    void dieRequested();
    void saveCompleted();
    void shutdownCancelled();
};

// How the session manager starts the program again, and clones it.
struct SessionRestart {
    QString program;       // the program's absolute path
    QStringList arguments; // the program's own arguments, without the client id
    QString currentDirectory;
};

// The command-line option that carries the client id back at a restart, and its value in the
// given arguments (empty when there is none).
inline constexpr char ClientIdOption[] = "--sm-client-id";
QString previousClientId(const QStringList &arguments);
// Whether an id could have been made by a session manager: a short run of letters, digits, dashes,
// dots and underscores (the library's own ids are a digit and some fifty hex digits, or a
// UUID). Anything else, given on the command line, is not handed to the session library.
bool plausibleClientId(const QString &id);
// The arguments without the client id option and its value.
QStringList withoutClientId(const QStringList &arguments);

// Joins the session manager at the given address (the session's SESSION_MANAGER), as the client
// previously known by previousId when there is one. Never null: without a manager, or when it
// refuses, the client is simply not connected.
std::unique_ptr<SessionClient> joinSession(const QString &address, const QString &previousId,
                                           const SessionRestart &restart);

} // namespace platform
