// A capture through the screenshot command, from the command to the capture window, with the
// command answering as it does: a written file, a cancel (exit 1), a failure with its reason
// (exit 3 and others), or a broken command that says it wrote a file it never wrote.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"
#include "startup_support.h"

#include "app/app.h"
#include "app/quit_steps.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "shared/localisation.h"
#include "shared/fncts_flags.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <zlib.h>

namespace {

const QString OldName = QStringLiteral("Old capture");

// A black PNG of one bit a pixel.
QByteArray blackPng(quint32 width, quint32 height)
{
    auto bigEndian = [](QByteArray &out, quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((value >> shift) & 0xFF));
    };
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    auto chunk = [&](const char *type, const QByteArray &data) {
        const QByteArray typed = QByteArray(type) + data;
        bigEndian(png, quint32(data.size()));
        png += typed;
        bigEndian(png, quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
    };
    QByteArray header;
    bigEndian(header, width);
    bigEndian(header, height);
    header += QByteArray::fromHex("0100000000"); // 1 bit, grey, deflate, no filter, no interlace
    chunk("IHDR", header);
    const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    chunk("IDAT", qCompress(rows).mid(4)); // without Qt's length in front: a zlib stream
    chunk("IEND", QByteArray());
    return png;
}

} // namespace

class CaptureRunTest : public QObject, private StartupHome {
    Q_OBJECT

    QString captures;
    QString oldPicture;

private slots:
    void initTestCase()
    {
        QVERIFY(installStartupHome());
        closeAboutWindowWhenShown(about);
        winMain().show(); // the opening, with the first-run about window
        QVERIFY(winMain().IsOpened());
        captures = base.filePath(QStringLiteral("Captures"));
        QVERIFY(QDir().mkpath(captures));
        QImage old(30, 20, QImage::Format_RGB32);
        old.fill(Qt::darkGreen);
        oldPicture = base.filePath(QStringLiteral("old.png"));
        QVERIFY(old.save(oldPicture));
    }

    void cleanup()
    {
        QCOMPARE(dialogs->unscripted(), 0);
        QCOMPARE(dialogs->unusedAnswers(), 0);
    }

    void eachEndingOfTheCommand_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errorOutput");
        QTest::addColumn<bool>("writesFile");
        QTest::addColumn<bool>("endedForQuit");
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<QString>("told"); // empty: nothing is told

        const struct {
            const char *name;
            FakeProcesses::Answer answer;
            QString told;
        } endings[] = {
            {"written", {}, QString()},
            {"cancelled", FakeProcesses::cancelled(), QString()},
            // The program is quitting: nothing to tell about the capture it gave up.
            {"ended for a quit signal", FakeProcesses::endedForQuitSignal(), QString()},
            // The tool's reason comes in the user's language, never in the tool's own words.
            {"full disk",
             FakeProcesses::failed(QStringLiteral("cannot write /c/Capt 1.png: No space left on device"),
                                   Reasons::make(ReasonCode::SysNoSpace)),
             QStringLiteral("La capture n’a pas pu être enregistrée : le disque est plein")},
            {"keyboard and pointer held",
             FakeProcesses::failed(QStringLiteral("cannot take the keyboard and the pointer: another program has "
                                                  "held them for 3 s"),
                                   Reasons::make(ReasonCode::CaptureInputHeld, 3)),
             QStringLiteral("La capture n’a pas pu être enregistrée : un autre programme a retenu le clavier et le "
                            "pointeur pendant 3 s")},
            {"bad arguments",
             {2,
              QStringLiteral("screencapture: unknown option -q\nusage: screencapture [-letters] FILE\n")
                  + QString::fromLatin1(Reasons::errorLine("screencapture",
                                                           Reasons::make(ReasonCode::CaptureBadArguments))),
              false},
             QStringLiteral("La capture n’a pas pu être enregistrée : l’outil de capture a refusé ses arguments")},
            // A tool that gives no code (an older one), or one this program cannot read.
            {"reason in words only",
             {3, QStringLiteral("screencapture: cannot write /c/Capt 1.png: No space left on device\n"), false},
             QStringLiteral("La capture n’a pas pu être enregistrée : l’outil de capture s’est arrêté sans dire pourquoi")},
            {"unknown code",
             {3, QStringLiteral("screencapture: reason CaptureMoonInTheWay\n"), false},
             QStringLiteral("La capture n’a pas pu être enregistrée : l’outil de capture n’a donné aucune raison "
                            "cohérente")},
            {"success but no file",
             {0, QString(), false},
             QStringLiteral("La capture n’a pas pu être enregistrée : l’outil de capture a annoncé une réussite sans "
                            "écrire de fichier")},
            {"crashed",
             {-1, QString(), false},
             QStringLiteral("La capture n’a pas pu être enregistrée : l’outil de capture s’est arrêté sans dire pourquoi")},
        };
        for (const auto &e : endings)
            for (const bool shown : {false, true})
                QTest::newRow(QByteArray(e.name) + (shown ? ", window shown" : ", window hidden"))
                    << e.answer.exitCode << e.answer.errorOutput << e.answer.writesFile << e.answer.endedForQuit << shown
                    << e.told;
    }
    void eachEndingOfTheCommand()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, errorOutput);
        QFETCH(bool, writesFile);
        QFETCH(bool, endedForQuit);
        QFETCH(bool, windowShown);
        QFETCH(QString, told);

        // The capture window holds a saved picture under its own name.
        WinCapt &capture = winCapt();
        capture.DebutCapt(FileRef(oldPicture), false);
        capture.TxtFieldNomSauv->setText(OldName);
        capture.DrapSauverImg = false;
        capture.setVisible(windowShown);
        app().DossImg = FileRef(captures);
        fakes->processes.scripted = {{exitCode, errorOutput, writesFile, endedForQuit}};
        const int beeps = fakes->sound.beeps;
        const qsizetype asked = dialogs->requests().size();
        bool windowsBackWhenTold = false;
        if (!told.isEmpty())
            dialogs->answerButton(1, [&](const FakeDialogs::Request &) {
                windowsBackWhenTold = winMain().isVisible() && winCapt().isVisible() == windowShown;
            });

        app().CmdShellCaptEcrA(QStringLiteral("s"), false);
        QTRY_VERIFY(app().ThrPt1.isEmpty()); // the relay ran the command's half
        QVERIFY(!fakes->processes.calls.isEmpty());
        const QString file = fakes->processes.calls.last().arguments.last();
        QCOMPARE(QFileInfo(file).path(), captures);

        QVERIFY(winMain().isVisible());
        QVERIFY(Fncts::InterfaceFree());
        QCOMPARE(QDir(captures).entryList(QDir::Files | QDir::Hidden), QStringList()); // read, then deleted
        if (exitCode == 0 && writesFile) {
            QVERIFY(capture.isVisible());
            QCOMPARE(capture.ImgDest.size(), QSize(64, 48));
            QCOMPARE(capture.TxtFieldNomSauv->text(), QFileInfo(file).completeBaseName());
            QVERIFY(capture.DrapSauverImg);
            QCOMPARE(dialogs->requests().size(), asked);
            return;
        }
        // Not made: the window comes back as it was, its picture under its own name.
        QCOMPARE(capture.isVisible(), windowShown);
        QCOMPARE(capture.ImgDest.size(), QSize(30, 20));
        QCOMPARE(capture.TxtFieldNomSauv->text(), OldName);
        QVERIFY(!capture.DrapSauverImg);
        if (told.isEmpty()) {
            QCOMPARE(dialogs->requests().size(), asked);
            QCOMPARE(fakes->sound.beeps, beeps);
            return;
        }
        QCOMPARE(dialogs->requests().size(), asked + 1);
        const platform::MessageRequest message = dialogs->requests().last().message;
        QCOMPARE(message.message, told);
        QVERIFY(message.explanation.isEmpty());
        QCOMPARE(message.actionCaption, QStringLiteral("Ok"));
        QVERIFY(message.cancelCaption.isEmpty());
        QCOMPARE(fakes->sound.beeps, beeps + 1);
        QVERIFY(windowsBackWhenTold);
    }

    // A capture that the window cannot take (a screen larger than the picture memory allows) is
    // the only copy of what was on the screen: its file stays, and the message says where.
    void aCaptureTheWindowCannotShowIsKept()
    {
        WinCapt &capture = winCapt();
        capture.DebutCapt(FileRef(oldPicture), false);
        capture.DrapSauverImg = false;
        app().DossImg = FileRef(captures);
        // A whole PNG of 16384 x 4200 pixels, one bit each, so that the test's memory stays small:
        // shown at 4 bytes a pixel it is over the limit.
        fakes->processes.fileBytes = blackPng(16384, 4200);
        const qsizetype plain = dialogs->plainMessages().size();

        app().CmdShellCaptEcrA(QString(), false);
        QTRY_VERIFY(app().ThrPt1.isEmpty());
        fakes->processes.fileBytes.clear();
        const QString file = fakes->processes.calls.last().arguments.last();

        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(QDir(captures).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
        QCOMPARE(dialogs->plainMessages().size(), plain + 1);
        const QString told = dialogs->plainMessages().last();
        QVERIFY2(told.contains(QStringLiteral("l’image est trop grande (16384 x 4200 pixels")), qPrintable(told));
        QVERIFY2(told.endsWith(QStringLiteral("La capture est conservée dans le fichier “%1”.").arg(file)),
                 qPrintable(told));
        QVERIFY(!capture.DrapSauverImg); // nothing shown that a quit should ask about
        QVERIFY(Fncts::InterfaceFree());
        QVERIFY(QFile::remove(file));
    }

    // The question about the unsaved capture that the end of the session asks, come up between
    // the capture command's two halves: the relay runs the second half under the question, and
    // the tool's end gives back the capture's hold while the question still holds its own. Once
    // the question goes, whatever its answer, the interface is free and its commands enabled;
    // kept, the capture is asked about again by the next quit.
    void aQuestionBetweenTheCommandsHalvesFreesTheInterfaceWhenItGoes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Ne pas quitter") << 1;
        QTest::newRow("Quitter") << 2;
    }
    void aQuestionBetweenTheCommandsHalvesFreesTheInterfaceWhenItGoes()
    {
        QFETCH(int, answer);
        WinCapt &capture = winCapt();
        capture.DebutCapt(FileRef(oldPicture), false);
        capture.DrapSauverImg = true;
        capture.show();
        app().DossImg = FileRef(captures);
        fakes->processes.scripted = {{0, QString(), true, false}};
        const qsizetype toolRuns = fakes->processes.calls.size();

        dialogs->answerButton(1); // "Remplacer" the unsaved capture
        app().CmdShellCaptEcrA(QStringLiteral("s"), false);
        QCOMPARE(app().ThrPt1, QStringLiteral("FinCdeShellSCapt")); // the relay is armed
        QVERIFY(!Fncts::InterfaceFree());

        bool secondHalfUnderTheQuestion = false;
        bool busyUnderTheQuestion = false;
        dialogs->answerButton(answer, [&](const FakeDialogs::Request &) {
            QTRY_VERIFY(app().ThrPt1.isEmpty()); // the relay ran the second half
            secondHalfUnderTheQuestion = fakes->processes.calls.size() == toolRuns + 1;
            busyUnderTheQuestion = !Fncts::InterfaceFree();
        });
        const bool kept = capture.AskAboutCapture();
        QVERIFY(secondHalfUnderTheQuestion);
        QVERIFY(busyUnderTheQuestion);
        QCOMPARE(kept, answer == 1);

        QVERIFY(Fncts::InterfaceFree());
        QVERIFY(winMain().BevButtFront->isEnabled()); // the enabling was applied again
        QVERIFY(capture.PushButtRotD->isEnabled());
        if (!kept)
            return;
        const qsizetype asked = dialogs->requests().size();
        dialogs->answerButton(1); // "Ne pas quitter" again
        requestAppQuit();
        QTRY_COMPARE(dialogs->requests().size(), asked + 1);
        QCOMPARE(dialogs->requests().last().message.message, Localisation::Txt_ImgNonSauv());
        QVERIFY(Fncts::InterfaceFree());
        capture.DrapSauverImg = false;
    }
};

VANTREL_APP_TEST_MAIN(CaptureRunTest)
#include "capture_run_test.moc"
