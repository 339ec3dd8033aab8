// The capture-folder check: a usable folder is shown; a missing one falls back to the Desktop,
// with the notice when asked; with no Desktop either, the internal-error message and no folder.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/app.h"
#include "shared/fncts_paths.h"
#include "shared/localisation.h"
#include "windows/winpref.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Privately takes FakeHome's fixture (base, fakes, dialogs, app(), winPref()), so every slot
// shares one app and one fake home in declaration order; noDesktopEither deletes the fake Desktop
// for good, so it has to stay the last slot.
class PrefsCaptureFolderTest : public QObject, private FakeHome {
    Q_OBJECT


    QString pathLabel() const { return winPref().DossPathShown(); }

private slots:
    // Gives the fake home a real Desktop folder at fakes->folders.desktopPath; if that fails, no
    // slot runs, since every fallback below expects that folder.
    void initTestCase() { QVERIFY(installHome({&FakeFolders::desktopPath})); }

    // Even with the notice asked for (true), a folder that exists and can be written is kept as it
    // is: no dialog and no beep.
    void usableFolderIsShown()
    {
        const QString folder = base.filePath(QStringLiteral("Shots"));
        // Created under base, so the test user can write in it.
        QVERIFY(QDir().mkpath(folder));
        app().DossImg = FileRef(folder);
        app().VrifDossImg(true);
        QCOMPARE(app().DossImg, FileRef(folder));
        QCOMPARE(pathLabel(), folder);
        QVERIFY(dialogs->requests().isEmpty());
        QCOMPARE(fakes->sound.beeps, 0);
    }

    void missingFolderFallsBackToTheDesktop()
    {
        const FileRef desktop(fakes->folders.desktopPath);
        app().DossImg = FileRef(base.filePath(QStringLiteral("gone")));
        // With false the fallback happens silently: the Desktop is taken and the label follows,
        // but no dialog is raised.
        app().VrifDossImg(false);
        QCOMPARE(app().DossImg, desktop);
        QCOMPARE(pathLabel(), desktop.path());
        QVERIFY(dialogs->requests().isEmpty());

        // A null FileRef counts as a missing folder, like a path that is gone.
        app().DossImg = FileRef();
        // Sets button 1 as the answer the fake dialog gives, so the notice raised by
        // VrifDossImg(true) returns instead of waiting.
        dialogs->answerButton(1);
        app().VrifDossImg(true);
        QCOMPARE(app().DossImg, desktop);
        QCOMPARE(fakes->sound.beeps, 1);
        // Exactly one notice of the Message kind: the Txt_DossImgPb text, an Ok button, no cancel
        // button and no parent window.
        const auto asked = dialogs->requestsOf(FakeDialogs::Kind::Message);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].message.message, Localisation::Txt_DossImgPb());
        QCOMPARE(asked[0].message.actionCaption, Localisation::Btn_Ok());
        QVERIFY(asked[0].message.cancelCaption.isEmpty());
        QVERIFY(asked[0].parent.isNull());
    }

    // A folder that is there but takes no file is no capture folder: the tool would only fail in
    // it once the user has chosen what to capture.
    void aFolderThatCannotBeWrittenFallsBackToTheDesktop_data()
    {
        QTest::addColumn<bool>("fileInPlace");
        QTest::newRow("a file where the folder was") << true;
        QTest::newRow("a read-only folder") << false;
    }
    void aFolderThatCannotBeWrittenFallsBackToTheDesktop()
    {
        QFETCH(bool, fileInPlace);
        // Either a plain file named like an image stands where the folder is expected, or a real
        // folder is later made read-only.
        const QString folder = base.filePath(fileInPlace ? QStringLiteral("Shots.png") : QStringLiteral("Locked"));
        if (fileInPlace) {
            QFile file(folder);
            // Opening for writing creates the empty file; it is closed when the block ends.
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(folder));
            // Owner read and enter only, with no write bit.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            // The mode bits did not stop writing (as for root), so write access is given back so
            // base can still be cleaned up, and the row is skipped.
            if (Fncts::CanWriteIn_f(FileRef(folder))) {
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("this user writes in read-only folders (root): the end-to-end test covers it with a read-only mount");
            }
        }
        const FileRef desktop(fakes->folders.desktopPath);
        app().DossImg = FileRef(folder);
        // Baselines, because earlier slots have already beeped and raised dialogs; the checks
        // below compare differences.
        const int beeps = fakes->sound.beeps;
        const qsizetype asked = dialogs->requests().size();
        dialogs->answerButton(1);
        app().VrifDossImg(true);
        // Write access is given back before any check, because a failing QCOMPARE returns from the
        // slot and would otherwise leave Locked unremovable.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(app().DossImg, desktop);
        QCOMPARE(pathLabel(), desktop.path());
        QCOMPARE(fakes->sound.beeps - beeps, 1);
        QCOMPARE(dialogs->requests().size(), asked + 1);
        QCOMPARE(dialogs->requests().last().message.message,
                 QStringLiteral("Le dossier de destination choisi pour les captures n’est pas accessible, le dossier par "
                                "défaut “Desktop” a été sélectionné."));
        // Nothing is left behind by the test of the folder.
        QCOMPARE(QDir(desktop.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Without a Desktop the home folder takes the captures, and the notice names it.
    void withoutADesktopTheNoticeNamesTheHomeFolder()
    {
        // The platform is made to report the home folder as the Desktop; the real value is put
        // back before the checks, so a failure cannot leak into later slots.
        const QString desktop = fakes->folders.desktopPath;
        fakes->folders.desktopPath = fakes->folders.homePath;
        app().DossImg = FileRef(base.filePath(QStringLiteral("gone")));
        dialogs->answerButton(1);
        app().VrifDossImg(true);
        fakes->folders.desktopPath = desktop;
        QCOMPARE(app().DossImg, FileRef(fakes->folders.homePath));
        QCOMPARE(dialogs->requests().last().message.message,
                 QStringLiteral("Le dossier de destination choisi pour les captures n’est pas accessible, le dossier "
                                "personnel “%1” a été sélectionné.")
                     .arg(fakes->folders.homePath));
    }

    // A Desktop that takes no file (here a file in its place; a read-only one in the end-to-end
    // test) is passed over as a missing one: the home folder takes the captures, and the notice
    // names it.
    void aDesktopThatCannotBeWrittenFallsBackToTheHomeFolder()
    {
        const QString desktop = fakes->folders.desktopPath;
        // A plain file stands at the Desktop path; close() leaves it on disk and empty.
        fakes->folders.desktopPath = base.filePath(QStringLiteral("Desktop.png"));
        QFile file(fakes->folders.desktopPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        app().DossImg = FileRef(base.filePath(QStringLiteral("gone")));
        const int beeps = fakes->sound.beeps;
        dialogs->answerButton(1);
        app().VrifDossImg(true);
        // The file is removed and the path put back before the checks, for the same reason as
        // above.
        QFile::remove(fakes->folders.desktopPath);
        fakes->folders.desktopPath = desktop;
        QCOMPARE(app().DossImg, FileRef(fakes->folders.homePath));
        QCOMPARE(pathLabel(), fakes->folders.homePath);
        QCOMPARE(fakes->sound.beeps - beeps, 1);
        QCOMPARE(dialogs->requests().last().message.message,
                 QStringLiteral("Le dossier de destination choisi pour les captures n’est pas accessible, le dossier "
                                "personnel “%1” a été sélectionné.")
                     .arg(fakes->folders.homePath));
    }

    // Both fallbacks are taken away: the fake Desktop is deleted and home points at a path that
    // does not exist.
    void noDesktopEither()
    {
        QVERIFY(QDir(fakes->folders.desktopPath).removeRecursively());
        // Nor a home folder that takes captures.
        const QString home = fakes->folders.homePath;
        fakes->folders.homePath = base.filePath(QStringLiteral("no home"));
        app().DossImg = FileRef(base.filePath(QStringLiteral("gone")));
        const int beeps = fakes->sound.beeps;
        app().VrifDossImg(true);
        fakes->folders.homePath = home;
        // Neither place can be used, so DossImg ends null rather than pointing at an unusable
        // folder.
        QVERIFY(app().DossImg.isNull());
        // The internal-error path beeps three times; the difference from the baseline counts only
        // this call.
        QCOMPARE(fakes->sound.beeps - beeps, 3);
        // With no folder, the label shows the Txt_Attente text instead of a path.
        QCOMPARE(pathLabel(), Localisation::Txt_Attente());
        // The plain messages hold exactly this one text.
        QCOMPARE(dialogs->plainMessages(),
                 QStringList{QStringLiteral("Error ! Please contact the authors.\nVrifDossImg, unable to set the default "
                                            "folder for Capture to folder \u201CDesktop\u201D !")});
    }
};

VANTREL_APP_TEST_MAIN(PrefsCaptureFolderTest)
#include "prefs_capture_folder_test.moc"
