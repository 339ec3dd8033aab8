/*
 * Implements the recording fakes. The desktop fakes report a failure later, from the event loop;
 * the apps fake keeps a running set that launch, quit and activate read and change; folders are
 * all placed under one base. The processes fake stands in for the screenshot command and writes
 * its file all at once through WholeFile. The FakePlatform constructor installs each fake into the
 * platform and keeps a reference to it.
 */
#include "fake_platform.h"

#include "formats/whole_file.h"
#include "platform/child_relay.h"

#include <QCoreApplication>
#include <QColor>
#include <QDir>

namespace {

void reportLater(const platform::Desktop::Failure &failed)
{
    if (failed)
        QMetaObject::invokeMethod(QCoreApplication::instance(), failed, Qt::QueuedConnection);
}

} // namespace

void FakeDesktop::openUrl(const QUrl &url, Failure failed)
{
    openedUrls.append(url);
    if (!succeeds)
        reportLater(failed);
}

void FakeDesktop::revealFile(const QString &path, Failure failed)
{
    revealedFiles.append(path);
    if (!succeeds)
        reportLater(failed);
}

bool FakeApps::launch(const QString &appPath)
{
    // Recorded even when the launch fails; the app joins running only when both launchSucceeds and
    // launchMakesRunning are set.
    launched.append(appPath);
    if (launchSucceeds && launchMakesRunning)
        running.insert(appPath);
    return launchSucceeds;
}

bool FakeApps::quit(const QString &appPath)
{
    quitted.append(appPath);
    // Read before any removal, so the result tells whether the app was running before the quit,
    // whatever quitStops is.
    const bool wasRunning = running.contains(appPath);
    if (quitStops)
        running.remove(appPath);
    return wasRunning;
}

bool FakeApps::activate(const QString &appPath)
{
    activated.append(appPath);
    // Changes no state: an app that is not running cannot be brought forward.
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
    // Only the home path is made absolute; the others join base as it was given.
    homePath = dir.absolutePath();
    applicationDirPath = dir.filePath(QStringLiteral("bin"));
}

platform::Processes::Outcome FakeProcesses::run(const QString &program, const QStringList &arguments, int signalsBefore)
{
    // Each call is recorded and consumes a scripted answer, even one that then ends for a quit.
    calls.append({program, arguments, signalsBefore});
    const Answer answer = scripted.isEmpty() ? defaultAnswer : scripted.takeFirst();
    // A quit signal counted since the caller read signalsBefore ends the run with exit -1 and the
    // quit flag set, writing nothing.
    if (platform::signalsSoFar() != signalsBefore)
        return {-1, QString(), true};
    // The file named by the last argument is written only for exit 0 with writesFile; with no
    // arguments nothing is written.
    if (answer.exitCode == 0 && answer.writesFile && !arguments.isEmpty()) {
        QImage shot = picture;
        if (shot.isNull()) {
            shot = QImage(64, 48, QImage::Format_RGB32);
            shot.fill(QColor(0x20, 0x60, 0xA0));
        }
        // Whole or not at all, as the command writes it.
        WholeFile file(arguments.last());
        const auto write = [&] {
            // Non-empty fileBytes replace the picture, and a short write counts as a failure.
            return fileBytes.isEmpty() ? shot.save(&file, "PNG") : file.write(fileBytes) == fileBytes.size();
        };
        if (!file.open() || !write() || !file.commit()) {
            // Takes the file's own reason when it has one, and NotWrittenWhole otherwise. The
            // scripted answer is then replaced by exit 3 with the reason line on standard error.
            const Reason why = file.why().isNone() ? Reasons::make(ReasonCode::NotWrittenWhole) : file.why();
            const Answer refused =
                failed(QStringLiteral("cannot write %1: %2").arg(arguments.last(), file.errorString()), why);
            return {refused.exitCode, refused.errorOutput, false};
        }
    }
    return {answer.exitCode, answer.errorOutput, answer.endedForQuit};
}

namespace {

template <typename T, typename Setter>
T &install(Setter set)
{
    auto impl = std::make_unique<T>();
    // The reference is taken before the unique_ptr moves to the setter, which then owns the
    // object.
    T &ref = *impl;
    set(std::move(impl));
    return ref;
}

} // namespace

// The members are built in their declaration order, and each install replaces the platform's
// current service of its kind.
FakePlatform::FakePlatform()
    : keyboard(install<FakeKeyboard>(&platform::setKeyboard)), sound(install<FakeSound>(&platform::setSound)),
      desktop(install<FakeDesktop>(&platform::setDesktop)), apps(install<FakeApps>(&platform::setApps)),
      folders(install<FakeFolders>(&platform::setFolders)), processes(install<FakeProcesses>(&platform::setProcesses))
{
}
