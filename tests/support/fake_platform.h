#pragma once
// Fakes of the platform services (all but the dialogs, which live in fake_dialogs.h).
// Each fake records what it was asked and answers from fields that a test sets directly.
#include "formats/reason.h"
#include "platform/services.h"

#include <QList>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

class FakeKeyboard final : public platform::Keyboard {
public:
    Qt::KeyboardModifiers modifiersDown;
    QSet<int> keysDown; // macOS virtual key codes

    Qt::KeyboardModifiers modifiers() const override { return modifiersDown; }
    bool isKeyDown(int macVirtualKeyCode) const override { return keysDown.contains(macVirtualKeyCode); }
};

class FakeSound final : public platform::Sound {
public:
    int beeps = 0;
    QMap<platform::SoundId, int> plays;

    void beep() override { ++beeps; }
    void play(platform::SoundId id) override { ++plays[id]; }
    int playCount(platform::SoundId id) const { return plays.value(id); }
};

class FakeDesktop final : public platform::Desktop {
public:
    QList<QUrl> openedUrls;
    QStringList revealedFiles;
    // False: no program is set up, and the failure is reported from the event loop, as the
    // real opener does once it has given up.
    bool succeeds = true;

    void openUrl(const QUrl &url, Failure failed) override;
    void revealFile(const QString &path, Failure failed) override;
};

class FakeApps final : public platform::Apps {
public:
    QSet<QString> running; // on this program's X display
    // Run by the same user on another X display (another session): never running here, and
    // never quit or brought forward from here.
    QSet<QString> runningElsewhere;
    QStringList launched;
    QStringList quitted;
    QStringList activated;
    bool launchSucceeds = true;
    bool launchMakesRunning = true; // a launched application shows as running at once
    bool quitStops = true;          // a quit application stops running at once

    bool isRunning(const QString &appPath) const override { return running.contains(appPath); }
    bool launch(const QString &appPath) override;
    bool quit(const QString &appPath) override;
    bool activate(const QString &appPath) override;
};

class FakeFolders final : public platform::Folders {
public:
    QString preferencesPath;
    QString preferencesFallbackPath;
    QString desktopPath;
    QString picturesPath;
    QString documentsPath;
    QString applicationsPath;
    QString homePath;
    QString applicationDirPath;
    QList<platform::Volume> volumeList{platform::Volume{QStringLiteral("/"), QStringLiteral("/")}};

    // Points every folder at one base folder (made on demand by the caller): base/Preferences...
    // The preferences fallback is base/Data/VantrelPrefs.
    void setAllUnder(const QString &base);

    QString preferences() const override { return preferencesPath; }
    QString preferencesFallback() const override { return preferencesFallbackPath; }
    QString desktop() const override { return desktopPath; }
    QString pictures() const override { return picturesPath; }
    QString documents() const override { return documentsPath; }
    QString applications() const override { return applicationsPath; }
    QString home() const override { return homePath; }
    QString applicationDir() const override { return applicationDirPath; }
    // Each look at the mounted volumes, which the real list reads afresh from the system.
    mutable int volumeLookups = 0;
    QList<platform::Volume> volumes() const override
    {
        ++volumeLookups;
        return volumeList;
    }
};

// Answers as the screenshot command does: exit 0 once its picture is written whole into the file
// named by the last argument, 1 when the user cancelled and 3 when it failed with its reason on
// the standard error, with no file in either case.
class FakeProcesses final : public platform::Processes {
public:
    struct Call {
        QString program;
        QStringList arguments;
        int signalsBefore = 0;
    };
    struct Answer {
        int exitCode = 0;
        QString errorOutput;
        // With exit 0: false for a broken command that says it wrote a file it never wrote.
        bool writesFile = true;
        // Ended by a quit signal that the program passed on to it while waiting.
        bool endedForQuit = false;
    };
    static Answer cancelled() { return {1, QString(), false}; }
    static Answer endedForQuitSignal() { return {-1, QString(), false, true}; }
    // As the command fails: its words for a person, then its reason's own line.
    static Answer failed(const QString &words, const Reason &why)
    {
        return {3,
                QStringLiteral("screencapture: ") + words + QLatin1Char('\n')
                    + QString::fromLatin1(Reasons::errorLine("screencapture", why)),
                false};
    }

    QList<Call> calls;
    QList<Answer> scripted; // taken in order; when used up, defaultAnswer
    Answer defaultAnswer;
    QImage picture;       // what a written capture holds; a plain picture when null
    QByteArray fileBytes; // when not empty, the written capture's bytes instead of a picture

    // A quit signal counted since signalsBefore ends the run as the real one does: the tool
    // hears it and gives up.
    Outcome run(const QString &program, const QStringList &arguments, int signalsBefore) override;
};

// Installs a fresh fake of every service but the dialogs and keeps a reference to each, so
// that a test can set answers and read records. Nothing is restored: each test is its own process.
struct FakePlatform {
    FakePlatform();
    FakeKeyboard &keyboard;
    FakeSound &sound;
    FakeDesktop &desktop;
    FakeApps &apps;
    FakeFolders &folders;
    FakeProcesses &processes;
};
