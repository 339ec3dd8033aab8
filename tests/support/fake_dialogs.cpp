/*
 * Implements the scripted dialog fake: install() hands a new fake to the platform, and the answer
 * methods queue answers at the end of the script. Each dialog the program asks for builds a
 * Request and goes through take(), which records it along with whether the interface was free,
 * checks that the head of the script is of the wanted kind, consumes it and runs its whileShown
 * hook. Any mismatch goes through failTest(), which counts it and fails whichever test framework
 * is running; the dialog then returns its cancelled value. Plain messages skip the script and are
 * only recorded.
 */
#include "busy_support.h"
#include "fake_dialogs.h"

#include "platform/services.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

FakeDialogs &FakeDialogs::install()
{
    auto fake = std::make_unique<FakeDialogs>();
    // Taken before the move: moving the unique_ptr hands over the same object, so the reference
    // stays good for as long as the platform keeps the fake.
    FakeDialogs &ref = *fake;
    platform::setDialogs(std::move(fake));
    return ref;
}

FakeDialogs &FakeDialogs::answerButton(int button, WhileShown whileShown)
{
    // Returning *this lets a test chain answers in the order the dialogs will come, e.g.
    // answerButton(1).answerPath(p).
    script_.append(Answer{AnswerKind::Button, button, {}, {}, std::move(whileShown)});
    return *this;
}

FakeDialogs &FakeDialogs::answerPath(const QString &path, WhileShown whileShown)
{
    script_.append(Answer{AnswerKind::Path, 0, path, {}, std::move(whileShown)});
    return *this;
}

FakeDialogs &FakeDialogs::answerColor(std::optional<QColor> color, WhileShown whileShown)
{
    script_.append(Answer{AnswerKind::Color, 0, {}, color, std::move(whileShown)});
    return *this;
}

QList<FakeDialogs::Request> FakeDialogs::requestsOf(Kind kind) const
{
    QList<Request> found;
    for (const Request &r : requests_)
        if (r.kind == kind)
            found.append(r);
    return found;
}

QStringList FakeDialogs::plainMessages() const
{
    QStringList texts;
    for (const Request &r : requestsOf(Kind::Plain))
        texts.append(r.text);
    return texts;
}

void FakeDialogs::failTest(const QString &why)
{
    // Counted first, so unscripted() includes this failure whichever framework reports it.
    ++unscripted_;
    const QByteArray text = ("FakeDialogs: " + why).toUtf8();
    // A running Google Test gets a non-fatal failure; otherwise a running Qt Test function gets
    // qFail; with neither, qFatal ends the process, since no test is there to fail.
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << text.constData();
        return;
    }
    if (QTest::currentTestFunction() != nullptr) {
        QTest::qFail(text.constData(), __FILE__, __LINE__);
        return;
    }
    qFatal("%s", text.constData());
}

std::optional<FakeDialogs::Answer> FakeDialogs::take(Request request, AnswerKind wanted)
{
    // Recorded before the script is checked, so requests() also shows the requests that found no
    // answer.
    request.interfaceFree = Fncts::InterfaceFree();
    requests_.append(request);
    if (script_.isEmpty()) {
        failTest(QStringLiteral("a dialog was asked for but the script is empty"));
        return std::nullopt;
    }
    // A wrong-kind answer at the head is left in place, not consumed, and still counts in
    // unusedAnswers().
    if (script_.first().kind != wanted) {
        failTest(QStringLiteral("the next scripted answer is not for this kind of dialog"));
        return std::nullopt;
    }
    Answer answer = script_.takeFirst();
    // The hook runs after the answer has left the script, so a nested dialog opened from it takes
    // the following answer.
    if (answer.whileShown)
        answer.whileShown(request);
    return answer;
}

int FakeDialogs::message(const platform::MessageRequest &request)
{
    Request r;
    r.kind = Kind::Message;
    r.message = request;
    r.parent = request.parent;
    const auto answer = take(r, AnswerKind::Button);
    if (!answer)
        return 0;
    // A real dialog answers with one of the buttons it shows, or 0 when Escape or its close box
    // closed it; a script that presses a button the dialog does not have tests nothing real.
    const int button = answer->button;
    // Buttons 0 and 1 always pass; 2 needs a cancel caption and 3 an alternate one. For example,
    // answerButton(2) on a dialog with an empty cancelCaption fails the test and returns 0.
    const bool shown = button == 0 || button == 1 || (button == 2 && !request.cancelCaption.isEmpty())
                       || (button == 3 && !request.alternateCaption.isEmpty());
    if (!shown) {
        failTest(QStringLiteral("the script presses button %1, which this dialog does not have").arg(button));
        return 0;
    }
    return button;
}

QString FakeDialogs::answerFile(Kind kind, const platform::FileRequest &request)
{
    Request r;
    r.kind = kind;
    r.file = request;
    r.parent = request.parent;
    const auto answer = take(r, AnswerKind::Path);
    // No answer gives an empty path, which the program reads as a cancelled dialog.
    return answer ? answer->path : QString();
}

QString FakeDialogs::openFile(const platform::FileRequest &request) { return answerFile(Kind::OpenFile, request); }

QString FakeDialogs::saveFile(const platform::FileRequest &request) { return answerFile(Kind::SaveFile, request); }

QString FakeDialogs::chooseFolder(const platform::FileRequest &request) { return answerFile(Kind::Folder, request); }

std::optional<QColor> FakeDialogs::chooseColor(const QColor &initial, const QString &prompt)
{
    Request r;
    // No parent is set for a colour request, so it is recorded as application-modal.
    r.kind = Kind::Color;
    r.initialColor = initial;
    r.text = prompt;
    const auto answer = take(r, AnswerKind::Color);
    // The answer's own colour may be nullopt too, a scripted cancel.
    return answer ? answer->color : std::nullopt;
}

void FakeDialogs::plainMessage(const QString &text)
{
    // One OK button: nothing to script, only recorded.
    Request r;
    r.kind = Kind::Plain;
    r.text = text;
    // Set here because plain messages never pass through take().
    r.interfaceFree = Fncts::InterfaceFree();
    requests_.append(r);
    if (whilePlainShown_)
        whilePlainShown_(text);
}
