// The session client over XSMP, through the session library and its ICE connection, read on the
// event loop. Every callback of the library only queues its event: it runs inside the
// library's reading of the connection (or inside the opening itself, for the manager's first
// save request), where the program must not answer yet.
#include "platform/session_client.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// The library's default handlers end the process on a broken connection: a session manager
// that goes away must not take the program and its unsaved capture with it.
extern "C" void onIceIoError(IceConn) {}
extern "C" void onIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}
extern "C" void onSmcError(SmcConn, Bool, int, unsigned long, int, int, SmPointer) {}

void quietLibraryHandlers()
{
    static const bool set = [] {
        IceSetIOErrorHandler(onIceIoError);
        IceSetErrorHandler(onIceError);
        SmcSetErrorHandler(onSmcError);
        return true;
    }();
    (void)set;
}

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

class XsmpSessionClient final : public SessionClient {
public:
    XsmpSessionClient(const QString &address, const QString &previousId, const SessionRestart &restart)
    {
        if (address.isEmpty())
            return;
        quietLibraryHandlers();
        SmcCallbacks callbacks{};
        callbacks.save_yourself.callback = onSaveYourself;
        callbacks.save_yourself.client_data = this;
        callbacks.die.callback = onDie;
        callbacks.die.client_data = this;
        callbacks.save_complete.callback = onSaveComplete;
        callbacks.save_complete.client_data = this;
        callbacks.shutdown_cancelled.callback = onShutdownCancelled;
        callbacks.shutdown_cancelled.client_data = this;
        QByteArray networkIds = address.toLocal8Bit();
        const QByteArray previous = previousId.toLocal8Bit();
        char *id = nullptr;
        std::array<char, 256> error{};
        connection_ = SmcOpenConnection(networkIds.data(), nullptr, SmProtoMajor, SmProtoMinor,
                                        SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask
                                            | SmcShutdownCancelledProcMask,
                                        &callbacks, previous.isEmpty() ? nullptr : previous.constData(), &id,
                                        static_cast<int>(error.size()), error.data());
        if (connection_ == nullptr) {
            std::fprintf(stderr, "vantrel: the session manager could not be joined: %s\n", error.data());
            return;
        }
        if (id != nullptr) {
            clientId_ = QString::fromLocal8Bit(id);
            std::free(id);
        }
        setProperties(restart);
        notifier_ = new QSocketNotifier(IceConnectionNumber(SmcGetIceConnection(connection_)), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &XsmpSessionClient::readConnection);
    }

    ~XsmpSessionClient() override { closeConnection(); }

    bool connected() const override { return connection_ != nullptr; }
    QString clientId() const override { return clientId_; }

    void requestInteraction() override
    {
        if (connection_ != nullptr)
            SmcInteractRequest(connection_, SmDialogNormal, onInteract, this);
    }
    void interactionDone(bool cancelShutdown) override
    {
        if (connection_ != nullptr)
            SmcInteractDone(connection_, cancelShutdown ? True : False);
    }
    void saveDone(bool success) override
    {
        if (connection_ != nullptr)
            SmcSaveYourselfDone(connection_, success ? True : False);
    }

private:
    static XsmpSessionClient *self(SmPointer data) { return static_cast<XsmpSessionClient *>(data); }

    static void onSaveYourself(SmcConn, SmPointer data, int, Bool shutdown, int interactStyle, Bool fast)
    {
        const Interaction interaction = interactStyle == SmInteractStyleAny      ? Interaction::Any
                                        : interactStyle == SmInteractStyleErrors ? Interaction::ErrorsOnly
                                                                                 : Interaction::None;
        QMetaObject::invokeMethod(
            self(data),
            [client = self(data), shutdown = shutdown != False, interaction, fast = fast != False] {
                emit client->saveRequested(shutdown, interaction, fast);
            },
            Qt::QueuedConnection);
    }
    static void onInteract(SmcConn, SmPointer data)
    {
        QMetaObject::invokeMethod(
            self(data), [client = self(data)] { emit client->interactionGranted(); }, Qt::QueuedConnection);
    }
    static void onDie(SmcConn, SmPointer data)
    {
        QMetaObject::invokeMethod(
            self(data), [client = self(data)] { emit client->dieRequested(); }, Qt::QueuedConnection);
    }
    static void onSaveComplete(SmcConn, SmPointer data)
    {
        QMetaObject::invokeMethod(
            self(data), [client = self(data)] { emit client->saveCompleted(); }, Qt::QueuedConnection);
    }
    static void onShutdownCancelled(SmcConn, SmPointer data)
    {
        QMetaObject::invokeMethod(
            self(data), [client = self(data)] { emit client->shutdownCancelled(); }, Qt::QueuedConnection);
    }

    void readConnection()
    {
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
        if (connection_ == nullptr)
            return;
        delete notifier_;
        notifier_ = nullptr;
        SmcCloseConnection(connection_, 0, nullptr);
        connection_ = nullptr;
    }

    // What a session manager needs to start the program again, as this client, or a new copy.
    void setProperties(const SessionRestart &restart)
    {
        QStringList restartCommand{restart.program};
        restartCommand += restart.arguments;
        QStringList cloneCommand = restartCommand;
        if (!clientId_.isEmpty())
            restartCommand << QString::fromLatin1(ClientIdOption) << clientId_;
        Property program(SmProgram, SmARRAY8, {restart.program});
        Property user(SmUserID, SmARRAY8, {userName()});
        Property directory(SmCurrentDirectory, SmARRAY8, {restart.currentDirectory});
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

    SmcConn connection_ = nullptr;
    QSocketNotifier *notifier_ = nullptr;
    QString clientId_;
};

} // namespace

std::unique_ptr<SessionClient> joinSession(const QString &address, const QString &previousId, const SessionRestart &restart)
{
    return std::make_unique<XsmpSessionClient>(address, previousId, restart);
}

} // namespace platform
