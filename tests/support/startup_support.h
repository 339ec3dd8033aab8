#pragma once
// Shared by the tests of the palette's opening, each of which is its own process since the
// opening runs once per launch.
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/prefs_file.h"

#include "palette/winmain.h"
#include "windows/wininfos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

// What the about window looked like when it came up during the opening.
struct AboutSeen {
    int times = 0;
    bool dejaDonneVisible = false;
    QString text;
    bool firstLineBold = false;
    bool firstLineUnderlined = false;
    qreal firstLinePoints = 0;
    qreal bodyPoints = 0;
};

// Answers the about window as soon as it is up modally: notes what it shows and presses OK.
inline void closeAboutWindowWhenShown(AboutSeen &seen)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [&seen] {
        auto *infos = qobject_cast<WinInfos *>(QApplication::activeModalWidget());
        if (!infos || !infos->isVisible())
            return;
        ++seen.times;
        seen.dejaDonneVisible = infos->BevButtDejDon->isVisible();
        seen.text = infos->TexteInfo->toPlainText();
        QTextCursor cursor(infos->TexteInfo->document());
        cursor.setPosition(1);
        seen.firstLineBold = cursor.charFormat().fontWeight() == QFont::Bold;
        seen.firstLineUnderlined = cursor.charFormat().fontUnderline();
        seen.firstLinePoints = cursor.charFormat().fontPointSize();
        cursor.movePosition(QTextCursor::End);
        seen.bodyPoints = cursor.charFormat().fontPointSize() > 0 ? cursor.charFormat().fontPointSize()
                                                                  : infos->TexteInfo->font().pointSizeF();
        infos->BoutonOk->click();
    });
    poll->start();
}

// Points every special folder into a temporary folder and makes the ones the opening needs.
// The preferences folder is not made: a fresh home has none, and the opening makes it.
inline void useFoldersUnder(FakePlatform &fakes, const QTemporaryDir &base)
{
    fakes.folders.setAllUnder(base.path());
    QDir().mkpath(fakes.folders.desktopPath);
    QDir().mkpath(fakes.folders.applicationDirPath);
}

// A home for the opening: the desktop and the program's folder exist, the preferences folder
// does not (the opening makes it), and the about window is answered as soon as it is up.
class StartupHome : protected FakeHome {
protected:
    AboutSeen about;

    [[nodiscard]] bool installStartupHome()
    {
        if (!installHome())
            return false;
        useFoldersUnder(*fakes, base);
        return true;
    }
};

// A home for the opening with a file where the configuration folder would be, so that it cannot
// be made and the settings go to the fallback folder.
class FallbackHome : protected StartupHome {
protected:
    [[nodiscard]] bool installFallbackHome()
    {
        if (!installStartupHome())
            return false;
        QFile blocker(fakes->folders.preferencesPath);
        return blocker.open(QIODevice::WriteOnly);
    }

    // Settings as an earlier launch left them in the folder.
    static bool writeSettings(const QString &folder, const QList<PrefsFile::Entry> &entries)
    {
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(PrefsFile::FileName));
        return file.open(QIODevice::WriteOnly) && file.write(PrefsFile::format(entries).toUtf8()) > 0;
    }

    // Opens the palette as a launch does; the notice of the capture folder, which the settings
    // file does not name, is answered, and so is the about window should it come up.
    WinMain &openPalette()
    {
        WinMain &palette = winMain();
        palette.QuitApplication = [](int) { QFAIL("the opening must not quit"); };
        closeAboutWindowWhenShown(about);
        dialogs->answerButton(1);
        palette.show();
        return palette;
    }
};
