#pragma once
// A scripted stand-in for the platform's dialogs. A test queues the answers, in the order in
// which the dialogs will be asked; the fake records every request. A dialog asked for when the
// script holds no answer of its kind fails the running test at once (Google Test or Qt Test)
// and is answered as cancelled, so that a test never waits on a modal window.
#include "platform/dialogs.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class FakeDialogs final : public platform::Dialogs {
public:
    enum class Kind { Message, OpenFile, SaveFile, Folder, Color, Plain };

    struct Request {
        Kind kind = Kind::Message;
        platform::MessageRequest message; // Message only
        platform::FileRequest file;       // OpenFile, SaveFile, Folder
        QColor initialColor;              // Color only
        QString text;                     // Color: its prompt; Plain: the message
        QPointer<QWidget> parent;         // the parent handed to the platform (nil: application-modal)
        bool interfaceFree = false;       // the user interface was free when the dialog was asked
    };

    // Runs while the dialog is "up", before the answer is given: a place to look at the
    // program's state during a dialog, or to open a nested one.
    using WhileShown = std::function<void(const Request &)>;

    // Makes a fake, installs it as platform::dialogs() and returns it (owned by the platform).
    static FakeDialogs &install();

    // The script. A button is 1 action, 2 cancel, 3 alternate, 0 closed otherwise (Escape or the
    // close box). Pressing a button that the asked dialog does not show fails the test.
    FakeDialogs &answerButton(int button, WhileShown whileShown = {});
    // For the open, save and folder dialogs; an empty path is a cancelled dialog.
    FakeDialogs &answerPath(const QString &path, WhileShown whileShown = {});
    FakeDialogs &answerColor(std::optional<QColor> color, WhileShown whileShown = {});

    // Every request, plain messages included, in order.
    const QList<Request> &requests() const { return requests_; }
    // The requests of one kind, in order.
    QList<Request> requestsOf(Kind kind) const;
    QStringList plainMessages() const;
    // Runs while a plain message is "up" (the real one is a modal box in its own loop).
    void onPlainMessage(std::function<void(const QString &)> whileShown) { whilePlainShown_ = std::move(whileShown); }
    // Answers queued but never asked for.
    qsizetype unusedAnswers() const { return script_.size(); }
    // Requests that found no answer of their kind (each has already failed the test).
    int unscripted() const { return unscripted_; }

    int message(const platform::MessageRequest &request) override;
    QString openFile(const platform::FileRequest &request) override;
    QString saveFile(const platform::FileRequest &request) override;
    QString chooseFolder(const platform::FileRequest &request) override;
    std::optional<QColor> chooseColor(const QColor &initial, const QString &prompt) override;
    void plainMessage(const QString &text) override;

private:
    enum class AnswerKind { Button, Path, Color };
    struct Answer {
        AnswerKind kind = AnswerKind::Button;
        int button = 0;
        QString path;
        std::optional<QColor> color;
        WhileShown whileShown;
    };

    // Records the request and takes the next answer, which must be of the wanted kind.
    std::optional<Answer> take(Request request, AnswerKind wanted);
    QString answerFile(Kind kind, const platform::FileRequest &request);
    void failTest(const QString &why);

    QList<Request> requests_;
    QList<Answer> script_;
    int unscripted_ = 0;
    std::function<void(const QString &)> whilePlainShown_;
};
