#pragma once
#include <vector>

// The program's side of one save request of the session manager, from its arrival to the
// program's answer, and the user's answer to it until the session really ends. The manager asks
// for the program's data (a checkpoint, or before the end of the session); the settings are
// written, and before the end an unsaved capture is asked about when the manager lets the
// program talk to the user, or else saved unasked. Leave to talk is asked for and waited on as
// an event, never in a nested loop: a quit from outside meanwhile saves the capture unasked and
// answers at once. "Quitter" lets the capture go only at Die: until then it stays guarded, and
// an end called off leaves the program as it was before the question. Pure logic: no window,
// no connection.
class SessionSave {
public:
    // How far the manager lets the program talk to the user during this save.
    enum class Interaction { None, ErrorsOnly, Any };
    struct Request {
        bool shutdown = true; // the end of the session, not a checkpoint
        Interaction interaction = Interaction::None;
    };
    // What the program looks like when an event comes.
    struct Program {
        bool captureUnsaved = false;
        bool quitFromOutside = false;       // a signal or Die came: nobody is asked
        bool settingsWrittenAnyway = false; // the quit's shut-down writes them, or has
        bool settingsWriteFailed = false;   // the last write of the settings did not reach the disk
    };
    // What the program does, in this order.
    enum class Command {
        WriteSettings,
        // The shut-down's write failed and told it: tried again, as the disk may have been
        // mended since, and a failure again tells nothing new.
        WriteSettingsAgain,
        SaveCaptureUnasked,
        RequestInteraction, // wait for the grant
        AskAboutCapture,    // the question is up; answered() follows
        InteractionDone,    // the user let the end go on
        InteractionCancels, // the user kept the capture: the end of the session is cancelled
        SaveDone,           // the data is saved as far as it goes: settingsSaved() is its success
        CloseQuestion,      // the session's question is no longer wanted; answered() follows
        LetCaptureGo,       // the session ends as the user allowed: the capture is no longer guarded
    };
    using Commands = std::vector<Command>;

    enum class Stage {
        Idle,          // no save under way
        AwaitingGrant, // leave to talk asked for
        Asking,        // the session's question is up
        Closing,       // the question is being closed; the session's answer is already known
        GrantOwed,     // answered without the grant, which is still to come and to be given back
        CaptureLetGo,  // the user let the capture go: it goes at Die, unless the end is called off
    };
    Stage stage() const { return stage_; }
    bool questionUp() const { return stage_ == Stage::Asking || stage_ == Stage::Closing; }

    // The manager's save request.
    Commands requested(const Request &request, const Program &now);
    // A WriteSettings or WriteSettingsAgain command has run: whether the settings reached the
    // disk.
    void settingsWritten(bool written) { settingsSaved_ = written; }
    // What SaveDone tells the session: the settings of this save reached the disk, or are the
    // shut-down's to write and it has not failed. A session told that its save succeeded counts
    // on the settings at the next login.
    bool settingsSaved() const { return settingsSaved_; }
    // The manager gives leave to talk to the user.
    Commands granted(const Program &now);
    // The user answered the session's question (or it was closed).
    Commands answered(bool keepCapture);
    // A quit from outside: the signals, or the manager's Die.
    Commands quitFromOutside();
    // The manager's Die: the session really ends. The quit from outside follows.
    Commands died();
    // The manager called the end of the session off.
    Commands shutdownCancelled();
    // A new capture replaced the one on show: an answer given about the earlier one says
    // nothing about it.
    void captureReplaced();

private:
    Commands requestedWithoutQuestion(const Request &request, const Program &now, Commands commands);
    // The question goes as a quit from outside closes it: saved, the capture needs no answer,
    // and the session hears "go on".
    void closeQuestionAs(Commands answer);

    Stage stage_ = Stage::Idle;
    Commands closingAnswer_; // what the closed question tells the session
    bool settingsSaved_ = true;
};
