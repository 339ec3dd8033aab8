// Where the capture window's open and save dialogs start when the folders they would use are
// missing: a capture folder that has gone, a home without Documents.
#include "app_test_main.h"
#include "save_fixture.h"

#include "shared/localisation.h"

#include <QDir>

// Documents and Pictures are removed before each slot, so the dialogs must fall back to folders
// that still exist.
class FileDialogStartTest : public QObject {
    Q_OBJECT
    CaptureFixture f;
    QString picture;

private slots:
    void initTestCase()
    {
        f.setUp();
        // A 30 by 20 picture to open in the capture window.
        picture = writePng(f.sourceDir, QStringLiteral("source.png"), patternImage(30, 20));
    }
    void init()
    {
        f.reset();
        // As on a fresh home: no Documents, no Pictures.
        QDir(f.fakes->folders.documentsPath).removeRecursively();
        QDir(f.fakes->folders.picturesPath).removeRecursively();
    }
    void cleanup() { f.checkDialogs(); }

    // A picture is opened and given a name, and the capture folder is then set to one that does
    // not exist.
    void theSaveDialogSuggestsTheCapturesNameWhenItsFolderHasGone()
    {
        winCapt().ActOuvrF(FileRef(picture));
        const QString gone = QDir(f.home.path()).filePath(QStringLiteral("Gone/Captures"));
        app().DossImg = FileRef(gone);
        winCapt().TxtFieldNomSauv->setText(QStringLiteral("Capt 1"));
        // An empty answer cancels the dialog, so only the request itself is checked.
        f.dialogs->answerPath(QString());
        winCapt().ActSauvF(true);
        const auto asked = f.dialogs->requestsOf(FakeDialogs::Kind::SaveFile).last().file;
        // The suggested name is the field's text followed by .png.
        QCOMPARE(asked.suggestedName, QStringLiteral("Capt 1.png"));
        // With the capture folder gone and Documents removed, the dialog starts at home.
        QCOMPARE(asked.initialFolder, f.home.path());
        QVERIFY(!QFileInfo::exists(gone)); // nothing is made by asking
    }

    void theOpenDialogStartsInAFolderThatExists_data()
    {
        QTest::addColumn<QString>("captureFolder");
        QTest::addColumn<bool>("withPictures");
        QTest::addColumn<QString>("expected");
        // Each row's expected start is home or pictures, turned into a path where the start folder
        // is compared.
        QTest::newRow("no capture folder, no Documents") << QString() << false << "home";
        QTest::newRow("no capture folder, Pictures") << QString() << true << "pictures";
        QTest::newRow("capture folder gone") << "Gone/Captures" << false << "home";
    }
    void theOpenDialogStartsInAFolderThatExists()
    {
        QFETCH(QString, captureFolder);
        QFETCH(bool, withPictures);
        QFETCH(QString, expected);
        // Pictures is made again for this row only, since init removes it before each row.
        if (withPictures)
            QVERIFY(QDir().mkpath(f.fakes->folders.picturesPath));
        app().DossImg = captureFolder.isEmpty() ? FileRef() : FileRef(QDir(f.home.path()).filePath(captureFolder));
        f.dialogs->answerPath(QString());
        winCapt().ActOuvrF(FileRef());
        const auto asked = f.dialogs->requestsOf(FakeDialogs::Kind::OpenFile).last().file;
        QCOMPARE(asked.initialFolder, expected == "home" ? f.home.path() : f.fakes->folders.picturesPath);
        // In every row, the start folder exists.
        QVERIFY(QFileInfo(asked.initialFolder).isDir());
    }
};

VANTREL_APP_TEST_MAIN(FileDialogStartTest)
#include "file_dialog_start_test.moc"
