#pragma once

// The one quit state machine. Every way of quitting asks it: the menu, Ctrl+Q and the close box
// (the user), the quit signals and the session manager's Die (from outside). It decides what
// the program does next from what the program looks like at that moment; the palette's quit
// sequence carries the steps out. Pure logic: no window, no timer.
//
// A quit from outside never waits for a human: what stands in its way (a menu, the about
// window, a notice, a dialog) is closed, an unsaved capture is saved without asking, and what
// could not be written is told on standard error.
class QuitMachine {
public:
    enum class Stage {
        Idle,               // no quit asked
        Asked,              // a quit asked, waiting for the interface to be free
        AskingAboutCapture, // the question about the unsaved capture is up
        Saving,             // the capture is answered for: the settings are written
        Ending,             // the quit sequence has run; the application ends
    };
    enum class Origin { User, Outside };

    // What the program looks like when the machine is asked what to do.
    struct Situation {
        bool started = false;         // the opening has run
        bool interfaceFree = false;   // no busy scope holds the interface
        bool windowInTheWay = false;  // a menu or a modal window is up
        bool nestedLoop = false;      // a caller waits in a nested event loop
        bool quitSequenceDue = false; // the quit sequence's timer already runs
    };
    enum class Step {
        Nothing,
        Wait,                // the end of the busy scope, or of the opening, asks again
        WaitForLoop,         // a caller in a nested loop with no busy scope: ask again shortly
        CloseWindowInTheWay, // then ask again
        SaveCaptureUnasked,  // the question is up for a quit from outside: answered by a save
        StartQuitSequence,   // or, once it has run, close at once
    };
    // What the shut-down does about the capture.
    enum class CaptureStep { Nothing, Ask, SaveUnasked, Refuse };

    Stage stage() const { return stage_; }
    Origin origin() const { return origin_; }
    // Nobody may be there to answer: failures go to standard error.
    bool silent() const { return origin_ == Origin::Outside; }
    // A quit from outside is under way and not yet ending.
    bool outsideQuitPending() const
    {
        return origin_ == Origin::Outside && stage_ != Stage::Idle && stage_ != Stage::Ending;
    }

    // A quit is asked. One from outside takes over a quit the user asked; nothing changes once
    // the program is ending.
    void ask(Origin origin);
    Step next(const Situation &now) const;

    // The shut-down begins. A shut-down that nobody asked for (a close of the palette by code)
    // counts as the user's.
    CaptureStep shutDownStarts(bool captureUnsaved, bool interfaceFree);
    // The user answered the question about the capture; a quit from outside goes on whatever
    // the answer.
    void answered(bool keepCapture);
    void saved() { stage_ = Stage::Ending; }
    // The quit sequence found a window that refused to close: the user's quit is abandoned, a
    // quit from outside waits for the interface to be free again.
    void refused();

private:
    Stage stage_ = Stage::Idle;
    Origin origin_ = Origin::User;
};
