// Files written whole: the old file or the whole new one, never part of it, nothing left beside
// it, and any name that the file system takes.
#include "formats/whole_file.h"

#include "formats/link_resolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool writeWhole(const QString &path, const QByteArray &bytes, Reason *why = nullptr)
{
    WholeFile file(path);
    const bool ok = file.open() && file.write(bytes) == bytes.size() && file.commit();
    if (why)
        *why = file.why();
    return ok;
}

// A name of this many bytes (at most 255, the limit of the usual file systems), with accented
// letters so that bytes and characters differ.
QString nameOfBytes(int bytes)
{
    QString name = QStringLiteral("é");
    while (name.toUtf8().size() + 4 < bytes)
        name += QLatin1Char('x');
    name += QStringLiteral(".png");
    while (name.toUtf8().size() < bytes)
        name.insert(1, QLatin1Char('y'));
    return name;
}

TEST(WholeFile, ReplacesFilesWhateverTheLengthOfTheirName)
{
    for (const int bytes : {8, 200, 248, 249, 250, 254, 255}) {
        QTemporaryDir folder;
        const QString name = nameOfBytes(bytes);
        ASSERT_EQ(name.toUtf8().size(), bytes);
        const QString path = folder.filePath(name);
        Reason why;
        ASSERT_TRUE(writeWhole(path, "first", &why)) << bytes << ": " << why.toStdString();
        ASSERT_TRUE(writeWhole(path, "second, longer", &why)) << bytes << ": " << why.toStdString();
        EXPECT_EQ(contentOf(path), QByteArray("second, longer")) << bytes;
        EXPECT_EQ(entries(folder.path()), QStringList{name}) << bytes;
    }
}

TEST(WholeFile, AnAbandonedWriteLeavesTheOldFileAndNothingElse)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Capt 1.png"));
    put(path, "old");
    {
        WholeFile file(path);
        ASSERT_TRUE(file.open());
        file.write("half of the new");
        // Goes out of scope without a commit, as after an encoder's failure.
    }
    EXPECT_EQ(contentOf(path), QByteArray("old"));
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("Capt 1.png")});
}

TEST(WholeFile, KeepsPermissionsAndWritesThroughLinks)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("real.txt"));
    const QString link = folder.filePath(QStringLiteral("link.txt"));
    put(target, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(writeWhole(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(target), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(folder.path()), (QStringList{QStringLiteral("link.txt"), QStringLiteral("real.txt")}));
}

// A name that is, or leads through links to, something other than a regular file is refused with
// its reason and left as it is, wherever the links lead; nothing is left beside it.
TEST(WholeFile, WhatIsNotARegularFileIsRefusedAndLeftAsItIs)
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString pipe = elsewhere.filePath(QStringLiteral("pipe"));
    const QString device = elsewhere.filePath(QStringLiteral("null"));
    const QString inner = elsewhere.filePath(QStringLiteral("folder"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    // The system's null device, made anew in the test's own folder.
    const bool deviceMade = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    ASSERT_TRUE(QDir().mkpath(inner));
    ASSERT_TRUE(QFile::link(pipe, folder.filePath(QStringLiteral("to pipe.png"))));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("to pipe.png")), folder.filePath(QStringLiteral("twice.png"))));
    ASSERT_TRUE(QFile::link(inner, folder.filePath(QStringLiteral("to folder.png"))));
    struct Case {
        QString name;
        QString path;
        ReasonCode code;
    };
    QList<Case> cases{
        {QStringLiteral("pipe"), pipe, ReasonCode::IsNamedPipe},
        {QStringLiteral("link to a pipe"), folder.filePath(QStringLiteral("to pipe.png")), ReasonCode::IsNamedPipe},
        {QStringLiteral("link to a link to a pipe"), folder.filePath(QStringLiteral("twice.png")), ReasonCode::IsNamedPipe},
        {QStringLiteral("link to a folder"), folder.filePath(QStringLiteral("to folder.png")), ReasonCode::IsFolder}};
    if (deviceMade) {
        ASSERT_TRUE(QFile::link(device, folder.filePath(QStringLiteral("to device.png"))));
        cases.append({QStringLiteral("link to a device"), folder.filePath(QStringLiteral("to device.png")),
                      ReasonCode::IsDevice});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        WholeFile file(c.path);
        EXPECT_FALSE(file.open());
        EXPECT_EQ(file.why().code, c.code) << file.why().toStdString();
        EXPECT_TRUE(file.errorString().contains(QStringLiteral("not a regular file"))) << file.errorString().toStdString();
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (deviceMade) {
        ASSERT_EQ(::stat(QFile::encodeName(device).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    EXPECT_TRUE(QFileInfo(inner).isDir());
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("to pipe.png"))).isSymLink());
    EXPECT_EQ(entries(elsewhere.path()).size(), deviceMade ? 3 : 2);
    EXPECT_EQ(entries(folder.path()).size(), deviceMade ? 4 : 3);
}

// A pipe that takes the file's place while the file is written is not replaced by the commit.
TEST(WholeFile, APipeThatComesMeanwhileIsNotReplaced)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Capt 1.png"));
    WholeFile file(path);
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write("new"), 3);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.why().code, ReasonCode::IsNamedPipe);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("Capt 1.png")});
}

TEST(WholeFile, AFolderThatIsNotThereIsTheReason)
{
    QTemporaryDir folder;
    Reason why;
    EXPECT_FALSE(writeWhole(folder.filePath(QStringLiteral("gone/x.png")), "x", &why));
    EXPECT_EQ(why.code, ReasonCode::NoSuchFile);
    EXPECT_EQ(why.systemError, ENOENT);
}

// A name that ends in a slash names a folder, as the system reads it: nothing is made under the
// name without the slash, and a file there, or one that a link there leads to, keeps its bytes.
TEST(WholeFile, ANameEndingInASlashIsNoFile)
{
    QTemporaryDir folder;
    const QString mine = folder.filePath(QStringLiteral("mine.png"));
    put(mine, "the user's");
    ASSERT_TRUE(QFile::link(mine, folder.filePath(QStringLiteral("own.png"))));
    for (const char *given : {"mine.png/", "own.png/", "free.png/", "free.png//"}) {
        SCOPED_TRACE(given);
        Reason why;
        EXPECT_FALSE(writeWhole(folder.filePath(QString::fromLatin1(given)), "new", &why));
        EXPECT_FALSE(why.isNone());
    }
    EXPECT_EQ(contentOf(mine), QByteArray("the user's"));
    EXPECT_EQ(entries(folder.path()), (QStringList{QStringLiteral("mine.png"), QStringLiteral("own.png")}));
}

// The links are followed as the kernel follows them: a target with ".." after a linked folder is
// read from the folder that link leads to, and a loop ends the write before anything is made.
TEST(WholeFile, LinksLeadWhereTheSystemTakesThem)
{
    QTemporaryDir folder;
    const QByteArray root = QFile::encodeName(folder.path());
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("x/y"))));
    ASSERT_EQ(::mkfifo((root + "/x/pipe").constData(), 0644), 0);
    ASSERT_EQ(::symlink("x/y", (root + "/ylink").constData()), 0);
    ASSERT_EQ(::symlink("ylink/../pipe", (root + "/shot.png").constData()), 0);
    ASSERT_EQ(::symlink("loop.png", (root + "/loop.png").constData()), 0);
    Reason why;
    EXPECT_FALSE(writeWhole(folder.filePath(QStringLiteral("shot.png")), "new", &why));
    EXPECT_EQ(why.code, ReasonCode::IsNamedPipe) << why.toStdString();
    EXPECT_FALSE(writeWhole(folder.filePath(QStringLiteral("loop.png")), "new", &why));
    EXPECT_EQ(why.code, ReasonCode::SysLinkLoop) << why.toStdString();
    EXPECT_EQ(why.systemError, ELOOP);
    struct stat pipe {};
    ASSERT_EQ(::stat((root + "/x/pipe").constData(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
    EXPECT_EQ(entries(folder.path()), (QStringList{QStringLiteral("loop.png"), QStringLiteral("shot.png"),
                                                   QStringLiteral("x"), QStringLiteral("ylink")}));
    EXPECT_EQ(entries(folder.filePath(QStringLiteral("x"))), (QStringList{QStringLiteral("pipe"), QStringLiteral("y")}));
    EXPECT_TRUE(entries(folder.filePath(QStringLiteral("x/y"))).isEmpty());
}

// Another user's link in a shared sticky folder is not followed, whatever the machine's
// fs.protected_symlinks: nothing is written, neither where it leads nor beside it. The user's own
// link there is.
TEST(WholeFile, AnotherUsersLinkInASharedFolderIsRefused)
{
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == ::geteuid())
        GTEST_SKIP() << "no other user";
    QTemporaryDir folder;
    const QString shared = folder.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString mine = folder.filePath(QStringLiteral("mine.txt"));
    put(mine, "the user's");
    const QString theirs = shared + QStringLiteral("/to-mine.png");
    const QString theirsFree = shared + QStringLiteral("/to-free.png");
    ASSERT_TRUE(QFile::link(mine, theirs));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("free.png")), theirsFree));
    if (::lchown(QFile::encodeName(theirs).constData(), nobody->pw_uid, gid_t(-1)) != 0)
        GTEST_SKIP() << "links of another user can only be made by root";
    ASSERT_EQ(::lchown(QFile::encodeName(theirsFree).constData(), nobody->pw_uid, gid_t(-1)), 0);
    for (const QString &path : {theirs, theirsFree}) {
        SCOPED_TRACE(path.toStdString());
        WholeFile file(path);
        EXPECT_FALSE(file.open());
        EXPECT_EQ(file.why().code, ReasonCode::LinkNotFollowed);
        EXPECT_EQ(file.errorString().toStdString(), "it is another user's link in a shared folder, which is not followed");
    }
    EXPECT_EQ(contentOf(mine), QByteArray("the user's"));
    EXPECT_EQ(entries(folder.path()), (QStringList{QStringLiteral("mine.txt"), QStringLiteral("shared")}));
    EXPECT_EQ(entries(shared), (QStringList{QStringLiteral("to-free.png"), QStringLiteral("to-mine.png")}));

    const QString own = shared + QStringLiteral("/own.png");
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("own-end.png")), own));
    ASSERT_TRUE(writeWhole(own, "new"));
    EXPECT_EQ(contentOf(folder.filePath(QStringLiteral("own-end.png"))), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(own).isSymLink());
}

// What the sync call was given, looked at the moment it was called.
struct SyncSeen {
    bool regularFile = false;
    bool folder = false;
    bool closeOnExec = false;
    qint64 size = -1;
    QByteArray targetThen; // the target's bytes at that moment
};
QList<SyncSeen> syncsSeen;
QString watchedTarget;
int syncFailure = 0; // the error number the sync gives, 0 for none

int recordingSync(int fd)
{
    SyncSeen seen;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        seen.regularFile = S_ISREG(st.st_mode);
        seen.folder = S_ISDIR(st.st_mode);
        seen.size = st.st_size;
    }
    const int flags = ::fcntl(fd, F_GETFD);
    seen.closeOnExec = flags >= 0 && (flags & FD_CLOEXEC) != 0;
    seen.targetThen = contentOf(watchedTarget);
    syncsSeen.append(seen);
    if (syncFailure != 0) {
        errno = syncFailure;
        return -1;
    }
    return ::fsync(fd);
}

// Puts the recording sync call in place for one test.
class SyncRecorded {
public:
    explicit SyncRecorded(const QString &target)
    {
        syncsSeen.clear();
        watchedTarget = target;
        syncFailure = 0;
        previous_ = WholeFile::setSyncCall(&recordingSync);
    }
    ~SyncRecorded() { WholeFile::setSyncCall(previous_); }
    SyncRecorded(const SyncRecorded &) = delete;
    SyncRecorded &operator=(const SyncRecorded &) = delete;

private:
    WholeFile::SyncCall previous_;
};

// The new bytes reach the disk before the rename, through a descriptor that no program started
// meanwhile inherits, and the folder's entry after it.
TEST(WholeFile, TheFileIsSyncedBeforeTheRenameAndTheFolderAfterIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vantrel Prefs.txt"));
    put(path, "old");
    SyncRecorded recorded(path);
    ASSERT_TRUE(writeWhole(path, "the new settings"));
    ASSERT_EQ(syncsSeen.size(), 2);
    EXPECT_TRUE(syncsSeen[0].regularFile);
    EXPECT_TRUE(syncsSeen[0].closeOnExec);
    EXPECT_EQ(syncsSeen[0].size, 16);
    EXPECT_EQ(syncsSeen[0].targetThen, QByteArray("old"));
    EXPECT_TRUE(syncsSeen[1].folder);
    EXPECT_EQ(syncsSeen[1].targetThen, QByteArray("the new settings"));
}

// A disk that refuses the sync (a quota, a network share) is caught while the old file is
// still in place.
TEST(WholeFile, ASyncRefusedKeepsTheOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Capt 1.png"));
    put(path, "old");
    SyncRecorded recorded(path);
    syncFailure = EIO;
    Reason why;
    EXPECT_FALSE(writeWhole(path, "new", &why));
    EXPECT_EQ(why.code, ReasonCode::SysIo);
    EXPECT_EQ(contentOf(path), QByteArray("old"));
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("Capt 1.png")});
}

// A file system that has no sync for files (some FUSE and 9p ones) takes the file without it;
// a sync that fails for the disk's own reason still fails the save, the old file kept.
TEST(WholeFile, AFileSystemWithoutSyncIsWrittenWithoutIt)
{
    struct Case {
        int error;
        bool written;
        ReasonCode code;
    };
    for (const Case &c : {Case{EINVAL, true, ReasonCode::None}, Case{ENOSYS, true, ReasonCode::None},
                          Case{ENOTSUP, true, ReasonCode::None}, Case{EIO, false, ReasonCode::SysIo},
                          Case{ENOSPC, false, ReasonCode::SysNoSpace}, Case{EDQUOT, false, ReasonCode::SysQuota}}) {
        SCOPED_TRACE(::strerrorname_np(c.error));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Capt 1.png"));
        put(path, "old");
        SyncRecorded recorded(path);
        syncFailure = c.error;
        Reason why;
        EXPECT_EQ(writeWhole(path, "new", &why), c.written);
        EXPECT_EQ(why.code, c.code) << why.toStdString();
        EXPECT_EQ(contentOf(path), QByteArray(c.written ? "new" : "old"));
        EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("Capt 1.png")});
    }
}

// The user's mask, which the write only reads.
class MaskSet {
public:
    explicit MaskSet(mode_t mask) : previous_(::umask(mask)) {}
    ~MaskSet() { ::umask(previous_); }
    MaskSet(const MaskSet &) = delete;
    MaskSet &operator=(const MaskSet &) = delete;

private:
    mode_t previous_;
};

TEST(WholeFile, ANewFileTakesTheUsersMaskWhichStaysAsItWas)
{
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077), mode_t(002)}) {
        SCOPED_TRACE(mask);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("new.png"));
        MaskSet masked(mask);
        ASSERT_TRUE(writeWhole(path, "new"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
        const mode_t after = ::umask(mask);
        EXPECT_EQ(after, mask);
    }
}

TEST(WholeFile, AReplacedFileKeepsItsPermissionBitsOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tool"));
    put(path, "old");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chmod(name.constData(), 07755), 0);
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    ASSERT_NE(st.st_mode & S_ISUID, 0u) << "the file system keeps no set-user-ID bit";
    ASSERT_TRUE(writeWhole(path, "new"));
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
}

// The walk ends in the folder that the system would reach, held by a descriptor, and the name in
// it: each case gives the folder (under the test's folder) and the name, or why nothing is held.
TEST(WholeFile, TheWalkHoldsTheFolderTheSystemReaches)
{
    QTemporaryDir folder;
    const QByteArray root = QFile::encodeName(QFileInfo(folder.path()).canonicalFilePath());
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(root + "/x/y")));
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(root + "/shared")));
    ASSERT_EQ(::chmod((root + "/shared").constData(), 01777), 0);
    put(QString::fromUtf8(root + "/x/file"), "a file");
    ASSERT_EQ(::symlink("x/y", (root + "/ylink").constData()), 0);
    ASSERT_EQ(::symlink("ylink/../file", (root + "/up.png").constData()), 0);
    ASSERT_EQ(::symlink((root + "/x").constData(), (root + "/absolute").constData()), 0);
    ASSERT_EQ(::symlink("nowhere.png", (root + "/dangling.png").constData()), 0);
    ASSERT_EQ(::symlink("loop", (root + "/loop").constData()), 0);
    ASSERT_EQ(::symlink((root + "/x").constData(), (root + "/shared/own").constData()), 0);
    const passwd *nobody = ::getpwnam("nobody");
    const bool othersLink = nobody && nobody->pw_uid != ::geteuid()
                            && ::symlink((root + "/x").constData(), (root + "/shared/theirs").constData()) == 0
                            && ::lchown((root + "/shared/theirs").constData(), nobody->pw_uid, gid_t(-1)) == 0;
    struct Case {
        QByteArray given;
        const char *folder; // under the test's folder, "" for it
        const char *name;
        int systemError;
        std::optional<ReasonCode> refused;
    };
    // A path of x/new.png as long as asked, by "." folders: past the system's bound on a path the
    // system takes none, though each of its folders is there.
    const auto ofLength = [&root](qsizetype bytes) {
        QByteArray given = "x";
        while (root.size() + 1 + given.size() + 10 <= bytes)
            given += "/.";
        return given + "/new.png";
    };
    const QByteArray tooLong = ofLength(PATH_MAX + 1);
    const QByteArray longest = ofLength(PATH_MAX - 1);
    QList<Case> cases{
        {"x/y/new.png", "x/y", "new.png", 0, {}},
        {"ylink/new.png", "x/y", "new.png", 0, {}},
        {"ylink/../new.png", "x", "new.png", 0, {}},
        {"up.png", "x", "file", 0, {}},
        {"absolute/y/../new.png", "x", "new.png", 0, {}},
        {"dangling.png", "", "nowhere.png", 0, {}},
        {"x/./y//new.png", "x/y", "new.png", 0, {}},
        {"x/y/", "x/y", "", 0, {}},
        {"shared/own/new.png", "x", "new.png", 0, {}},
        {"gone/new.png", nullptr, "", ENOENT, {}},
        {"x/file/new.png", nullptr, "", ENOTDIR, {}},
        {"loop", nullptr, "", 0, ReasonCode::SysLinkLoop},
        // A name ending in a slash is no file to make, free or not: the system's create-open
        // says EISDIR.
        {"free.png/", nullptr, "", EISDIR, {}},
        {"x/file/", nullptr, "", EISDIR, {}},
        {"up.png/", nullptr, "", EISDIR, {}},
        {"dangling.png/", nullptr, "", EISDIR, {}},
        {"free.png/.", nullptr, "", ENOENT, {}},
        {tooLong, nullptr, "", ENAMETOOLONG, {}},
        {longest, "x", "new.png", 0, {}},
    };
    if (othersLink)
        cases.append({"shared/theirs/new.png", nullptr, "", 0, ReasonCode::LinkNotFollowed});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.left(40).toStdString() + " (" + std::to_string(c.given.size()) + " bytes)");
        const LinkResolver::Held held = LinkResolver::hold(root + '/' + c.given);
        EXPECT_EQ(held.systemError, c.systemError);
        EXPECT_EQ(held.refused.has_value(), c.refused.has_value());
        if (c.refused && held.refused) {
            EXPECT_EQ(held.refused->code, *c.refused);
        }
        if (!c.folder)
            continue;
        ASSERT_TRUE(held.folder.valid());
        EXPECT_EQ(held.name, QByteArray(c.name));
        struct stat reached {};
        struct stat expected {};
        ASSERT_EQ(::fstat(held.folder.get(), &reached), 0);
        const QByteArray expectedPath = *c.folder ? root + '/' + c.folder : root;
        ASSERT_EQ(::stat(expectedPath.constData(), &expected), 0);
        EXPECT_EQ(reached.st_ino, expected.st_ino);
        EXPECT_EQ(reached.st_dev, expected.st_dev);
    }
}

// A folder of the path that is swapped for a link once the write has looked (another user's
// exchange of their folder and their link) does not lead the write elsewhere: the file lands in
// the folder that was walked, and the link's target stays as it was.
TEST(WholeFile, AFolderSwappedAfterTheLookDoesNotLeadTheWriteElsewhere)
{
    QTemporaryDir folder;
    const QString walked = folder.filePath(QStringLiteral("d"));
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(walked));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    put(elsewhere + QStringLiteral("/cap.png"), "the user's own");
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "swapped while written" : "swapped after the look");
        WholeFile file(walked + QStringLiteral("/cap.png"));
        EXPECT_FALSE(file.look().exists);
        if (opened) {
            ASSERT_TRUE(file.open());
        }
        ASSERT_TRUE(QDir(folder.path()).rename(QStringLiteral("d"), QStringLiteral("moved")));
        ASSERT_TRUE(QFile::link(elsewhere, walked));
        ASSERT_TRUE(file.open());
        ASSERT_EQ(file.write("new"), 3);
        ASSERT_TRUE(file.commit()) << file.why().toStdString();
        EXPECT_EQ(contentOf(folder.filePath(QStringLiteral("moved/cap.png"))), QByteArray("new"));
        EXPECT_EQ(contentOf(elsewhere + QStringLiteral("/cap.png")), QByteArray("the user's own"));
        EXPECT_EQ(entries(elsewhere), QStringList{QStringLiteral("cap.png")});
        EXPECT_EQ(entries(folder.filePath(QStringLiteral("moved"))), QStringList{QStringLiteral("cap.png")});
        ASSERT_TRUE(QFile::remove(walked));
        ASSERT_TRUE(QDir(folder.path()).rename(QStringLiteral("moved"), QStringLiteral("d")));
        ASSERT_TRUE(QFile::remove(walked + QStringLiteral("/cap.png")));
    }
}

// A write not asked to replace leaves a file that took the name meanwhile as it was, fails with
// EEXIST, and leaves no temporary file; one asked to replace does replace it.
TEST(WholeFile, AWriteNotAskedToReplaceNeverDoes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("same.png"));
    WholeFile file(path);
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write("mine"), 4);
    put(path, "the other copy's");
    EXPECT_FALSE(file.commit(WholeFile::Replace::No));
    EXPECT_EQ(file.why().systemError, EEXIST);
    EXPECT_EQ(contentOf(path), QByteArray("the other copy's"));
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("same.png")});

    WholeFile free(folder.filePath(QStringLiteral("same 2.png")));
    ASSERT_TRUE(free.open());
    ASSERT_EQ(free.write("mine"), 4);
    ASSERT_TRUE(free.commit(WholeFile::Replace::No)) << free.why().toStdString();
    EXPECT_EQ(contentOf(folder.filePath(QStringLiteral("same 2.png"))), QByteArray("mine"));

    WholeFile replacing(path);
    ASSERT_TRUE(replacing.open());
    ASSERT_EQ(replacing.write("mine"), 4);
    ASSERT_TRUE(replacing.commit());
    EXPECT_EQ(contentOf(path), QByteArray("mine"));
    EXPECT_EQ(entries(folder.path()), (QStringList{QStringLiteral("same 2.png"), QStringLiteral("same.png")}));
}

// Whatever fails after the temporary file is made, it goes, from the folder that was walked.
TEST(WholeFile, AFailureLeavesNoTemporaryFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("d/cap.png"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("d"))));
    struct Case {
        const char *name;
        int syncFailure;
        bool pipeMeanwhile;
        bool nameTaken;
    };
    for (const Case &c : {Case{"sync refused", EIO, false, false}, Case{"pipe meanwhile", 0, true, false},
                          Case{"name taken", 0, false, true}, Case{"abandoned", 0, false, false}}) {
        SCOPED_TRACE(c.name);
        SyncRecorded recorded(path);
        syncFailure = c.syncFailure;
        {
            WholeFile file(path);
            ASSERT_TRUE(file.open());
            ASSERT_EQ(file.write("new"), 3);
            // Moved away: the temporary file goes from the folder walked, under whatever name.
            ASSERT_TRUE(QDir(folder.path()).rename(QStringLiteral("d"), QStringLiteral("moved")));
            const QString now = folder.filePath(QStringLiteral("moved/cap.png"));
            if (c.pipeMeanwhile) {
                ASSERT_EQ(::mkfifo(QFile::encodeName(now).constData(), 0644), 0);
            }
            if (c.nameTaken)
                put(now, "taken");
            if (c.syncFailure || c.pipeMeanwhile || c.nameTaken) {
                EXPECT_FALSE(file.commit(WholeFile::Replace::No));
            }
        }
        const QStringList left = entries(folder.filePath(QStringLiteral("moved")));
        EXPECT_TRUE(left.isEmpty() || left == QStringList{QStringLiteral("cap.png")}) << left.join(' ').toStdString();
        QFile::remove(folder.filePath(QStringLiteral("moved/cap.png")));
        ASSERT_TRUE(QDir(folder.path()).rename(QStringLiteral("moved"), QStringLiteral("d")));
    }
}

// A name that is the kernel's link to an open descriptor (/proc/self/fd/N, which /dev/stdout is)
// names no folder's entry: a regular file there is written in place, the very file the
// descriptor holds, and nothing is made beside it; a pipe there is refused, as under any name.
TEST(WholeFile, TheKernelsLinkToADescriptorIsWrittenThrough)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.png"));
    put(path, "an older and longer content");
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct stat before {};
    ASSERT_EQ(::fstat(fd, &before), 0);
    for (const QByteArray &name : {"/proc/self/fd/" + QByteArray::number(fd), "/dev/fd/" + QByteArray::number(fd)}) {
        SCOPED_TRACE(name.toStdString());
        WholeFile file(name);
        const WholeFile::Look look = file.look();
        EXPECT_TRUE(look.exists);
        EXPECT_FALSE(look.refused.has_value());
        EXPECT_TRUE(look.replaceable);
        ASSERT_TRUE(file.open()) << file.why().toStdString();
        EXPECT_EQ(file.temporaryFolder(), -1);
        ASSERT_EQ(file.write("new"), 3);
        ASSERT_TRUE(file.commit()) << file.why().toStdString();
        EXPECT_EQ(contentOf(path), QByteArray("new"));
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("out.png")});
        put(path, "an older and longer content");
    }
    ::close(fd);

    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    WholeFile file("/proc/self/fd/" + QByteArray::number(ends[1]));
    EXPECT_EQ(file.look().refused.value_or(Reason{}).code, ReasonCode::IsNamedPipe);
    EXPECT_FALSE(file.open());
    EXPECT_EQ(file.why().code, ReasonCode::IsNamedPipe);
    EXPECT_TRUE(file.errorString().contains(QStringLiteral("not a regular file"))) << file.errorString().toStdString();
    ::close(ends[0]);
    ::close(ends[1]);
}

// Another user's file that is replaced (root writing in a shared sticky folder) lends the new
// file none of its permission bits: root's capture is not left open to that user.
TEST(WholeFile, AnotherUsersFileLendsNoPermissionBits)
{
    const passwd *nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        GTEST_SKIP() << "only root replaces another user's file";
    QTemporaryDir folder;
    const QString shared = folder.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString path = shared + QStringLiteral("/cap.png");
    const QByteArray name = QFile::encodeName(path);
    MaskSet masked(022);
    put(path, "theirs");
    ASSERT_EQ(::chown(name.constData(), nobody->pw_uid, gid_t(-1)), 0);
    ASSERT_EQ(::chmod(name.constData(), 0777), 0);
    ASSERT_TRUE(writeWhole(path, "root's"));
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(contentOf(path), QByteArray("root's"));
    // The user's own file keeps its bits, there as anywhere.
    ASSERT_EQ(::chmod(name.constData(), 0600), 0);
    ASSERT_TRUE(writeWhole(path, "again"));
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

} // namespace
