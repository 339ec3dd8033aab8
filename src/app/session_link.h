#pragma once
#include "app/session_save.h"

#include <QObject>

namespace platform {
class SessionClient;
}

// Ties the session manager's events to the program: its save requests write the settings and
// answer for the capture, its Die is a quit from outside. One at a time; the quit sequence
// reaches it while it lives.
class SessionLink final : public QObject {
    Q_OBJECT
public:
    explicit SessionLink(platform::SessionClient &client, QObject *parent = nullptr);
    ~SessionLink() override;
    SessionLink(const SessionLink &) = delete;
    SessionLink &operator=(const SessionLink &) = delete;

    // A quit from outside came (a signal, or Die): a save waiting for its grant answers now.
    void quitFromOutside();
    // A new capture is on show, unsaved: whatever the user let go before, this one is guarded.
    void captureReplaced() { save_.captureReplaced(); }

private:
    void run(const SessionSave::Commands &commands);
    static SessionSave::Program programNow();

    platform::SessionClient &client_;
    SessionSave save_;
};

// The link of the running program, if any.
SessionLink *sessionLink();
