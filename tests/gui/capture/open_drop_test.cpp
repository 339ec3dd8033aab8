// Bringing files into the capture window: the open command through the file dialog, and files
// dropped on the canvas (one image, two files, another type, a link, another machine's file, a
// busy interface, an unsaved capture), and the canvas's answer to a drag (always a copy).
#include "busy_support.h"
#include "app_test_main.h"
#include "save_fixture.h"

#include "shared/file_types.h"
#include "shared/localisation.h"
#include "shared/uri_list.h"
#include "shared/event_canvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Each slot starts from f.reset(); the picture written once in initTestCase serves all slots.
class OpenDropTest : public QObject {
    Q_OBJECT
    CaptureFixture f;
    QString picture; // 30 x 20, named shot.final.png

    // The text of the latest message request, or an empty string when none was made.
    QString lastMessage() const
    {
        const auto asked = f.dialogs->requestsOf(FakeDialogs::Kind::Message);
        return asked.isEmpty() ? QString() : asked.last().message.message;
    }
    qsizetype messages() const { return f.dialogs->requestsOf(FakeDialogs::Kind::Message).size(); }

private slots:
    void initTestCase()
    {
        f.setUp();
        // The name has two dots, so the name field shows which part of it is kept.
        picture = writePng(f.sourceDir, QStringLiteral("shot.final.png"), patternImage(30, 20));
    }
    void init() { f.reset(); }
    void cleanup() { f.checkDialogs(); }

    void openCommandAsksForAFileFromTheCaptureFolder()
    {
        f.dialogs->answerPath(picture);
        QVERIFY(App::instance().CaptChoiFich_Action());
        const auto asked = f.dialogs->requestsOf(FakeDialogs::Kind::OpenFile);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].file.prompt, Localisation::Txt_SelectFichImg());
        // The open dialog starts in the fixture's capture folder and has no parent window.
        QCOMPARE(asked[0].file.initialFolder, f.captureDir);
        QVERIFY(asked[0].parent.isNull());
        WinCapt &capture = winCapt();
        // Only the last extension goes: shot.final.png gives shot.final.
        QCOMPARE(capture.TxtFieldNomSauv->text(), QStringLiteral("shot.final"));
        QCOMPARE(capture.ImgDest.size(), QSize(30, 20));
        // A freshly opened file does not count as an unsaved capture.
        QVERIFY(!capture.DrapSauverImg);
        QVERIFY(capture.isVisible());
    }

    void cancelledOpenChangesNothing()
    {
        WinCapt &capture = winCapt();
        capture.ActOuvrF(FileRef(picture));
        capture.DrapSauverImg = true;
        // 1 answers Remplacer to the unsaved-capture question. The empty path then cancels the
        // file dialog, and the flag and the name stay.
        f.dialogs->answerButton(1); // replace the unsaved capture
        f.dialogs->answerPath(QString());
        capture.ActOuvrF(FileRef());
        QVERIFY(capture.DrapSauverImg);
        QCOMPARE(capture.TxtFieldNomSauv->text(), QStringLiteral("shot.final"));
    }

    void anUnreadableFileLeavesTheUnsavedCaptureItReplaced()
    {
        WinCapt &capture = winCapt();
        capture.ActOuvrF(FileRef(picture));
        capture.DrapSauverImg = true;
        const QImage before = capture.imgCapt();
        QFile damaged(f.sourceDir + QStringLiteral("/damaged.png"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // A PNG signature followed by text, which cannot be decoded as a picture.
        damaged.write("\x89PNG\r\n\x1a\n not a picture");
        damaged.close();
        const int beeps = f.beeps();
        const qsizetype told = f.dialogs->plainMessages().size();
        f.dialogs->answerButton(1); // replace the unsaved capture
        capture.ActOuvrF(FileRef(damaged.fileName()));
        // Two beeps: one with the unsaved-capture question and one with the failure.
        QCOMPARE(f.beeps() - beeps, 2);
        QCOMPARE(f.dialogs->plainMessages().size(), told + 1);
        QVERIFY(f.dialogs->plainMessages().last().contains(QStringLiteral("“damaged.png”")));
        QVERIFY(capture.DrapSauverImg);
        QCOMPARE(capture.TxtFieldNomSauv->text(), QStringLiteral("shot.final"));
        // Replacing was accepted, yet the failed read keeps the previous picture, its name and its
        // unsaved flag.
        QCOMPARE(capture.imgCapt(), before);
    }

    void unsavedCaptureIsAskedAboutFirst()
    {
        WinCapt &capture = winCapt();
        capture.TxtFieldNomSauv->setText(QStringLiteral("Capt 1"));
        capture.DrapSauverImg = true;
        const int beeps = f.beeps();
        // 2 answers Annuler, so the open stops before anything is read.
        f.dialogs->answerButton(2);
        capture.ActOuvrF(FileRef(picture));
        QCOMPARE(f.beeps() - beeps, 1);
        const auto asked = f.dialogs->requestsOf(FakeDialogs::Kind::Message).last().message;
        QCOMPARE(asked.message, Localisation::Txt_ImgNonSauv());
        QCOMPARE(asked.actionCaption, Localisation::Btn_Remplacer());
        QCOMPARE(asked.cancelCaption, Localisation::Btn_Annuler());
        QVERIFY(capture.DrapSauverImg);
        QCOMPARE(capture.TxtFieldNomSauv->text(), QStringLiteral("Capt 1"));
        // Nothing has been loaded since reset, so ImgDest stays null.
        QVERIFY(capture.ImgDest.isNull());

        // Remplacer this time: the picture loads and the unsaved flag clears.
        f.dialogs->answerButton(1);
        capture.ActOuvrF(FileRef(picture));
        QVERIFY(!capture.DrapSauverImg);
        QCOMPARE(capture.ImgDest.size(), QSize(30, 20));
    }

    void nameFieldTakesTheNameLessItsExtension_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two dots") << "copy.final.png"
                                  << "copy.final";
        // A name whose only dot leads it is kept whole; that dot does not start an extension.
        QTest::newRow("leading dot only") << ".hidden"
                                          << ".hidden";
        QTest::newRow("no dot") << "plain"
                                << "plain";
    }
    void nameFieldTakesTheNameLessItsExtension()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, shown);
        const QString path = QDir(f.sourceDir).filePath(fileName);
        // Removes any copy that an earlier row left, so QFile::copy can succeed.
        QFile::remove(path);
        QVERIFY(QFile::copy(picture, path));
        winCapt().ActOuvrF(FileRef(path));
        QCOMPARE(winCapt().TxtFieldNomSauv->text(), shown);
    }

    void aNameWithAColonLoadsTheImageButKeepsTheFieldsText()
    {
        const QString path = QDir(f.sourceDir).filePath(QStringLiteral("a:b.png"));
        QVERIFY(QFile::copy(picture, path));
        WinCapt &capture = winCapt();
        capture.TxtFieldNomSauv->setText(QStringLiteral("before"));
        const int beeps = f.beeps();
        // The picture loads, but the name field keeps its earlier text and one beep sounds, as
        // expected for a name that holds a colon.
        capture.ActOuvrF(FileRef(path));
        QCOMPARE(capture.TxtFieldNomSauv->text(), QStringLiteral("before"));
        QCOMPARE(f.beeps() - beeps, 1);
        QCOMPARE(capture.ImgDest.size(), QSize(30, 20));
    }

    void oneDroppedImageIsOpened()
    {
        // onDrop is the canvas's own handler; the other drop slots call CanvImg_DropObject
        // directly.
        winCapt().CanvImg->onDrop({QUrl::fromLocalFile(picture)});
        QCOMPARE(winCapt().ImgDest.size(), QSize(30, 20));
        QCOMPARE(winCapt().TxtFieldNomSauv->text(), QStringLiteral("shot.final"));
    }

    void aDroppedLinkOpensItsTarget()
    {
        const QString link = QDir(f.sourceDir).filePath(QStringLiteral("link.png"));
        // A symbolic link to the picture. Opening it gives the target's name, shot.final, not the
        // link's name.
        QVERIFY(QFile::link(picture, link));
        winCapt().CanvImg_DropObject({QUrl::fromLocalFile(link)});
        QCOMPARE(winCapt().ImgDest.size(), QSize(30, 20));
        QCOMPARE(winCapt().TxtFieldNomSauv->text(), QStringLiteral("shot.final"));
    }

    void aFileOfThisMachineIsOpenedWhateverItsHostIsCalled_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("no host") << QString();
        QTest::newRow("localhost") << QStringLiteral("localhost");
        // The three forms of host that count as this machine.
        QTest::newRow("this machine's name") << UriList::thisHostName();
    }
    void aFileOfThisMachineIsOpenedWhateverItsHostIsCalled()
    {
        QFETCH(QString, host);
        QUrl url = QUrl::fromLocalFile(picture);
        url.setHost(host);
        winCapt().CanvImg_DropObject({url});
        QCOMPARE(winCapt().ImgDest.size(), QSize(30, 20));
        QCOMPARE(winCapt().TxtFieldNomSauv->text(), QStringLiteral("shot.final"));
    }

    // A name in bytes that the program's file names cannot spell (Latin-1 where names are UTF-8)
    // opens all the same, its name in the field as the file system's names are mapped; a file of
    // the stand-in name beside it is not taken for it; a pipe of such a name is refused.
    void aNameThatIsNotUtf8Opens()
    {
        // Works in raw bytes, so the file can carry a name that a QString cannot hold.
        const QByteArray folder = QFile::encodeName(f.sourceDir);
        const QByteArray latin1 = folder + "/\xE9t\xE9.png";
        QVERIFY(QFile::copy(picture, QFile::decodeName(folder + "/copy.png")));
        // The rename goes through the POSIX call, since only bytes can name the target; the guard
        // below unlinks it.
        QCOMPARE(::rename((folder + "/copy.png").constData(), latin1.constData()), 0);
        const auto removed = qScopeGuard([&] { ::unlink(latin1.constData()); });
        // standIn is written under the name those bytes decode to. It is 12 by 8, so a load of it
        // could not give the 30 by 20 checked below.
        const QString standIn = writePng(f.sourceDir, QFile::decodeName("\xE9t\xE9.png"), patternImage(12, 8));
        const auto standInRemoved = qScopeGuard([&] { QFile::remove(standIn); });
        // The two names differ in bytes, so they are two distinct files.
        QVERIFY(QFile::encodeName(standIn) != latin1);

        // The private copies, which go once the file is open.
        const auto copies = [] {
            // Lists the temporary entries named after the application, hidden ones included.
            return QDir(QDir::tempPath())
                .entryList({QCoreApplication::applicationName() + QStringLiteral("-*")}, QDir::AllEntries | QDir::Hidden);
        };
        const QStringList copiesBefore = copies();

        // Percent-encoding the bytes keeps the exact name inside the URL.
        const QUrl url = QUrl::fromEncoded("file://" + latin1.toPercentEncoding("/"));
        winCapt().CanvImg_DropObject({url});
        // Any temporary copy made to open the file has been removed again.
        QCOMPARE(copies(), copiesBefore);
        QCOMPARE(winCapt().ImgDest.size(), QSize(30, 20));
        // The field shows the bytes without their extension, as QFile::decodeName maps them.
        QCOMPARE(winCapt().TxtFieldNomSauv->text(), QFile::decodeName("\xE9t\xE9"));

        const QByteArray pipe = folder + "/\xE9t\xE9 pipe.png";
        // A named pipe under such a name is refused with the drop notice, while the picture loaded
        // above stays.
        QCOMPARE(::mkfifo(pipe.constData(), 0644), 0);
        const auto pipeRemoved = qScopeGuard([&] { ::unlink(pipe.constData()); });
        f.dialogs->answerButton(1);
        winCapt().CanvImg_DropObject({QUrl::fromEncoded("file://" + pipe.toPercentEncoding("/"))});
        QCOMPARE(lastMessage(), Localisation::Txt_DropQueFichImg());
        QCOMPARE(winCapt().ImgDest.size(), QSize(30, 20));
    }

    void refusedDropsShowTheNotice_data()
    {
        QTest::addColumn<QList<QUrl>>("items");
        // Made in the data function, so the rows' files exist when the test runs. The link points
        // at a file that is never written.
        const QString text = QDir(f.sourceDir).filePath(QStringLiteral("notes.txt"));
        QFile file(text);
        file.open(QIODevice::WriteOnly);
        const QString broken = QDir(f.sourceDir).filePath(QStringLiteral("broken.png"));
        QFile::link(QDir(f.sourceDir).filePath(QStringLiteral("missing.png")), broken);
        QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(picture), QUrl::fromLocalFile(picture)};
        QTest::newRow("another type") << QList<QUrl>{QUrl::fromLocalFile(text)};
        QTest::newRow("link to nothing") << QList<QUrl>{QUrl::fromLocalFile(broken)};
        QTest::newRow("not a file") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.png"))};
        QUrl elsewhere = QUrl::fromLocalFile(picture);
        elsewhere.setHost(QStringLiteral("elsewhere.invalid"));
        QTest::newRow("another machine's file") << QList<QUrl>{elsewhere};
        QTest::newRow("a file that is not there")
            << QList<QUrl>{QUrl::fromLocalFile(QDir(f.sourceDir).filePath(QStringLiteral("gone.png")))};
        // An empty list is refused like the others.
        QTest::newRow("nothing") << QList<QUrl>{};
    }
    void refusedDropsShowTheNotice()
    {
        QFETCH(QList<QUrl>, items);
        const int beeps = f.beeps();
        // 1 answers the notice's only button.
        f.dialogs->answerButton(1);
        winCapt().CanvImg_DropObject(items);
        // The notice comes with exactly one beep.
        QCOMPARE(f.beeps() - beeps, 1);
        const auto asked = f.dialogs->requestsOf(FakeDialogs::Kind::Message).last();
        QCOMPARE(asked.message.message, Localisation::Txt_DropQueFichImg());
        QCOMPARE(asked.message.actionCaption, Localisation::Btn_Ok());
        QVERIFY(asked.message.cancelCaption.isEmpty());
        QVERIFY(asked.parent.isNull());
        // ImgDest stays null, since nothing has been loaded since reset.
        QVERIFY(winCapt().ImgDest.isNull());
    }

    void aRefusedDropKeepsThePictureAndItsName()
    {
        WinCapt &capture = winCapt();
        capture.ActOuvrF(FileRef(picture));
        const QImage before = capture.imgCapt();
        QUrl elsewhere = QUrl::fromLocalFile(picture);
        elsewhere.setHost(QStringLiteral("elsewhere.invalid"));
        f.dialogs->answerButton(1);
        capture.CanvImg_DropObject({elsewhere});
        QCOMPARE(lastMessage(), Localisation::Txt_DropQueFichImg());
        QCOMPARE(capture.imgCapt(), before);
        QCOMPARE(capture.ImgDest.size(), QSize(30, 20));
        QCOMPARE(capture.TxtFieldNomSauv->text(), QStringLiteral("shot.final"));
    }

    // The canvas as the platform hands it a drag from a file manager, which proposes a move and
    // offers a copy too: a copy at the entry, at each step and at the drop, and the list's
    // comment line is no item. A source that offers only a move is refused.
    void theCanvasTakesEveryDropAsACopyAndSkipsComments()
    {
        EventCanvas &canvas = *winCapt().CanvImg;
        QList<QUrl> offered;
        int handed = 0;
        // Restores the canvas's handler when the slot ends, so the later slots drop through it
        // again.
        const auto restore = qScopeGuard([&canvas, handler = canvas.onDrop] { canvas.onDrop = handler; });
        canvas.onDrop = [&](const QList<QUrl> &urls) {
            offered = urls;
            ++handed;
        };
        QMimeData data;
        // A text/uri-list with CRLF line ends. The line starting with # must not become an item.
        data.setData(QStringLiteral("text/uri-list"),
                     "# dragged from the file manager\r\n" + QUrl::fromLocalFile(picture).toEncoded() + "\r\n");
        const QPoint at(10, 10);
        // Move, copy and link are offered together, with a move proposed.
        const Qt::DropActions fileManager = Qt::MoveAction | Qt::CopyAction | Qt::LinkAction;
        QDragEnterEvent enter(at, fileManager, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        // Shift held during the move and the drop does not change the answer from a copy.
        QDragMoveEvent move(at, fileManager, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(&canvas, &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(move.dropAction(), Qt::CopyAction);
        QDropEvent drop(at, fileManager, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(&canvas, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        // The handler may be called after the event returns, so QTRY waits for it.
        QTRY_COMPARE(handed, 1);
        QCOMPARE(offered, QList<QUrl>{QUrl::fromLocalFile(picture)});

        QDragEnterEvent moveOnly(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &moveOnly);
        QVERIFY(!moveOnly.isAccepted());
        QDropEvent droppedMoveOnly(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &droppedMoveOnly);
        QVERIFY(!droppedMoveOnly.isAccepted());
        // Lets any queued delivery run before checking that the refused drop handed nothing over.
        QCoreApplication::processEvents();
        QCOMPARE(handed, 1);
    }

    void aDropWhileBusyOnlyBeeps()
    {
        const Fncts::BusyScope busy;
        const int beeps = f.beeps();
        const qsizetype asked = messages();
        winCapt().CanvImg_DropObject({QUrl::fromLocalFile(picture)});
        QCOMPARE(f.beeps() - beeps, 1);
        // While busy, the drop gives one beep, no dialog and no picture.
        QCOMPARE(messages(), asked);
        QVERIFY(winCapt().ImgDest.isNull());
    }

    void aDropOverAnUnsavedCaptureAsksFirst()
    {
        winCapt().DrapSauverImg = true;
        // 2 keeps the capture, so nothing is opened.
        f.dialogs->answerButton(2);
        winCapt().CanvImg_DropObject({QUrl::fromLocalFile(picture)});
        QCOMPARE(lastMessage(), Localisation::Txt_ImgNonSauv());
        QVERIFY(winCapt().DrapSauverImg);
        QVERIFY(winCapt().ImgDest.isNull());
    }

    // A name in bytes over an unsaved capture: nothing is copied before the answer; a file larger
    // than any picture is then refused by its size, uncopied, and the capture stays.
    void aNameInBytesOverAnUnsavedCaptureAsksBeforeCopying()
    {
        WinCapt &capture = winCapt();
        capture.ActOuvrF(FileRef(picture));
        capture.DrapSauverImg = true;
        const QImage before = capture.imgCapt();
        // Raw bytes again, for a name that a QString cannot hold.
        const QByteArray large = QFile::encodeName(f.sourceDir) + "/\xE9norme.png";
        const auto removed = qScopeGuard([&] { ::unlink(large.constData()); });
        {
            const int fd = ::open(large.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            // A sparse file of qint64(4) << 30 = 4294967296 bytes, which is 4096 MiB, the figure
            // the refusal shows as 4096 Mio.
            QCOMPARE(::ftruncate(fd, qint64(4) << 30), 0);
            ::close(fd);
        }
        const auto copies = [] {
            return QDir(QDir::tempPath())
                .entryList({QCoreApplication::applicationName() + QStringLiteral("-*")}, QDir::AllEntries | QDir::Hidden);
        };
        const QStringList copiesBefore = copies();
        const QUrl url = QUrl::fromEncoded("file://" + large.toPercentEncoding("/"));
        const qsizetype told = f.dialogs->plainMessages().size();

        // Keeping the capture gives no plain message and makes no temporary copy.
        f.dialogs->answerButton(2); // keep the capture
        capture.CanvImg_DropObject({url});
        QCOMPARE(lastMessage(), Localisation::Txt_ImgNonSauv());
        QCOMPARE(f.dialogs->plainMessages().size(), told);
        QCOMPARE(copies(), copiesBefore);
        QVERIFY(capture.DrapSauverImg);

        // Replacing leads to a refusal by size in a plain message, still with no copy made.
        f.dialogs->answerButton(1); // replace it
        capture.CanvImg_DropObject({url});
        QCOMPARE(lastMessage(), Localisation::Txt_ImgNonSauv());
        QCOMPARE(f.dialogs->plainMessages().size(), told + 1);
        const QString refusal = f.dialogs->plainMessages().last();
        // The refusal begins with the quoted file name, as decodeName maps its bytes.
        QVERIFY2(refusal.startsWith(QStringLiteral("“") + QFile::decodeName("\xE9norme.png") + QStringLiteral("”")),
                 qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral("(4096 Mio)")), qPrintable(refusal));
        QCOMPARE(copies(), copiesBefore);
        QVERIFY(capture.DrapSauverImg);
        QCOMPARE(capture.TxtFieldNomSauv->text(), QStringLiteral("shot.final"));
        QCOMPARE(capture.imgCapt(), before);
    }

    void theCanvasAcceptsDroppedFiles()
    {
        // The canvas takes drops and has a handler to hand them to.
        QVERIFY(winCapt().CanvImg->acceptDrops());
        QVERIFY(static_cast<bool>(winCapt().CanvImg->onDrop));
    }
};

VANTREL_APP_TEST_MAIN(OpenDropTest)
#include "open_drop_test.moc"
