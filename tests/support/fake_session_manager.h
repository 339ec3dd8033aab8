#pragma once
#include "platform/session_client.h"

#include <QList>
#include <QMetaObject>

// A session manager for window tests, seen from the program: it does what a real manager does,
// in its order, and nothing a real one could not. Its events come on the event loop, as the
// real client's do. A logout asks for a save; leave to talk is given at once, or held until
// grant() (still given after the save is done, as a manager working through its queue may);
// after the save is done the manager ends the program with Die, unless the user cancelled (then
// it calls the end off); die() sends Die on its own.
class FakeSessionManager final : public platform::SessionClient {
public:
    using Interaction = platform::SessionClient::Interaction;

    bool holdGrant = false;

    bool interactionRequested = false; // asked and not yet given back
    QList<bool> interactionsDone;      // each give-back: cancels the end
    QList<bool> savesDone;             // each save's success
    int diesSent = 0;

    bool connected() const override { return true; }
    QString clientId() const override { return QStringLiteral("fake-client"); }

    void logout(Interaction interaction) { request(true, interaction); }
    void checkpoint(Interaction interaction) { request(false, interaction); }
    void grant()
    {
        if (!interactionRequested || granted_)
            return;
        granted_ = true;
        later([this] { emit interactionGranted(); });
    }
    void die()
    {
        ++diesSent;
        later([this] { emit dieRequested(); });
    }

    void requestInteraction() override
    {
        if (!saving_ || interactionRequested)
            return;
        interactionRequested = true;
        granted_ = false;
        if (!holdGrant)
            grant();
    }
    void interactionDone(bool cancelShutdown) override
    {
        if (!granted_)
            return; // a manager hears a give-back only after its grant
        interactionRequested = false;
        granted_ = false;
        interactionsDone.append(cancelShutdown);
        cancelled_ = cancelled_ || cancelShutdown;
    }
    void saveDone(bool success) override
    {
        if (!saving_)
            return;
        saving_ = false;
        savesDone.append(success);
        if (!shutdown_)
            later([this] { emit saveCompleted(); });
        else if (cancelled_)
            later([this] { emit shutdownCancelled(); });
        else
            die();
    }

private:
    void request(bool shutdown, Interaction interaction)
    {
        saving_ = true;
        shutdown_ = shutdown;
        cancelled_ = false;
        later([this, shutdown, interaction] { emit saveRequested(shutdown, interaction, false); });
    }
    template <typename F>
    void later(F &&f)
    {
        QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
    }

    bool saving_ = false;
    bool shutdown_ = false;
    bool cancelled_ = false;
    bool granted_ = false;
};
