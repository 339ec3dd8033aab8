#pragma once

// The one quit state machine. Every way of quitting asks it: the menu, Ctrl+Q and the close box
// (the user), the quit signals and the session manager's Die (from outside). It decides what
// the program does next from what the program looks like at that moment; the palette's quit
// sequence carries the steps out. It is the only record of how far the quit has gone: the
// windows read from it whether the quit sequence has run. Pure logic: no window, no timer.
//
// A quit from outside never waits for a human: what stands in its way (a menu, the about
// window, a notice, a dialog, the settings' failure box, a question) is closed, an unsaved
// capture is saved without asking, and what could not be written is told on standard error.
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
        bool started = false;            // the opening has run
        bool interfaceFree = false;      // no busy holder holds the interface
        bool windowInTheWay = false;     // a menu or a modal window is up
        const void *topWindow = nullptr; // which one: each window has its own asks to close
        bool nestedLoop = false;         // a caller waits in a nested event loop
        bool quitSequenceDue = false;    // the quit sequence's timer already runs
        bool sessionQuestionUp = false;  // the session's question about the capture is up
    };
    enum class Step {
        Nothing,
        Wait,                // the end of the busy holder, or of the opening, asks again
        WaitForLoop,         // a caller in a nested loop with no busy holder: ask again shortly
        CloseWindowInTheWay, // then ask again after closeRetryDelayMs()
        SaveCaptureUnasked,  // a question about the capture is up: answered by a save
        StartQuitSequence,   // or, once it has run, close at once
        EndPastTheWindow,    // a window ignores every close: save what is unsaved, end at once
    };
    // What the shut-down does about the capture.
    enum class CaptureStep { Nothing, Ask, SaveUnasked, Refuse };

    // How often a window in the way is asked to close before the quit goes on without it, and
    // the longest pause between two asks: a window that ignores its close costs a few wake-ups,
    // not a core.
    static constexpr int CloseAttempts = 8;
    static constexpr int LongestCloseRetryMs = 640;

    Stage stage() const { return stage_; }
    Origin origin() const { return origin_; }
    // The quit sequence has run: only the closing is left.
    bool ended() const { return stage_ == Stage::Ending; }
    // Nobody may be there to answer: failures go to standard error.
    bool silent() const { return origin_ == Origin::Outside; }
    // A quit from outside is under way and not yet ending.
    bool outsideQuitPending() const
    {
        return origin_ == Origin::Outside && stage_ != Stage::Idle && stage_ != Stage::Ending;
    }
    // The shut-down is writing the settings, or has: nobody else writes them again.
    bool settingsInTheShutDownsHands() const { return stage_ == Stage::Saving || stage_ == Stage::Ending; }

    // A quit is asked. One from outside takes over a quit the user asked; nothing changes once
    // the program is ending.
    void ask(Origin origin);
    // The step to take now. Asking a window in the way to close counts towards its limit.
    Step next(const Situation &now);
    // The pause before the machine is asked again after a window in the way was asked to close.
    int closeRetryDelayMs() const;

    // The platform's quit request asks every window to close; the palette and the veil refuse
    // it and start the quit sequence. False when such a request is already under way.
    bool windowsAskedToClose() const { return windowsAsked_; }
    bool startAskingWindows();
    void windowsAnswered() { windowsAsked_ = false; }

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
    Step nextForOutside(const Situation &now);
    Step closeOrGoOn(Step afterTheLimit);

    Stage stage_ = Stage::Idle;
    Origin origin_ = Origin::User;
    bool windowsAsked_ = false;
    int closeAttempts_ = 0; // asks to close in a row that left the same window in the way
    const void *windowAsked_ = nullptr;
};
