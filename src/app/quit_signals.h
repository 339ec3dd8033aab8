#pragma once
#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, `kill`, Ctrl+C in a terminal) reach the program as a
// signal on its main thread instead of ending the process at once, so that the quit sequence
// can run and save the settings. The signal handler only writes the signal's number into a
// pipe, which is all a handler may safely do; the notifier reads it back in the event loop.
// One instance at a time. Its destruction comes only once the program ends, so the signals it
// handled are absorbed from then on: a second signal (TERM then HUP at a logout, Ctrl+C pressed
// twice) never turns the end that the first began into a death by signal.
class QuitSignals final : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

    // False when the pipe or a handler could not be set up; the signals then keep their
    // default action.
    bool installed() const { return installed_; }

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *notifier_ = nullptr;
    bool owner_ = false;
    bool installed_ = false;
};
