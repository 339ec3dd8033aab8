#include "fake_platform.h"

#include <QDir>

bool FakeDesktop::openUrl(const QUrl &url)
{
    openedUrls.append(url);
    return succeeds;
}

bool FakeDesktop::revealFile(const QString &path)
{
    revealedFiles.append(path);
    return succeeds;
}

bool FakeApps::launch(const QString &appPath)
{
    launched.append(appPath);
    if (launchSucceeds && launchMakesRunning)
        running.insert(appPath);
    return launchSucceeds;
}

bool FakeApps::quit(const QString &appPath)
{
    quitted.append(appPath);
    const bool wasRunning = running.contains(appPath);
    if (quitStops)
        running.remove(appPath);
    return wasRunning;
}

bool FakeApps::activate(const QString &appPath)
{
    activated.append(appPath);
    return running.contains(appPath);
}

void FakeFolders::setAllUnder(const QString &base)
{
    const QDir dir(base);
    preferencesPath = dir.filePath(QStringLiteral("Preferences"));
    preferencesFallbackPath = dir.filePath(QStringLiteral("Data/VantrelPrefs"));
    desktopPath = dir.filePath(QStringLiteral("Desktop"));
    picturesPath = dir.filePath(QStringLiteral("Pictures"));
    documentsPath = dir.filePath(QStringLiteral("Documents"));
    applicationsPath = dir.filePath(QStringLiteral("Applications"));
    homePath = dir.absolutePath();
    applicationDirPath = dir.filePath(QStringLiteral("bin"));
}

int FakeProcesses::run(const QString &program, const QStringList &arguments)
{
    calls.append({program, arguments});
    return scriptedExitCodes.isEmpty() ? defaultExitCode : scriptedExitCodes.takeFirst();
}

namespace {

template <typename T, typename Setter>
T &install(Setter set)
{
    auto impl = std::make_unique<T>();
    T &ref = *impl;
    set(std::move(impl));
    return ref;
}

} // namespace

FakePlatform::FakePlatform()
    : keyboard(install<FakeKeyboard>(&platform::setKeyboard))
    , sound(install<FakeSound>(&platform::setSound))
    , desktop(install<FakeDesktop>(&platform::setDesktop))
    , apps(install<FakeApps>(&platform::setApps))
    , folders(install<FakeFolders>(&platform::setFolders))
    , processes(install<FakeProcesses>(&platform::setProcesses))
{
}
