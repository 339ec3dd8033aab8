// The session client over XSMP, through the session library and its ICE connection, read on the
// event loop. Every callback of the library only queues its event: it runs inside the
// library's reading of the connection (or inside the opening itself, for the manager's first
// save request), where the program must not answer yet.
#include "platform/child_relay.h"
#include "platform/session_client.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <pthread.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The longest the program waits for the session manager to take it in. The start never waits
// for it (the join runs beside it); past this the program goes on without the session.
constexpr int JoinDeadlineMs = 10'000;

// Set on the join's own thread while it opens the connection: a failure there is told once, as
// the join's failure, with the library's reason.
thread_local bool opening = false;

// The library's default handlers end the process on a broken connection: a session manager
// that goes away must not take the program and its unsaved capture with it. What happened is
// still told.
extern "C" void onIceIoError(IceConn)
{
    if (!opening)
        std::fprintf(stderr, "vantrel: the connection to the session manager broke\n");
}
extern "C" void onIceError(IceConn, Bool, int offendingMinor, unsigned long, int errorClass, int, IcePointer)
{
    std::fprintf(stderr, "vantrel: the session connection reported error %d on message %d\n", errorClass, offendingMinor);
}
extern "C" void onSmcError(SmcConn, Bool, int offendingMinor, unsigned long, int errorClass, int, SmPointer)
{
    std::fprintf(stderr, "vantrel: the session manager reported error %d on message %d\n", errorClass, offendingMinor);
}

void prepareLibrary()
{
    static const bool set = [] {
        // Before any other call of the library: the join runs on a thread of its own, and
        // everything after it on the main thread.
        IceInitThreads();
        IceSetIOErrorHandler(onIceIoError);
        IceSetErrorHandler(onIceError);
        SmcSetErrorHandler(onSmcError);
        return true;
    }();
    (void)set;
}

// The library writes to the manager's socket with plain writes: a manager gone before an
// answer reaches it would end the program with SIGPIPE, its capture unsaved. While the library
// writes, the signal is held back on this thread and taken off it, and the write fails instead,
// which the library reads as a broken connection.
class BrokenPipeHeld {
public:
    BrokenPipeHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
    }
    ~BrokenPipeHeld()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!pendingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            while (sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
    }
    BrokenPipeHeld(const BrokenPipeHeld &) = delete;
    BrokenPipeHeld &operator=(const BrokenPipeHeld &) = delete;

private:
    sigset_t pipe_{};
    sigset_t saved_{};
    bool pendingBefore_ = false;
};

// One property's values, kept alive until the library has sent them.
class Property {
public:
    Property(const char *name, const char *type, const QStringList &values) : name_(name), type_(type)
    {
        for (const QString &value : values)
            bytes_.push_back(value.toLocal8Bit());
        for (QByteArray &value : bytes_)
            values_.push_back(SmPropValue{static_cast<int>(value.size()), value.data()});
        prop_ =
            SmProp{const_cast<char *>(name_), const_cast<char *>(type_), static_cast<int>(values_.size()), values_.data()};
    }
    Property(const Property &) = delete;
    Property &operator=(const Property &) = delete;
    SmProp *get() { return &prop_; }

private:
    const char *name_;
    const char *type_;
    std::vector<QByteArray> bytes_;
    std::vector<SmPropValue> values_;
    SmProp prop_{};
};

QString userName()
{
    if (const passwd *entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name != nullptr)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::getuid());
}

class XsmpSessionClient;

// What the library's callbacks and the join's thread reach the client through: the client may
// give up on the join, or be gone, while that thread still waits on the manager. Every call is
// queued to the client's thread, and dropped once the client has let go. What the manager sends
// within the opening waits for the connection to be handed over, and follows it in its order.
class ClientPost {
public:
    using Call = std::function<void(XsmpSessionClient &)>;
    explicit ClientPost(XsmpSessionClient *client) : client_(client) {}

    void post(Call call)
    {
        const std::lock_guard lock(mutex_);
        if (!handedOver_)
            early_.push_back(std::move(call));
        else
            queue(std::move(call));
    }
    // False when the client no longer waits: the caller then keeps what it would have handed over.
    bool handOver(Call joined)
    {
        const std::lock_guard lock(mutex_);
        handedOver_ = true;
        if (client_ == nullptr)
            return false;
        queue(std::move(joined));
        for (Call &call : early_)
            queue(std::move(call));
        early_.clear();
        return true;
    }
    void detach()
    {
        const std::lock_guard lock(mutex_);
        client_ = nullptr;
    }

private:
    void queue(Call call);

    std::mutex mutex_;
    XsmpSessionClient *client_;
    bool handedOver_ = false;
    std::vector<Call> early_;
};

ClientPost &postOf(SmPointer data) { return *static_cast<ClientPost *>(data); }

class XsmpSessionClient final : public SessionClient {
public:
    XsmpSessionClient(const QString &address, const QString &previousId, const SessionRestart &restart) : restart_(restart)
    {
        if (address.isEmpty())
            return;
        prepareLibrary();
        QString previous = previousId;
        if (!previous.isEmpty() && !plausibleClientId(previous)) {
            std::fprintf(stderr,
                         "vantrel: the id given with %s is not a session client id: the program joins the session "
                         "as a new client\n",
                         ClientIdOption);
            previous.clear();
        }
        post_ = std::make_shared<ClientPost>(this);
        joining_ = true;
        // A manager may take the connection and never answer: the start does not wait for it.
        std::thread(join, post_, address.toLocal8Bit(), previous.toLocal8Bit()).detach();
        QTimer::singleShot(JoinDeadlineMs, this, [this] {
            if (!joining_)
                return;
            joining_ = false;
            post_->detach();
            std::fprintf(stderr,
                         "vantrel: the session manager did not answer within %d s: the program goes on without the "
                         "session\n",
                         JoinDeadlineMs / 1000);
        });
    }

    ~XsmpSessionClient() override
    {
        if (post_)
            post_->detach();
        closeConnection();
    }

    bool connected() const override { return connection_ != nullptr; }
    QString clientId() const override { return clientId_; }

    void requestInteraction() override
    {
        const BrokenPipeHeld held;
        if (connection_ != nullptr)
            SmcInteractRequest(connection_, SmDialogNormal, onInteract, post_.get());
    }
    void interactionDone(bool cancelShutdown) override
    {
        const BrokenPipeHeld held;
        if (connection_ != nullptr)
            SmcInteractDone(connection_, cancelShutdown ? True : False);
    }
    void saveDone(bool success) override
    {
        const BrokenPipeHeld held;
        if (connection_ != nullptr)
            SmcSaveYourselfDone(connection_, success ? True : False);
    }

private:
    // On the join's own thread. The connection is handed to the client, or closed here when the
    // client no longer waits for it.
    static void join(const std::shared_ptr<ClientPost> &post, QByteArray address, const QByteArray &previous)
    {
        const BrokenPipeHeld held;
        SmcCallbacks callbacks{};
        callbacks.save_yourself.callback = onSaveYourself;
        callbacks.save_yourself.client_data = post.get();
        callbacks.die.callback = onDie;
        callbacks.die.client_data = post.get();
        callbacks.save_complete.callback = onSaveComplete;
        callbacks.save_complete.client_data = post.get();
        callbacks.shutdown_cancelled.callback = onShutdownCancelled;
        callbacks.shutdown_cancelled.client_data = post.get();
        char *id = nullptr;
        std::array<char, 256> error{};
        opening = true;
        SmcConn connection = SmcOpenConnection(address.data(), nullptr, SmProtoMajor, SmProtoMinor,
                                               SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask
                                                   | SmcShutdownCancelledProcMask,
                                               &callbacks, previous.isEmpty() ? nullptr : previous.constData(), &id,
                                               static_cast<int>(error.size()), error.data());
        opening = false;
        QString clientId;
        if (id != nullptr) {
            clientId = QString::fromLocal8Bit(id);
            std::free(id);
        }
        const bool handed = post->handOver([connection, clientId, reason = QString::fromLocal8Bit(error.data())](
                                               XsmpSessionClient &client) { client.joined(connection, clientId, reason); });
        // The client gave up on the join, or is gone with the program: nobody reads the connection.
        if (connection != nullptr && !handed)
            SmcCloseConnection(connection, 0, nullptr);
    }

    // On the main thread: the join is over. From here on the connection is used on this thread only.
    void joined(SmcConn connection, const QString &clientId, const QString &reason)
    {
        const BrokenPipeHeld held;
        // The deadline may have passed while this call waited in the queue: the program has said it
        // goes on without the session, and keeps to it.
        if (!joining_) {
            if (connection != nullptr)
                SmcCloseConnection(connection, 0, nullptr);
            return;
        }
        joining_ = false;
        if (connection == nullptr) {
            std::fprintf(stderr, "vantrel: the session manager could not be joined: %s\n", qPrintable(reason));
            return;
        }
        connection_ = connection;
        clientId_ = clientId;
        setProperties();
        notifier_ = new QSocketNotifier(IceConnectionNumber(SmcGetIceConnection(connection_)), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &XsmpSessionClient::readConnection);
    }

    static void onSaveYourself(SmcConn, SmPointer data, int, Bool shutdown, int interactStyle, Bool fast)
    {
        const Interaction interaction = interactStyle == SmInteractStyleAny      ? Interaction::Any
                                        : interactStyle == SmInteractStyleErrors ? Interaction::ErrorsOnly
                                                                                 : Interaction::None;
        postOf(data).post([shutdown = shutdown != False, interaction, fast = fast != False](XsmpSessionClient &client) {
            emit client.saveRequested(shutdown, interaction, fast);
        });
    }
    static void onInteract(SmcConn, SmPointer data)
    {
        postOf(data).post([](XsmpSessionClient &client) { emit client.interactionGranted(); });
    }
    static void onDie(SmcConn, SmPointer data)
    {
        // A program the main thread waits for (the screenshot tool) ends now, as it does for a
        // quit signal, so that the quit is not held up by whoever it waits on.
        endAwaitedChildForQuit();
        postOf(data).post([](XsmpSessionClient &client) { emit client.dieRequested(); });
    }
    static void onSaveComplete(SmcConn, SmPointer data)
    {
        postOf(data).post([](XsmpSessionClient &client) { emit client.saveCompleted(); });
    }
    static void onShutdownCancelled(SmcConn, SmPointer data)
    {
        postOf(data).post([](XsmpSessionClient &client) { emit client.shutdownCancelled(); });
    }

    void readConnection()
    {
        const BrokenPipeHeld held;
        if (connection_ == nullptr)
            return;
        if (IceProcessMessages(SmcGetIceConnection(connection_), nullptr, nullptr) != IceProcessMessagesSuccess) {
            // The manager went away: the program goes on without a session.
            notifier_->setEnabled(false);
            IceSetShutdownNegotiation(SmcGetIceConnection(connection_), False);
            closeConnection();
        }
    }

    void closeConnection()
    {
        const BrokenPipeHeld held;
        if (connection_ == nullptr)
            return;
        delete notifier_;
        notifier_ = nullptr;
        SmcCloseConnection(connection_, 0, nullptr);
        connection_ = nullptr;
    }

    // What a session manager needs to start the program again, as this client, or a new copy.
    void setProperties()
    {
        QStringList restartCommand{restart_.program};
        restartCommand += restart_.arguments;
        QStringList cloneCommand = restartCommand;
        if (!clientId_.isEmpty())
            restartCommand << QString::fromLatin1(ClientIdOption) << clientId_;
        Property program(SmProgram, SmARRAY8, {restart_.program});
        Property user(SmUserID, SmARRAY8, {userName()});
        Property directory(SmCurrentDirectory, SmARRAY8, {restart_.currentDirectory});
        Property processId(SmProcessID, SmARRAY8, {QString::number(::getpid())});
        Property restartProperty(SmRestartCommand, SmLISTofARRAY8, restartCommand);
        Property cloneProperty(SmCloneCommand, SmLISTofARRAY8, cloneCommand);
        char hint = SmRestartIfRunning;
        SmPropValue hintValue{1, &hint};
        SmProp hintProperty{const_cast<char *>(SmRestartStyleHint), const_cast<char *>(SmCARD8), 1, &hintValue};
        std::array properties{program.get(),         user.get(),          directory.get(), processId.get(),
                              restartProperty.get(), cloneProperty.get(), &hintProperty};
        SmcSetProperties(connection_, static_cast<int>(properties.size()), properties.data());
    }

    SessionRestart restart_;
    std::shared_ptr<ClientPost> post_;
    bool joining_ = false;
    SmcConn connection_ = nullptr;
    QSocketNotifier *notifier_ = nullptr;
    QString clientId_;
};

void ClientPost::queue(Call call)
{
    if (client_ != nullptr)
        QMetaObject::invokeMethod(
            client_, [client = client_, call = std::move(call)] { call(*client); }, Qt::QueuedConnection);
}

} // namespace

std::unique_ptr<SessionClient> joinSession(const QString &address, const QString &previousId, const SessionRestart &restart)
{
    return std::make_unique<XsmpSessionClient>(address, previousId, restart);
}

} // namespace platform
