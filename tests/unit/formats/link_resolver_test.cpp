// Where a write through links lands, found as the kernel finds it, and the links that the
// kernel's protection of shared folders would not follow.
#include "formats/link_resolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace {

// A folder of links, folders, a file and a pipe, made fresh for each test.
class LinkResolverTree : public ::testing::Test {
protected:
    // Builds a fresh tree under the temporary folder: the folders x/y and sub, an empty regular
    // file named file, and a named pipe at x/pipe. Each test adds its own links on top of this
    // tree.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // The canonical path has every link resolved. So root_, and every expected path built on
        // it, holds no link that the resolver would follow and then spell differently.
        root_ = QFile::encodeName(QFileInfo(folder_.path()).canonicalFilePath());
        ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(root_ + "/x/y")));
        ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(root_ + "/sub")));
        QFile file(QString::fromUtf8(at("file")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(::mkfifo(at("x/pipe").constData(), 0644), 0);
    }

    QByteArray at(const QByteArray &relative) const { return root_ + '/' + relative; }

    // Makes a link named `name` under the root that holds `target` exactly as given. A relative
    // target is read from the folder that holds the link, not from the root. A failed assertion
    // here ends only this helper, not the calling test.
    void link(const QByteArray &target, const QByteArray &name) const
    {
        ASSERT_EQ(::symlink(target.constData(), at(name).constData()), 0) << name.constData();
    }

    // A folder that anyone may write to, its sticky bit set, owned by `owner`.
    void sharedFolder(const QByteArray &name, uid_t owner) const
    {
        // The mode given to mkdir is cut by the umask, so the chmod after it sets 01777 exactly:
        // sticky and writable by anyone.
        ASSERT_EQ(::mkdir(at(name).constData(), 0755), 0);
        ASSERT_EQ(::chmod(at(name).constData(), 01777), 0);
        ASSERT_EQ(::lchown(at(name).constData(), owner, gid_t(-1)), 0);
    }

    // A link owned by another user: only root may give it one.
    bool othersLink(const QByteArray &target, const QByteArray &name, uid_t owner) const
    {
        // Returns false instead of asserting, so the caller can skip the test when it may not make
        // such links. lchown changes the owner of the link itself, not of what it points to.
        if (::symlink(target.constData(), at(name).constData()) != 0)
            return false;
        return ::lchown(at(name).constData(), owner, gid_t(-1)) == 0;
    }

    QTemporaryDir folder_;
    QByteArray root_;
};

// An empty `refused` means the resolution must succeed. A refused end still names a path: the link
// at which resolution stopped.
struct Expected {
    const char *path; // what the write replaces or makes, under the test's folder
    std::optional<ReasonCode> refused;
};

struct ResolveCase {
    const char *name;
    const char *given; // under the test's folder
    Expected expected;
};

void expectCases(const QByteArray &root, const std::initializer_list<ResolveCase> &cases)
{
    for (const ResolveCase &c : cases) {
        SCOPED_TRACE(c.name);
        const LinkResolver::End end = LinkResolver::endOf(root + '/' + c.given);
        if (c.expected.refused) {
            ASSERT_TRUE(end.refused.has_value()) << end.path.constData();
            EXPECT_EQ(end.refused->code, *c.expected.refused) << end.refused->toStdString();
        } else {
            // The message after << is built only when the expectation fails, which here means
            // refused holds a value. So it dereferences only a filled optional.
            EXPECT_FALSE(end.refused.has_value()) << end.refused->toStdString();
        }
        EXPECT_EQ(end.path.toStdString(), (root + '/' + c.expected.path).toStdString());
    }
}

TEST_F(LinkResolverTree, FollowsEachLinkFromTheFolderThatReallyHoldsIt)
{
    link("file", "rel");
    link(at("file"), "abs");
    link("rel", "chain2");
    link("chain2", "chain1");
    link("x/y", "ylink");
    // dotdot holds ylink/../pipe. ylink leads to x/y, and its parent is x, so the end is x/pipe
    // rather than a pipe at the root: '..' comes after the link is followed, not by cutting the
    // text.
    link("ylink/../pipe", "dotdot");
    link("../file", "sub/up");
    link("sub/up", "throughsub");
    link("../x/y", "sub/ydeep");
    // sub/ydeep is read from sub and gives x/y. Then '..' gives x, and file gives x/file.
    link("sub/ydeep/../file", "twoup");
    // A dangling link ends at the name it points to, which is the file a write through it would
    // create.
    link("new.png", "dangling");
    // x/missing does not exist, so nothing past it can be followed and the rest stays as written.
    link("x/missing/new.png", "danglingdeep");
    link(at("x"), "xabs");
    link("xabs/y/../pipe", "absdotdot");
    link("x", "xlink");
    link("xlink/y", "ylink2");
    expectCases(root_, {
                           {"a plain file", "file", {"file", {}}},
                           {"a free name", "free.png", {"free.png", {}}},
                           {"a relative link", "rel", {"file", {}}},
                           {"an absolute link", "abs", {"file", {}}},
                           {"a chain of links", "chain1", {"file", {}}},
                           {"'..' after a linked folder in a link", "dotdot", {"x/pipe", {}}},
                           {"'..' after a linked folder in the path", "ylink/../pipe", {"x/pipe", {}}},
                           {"'..' after a plain folder", "x/y/../pipe", {"x/pipe", {}}},
                           {"a link read from its own folder", "sub/up", {"file", {}}},
                           {"a link to a link in a folder", "throughsub", {"file", {}}},
                           {"'..' after a linked folder reached through a folder", "twoup", {"x/file", {}}},
                           {"a dangling link names the file to make", "dangling", {"new.png", {}}},
                           {"a missing folder is left as given", "danglingdeep", {"x/missing/new.png", {}}},
                           {"'..' after an absolute linked folder", "absdotdot", {"x/pipe", {}}},
                           {"links within a linked folder", "ylink2/../pipe", {"x/pipe", {}}},
                           {"a folder", "ylink", {"x/y", {}}},
                           {"a free name in a linked folder", "ylink/new.png", {"x/y/new.png", {}}},
                       });
}

TEST_F(LinkResolverTree, ALoopEndsAfterFortyLinks)
{
    link("loop2", "loop1");
    link("loop1", "loop2");
    link("self", "self");
    // Forty links in a chain are followed, as the kernel follows them; one more is too many.
    for (int i = 1; i <= 40; ++i)
        link(i == 40 ? QByteArray("file") : "c" + QByteArray::number(i + 1), "c" + QByteArray::number(i));
    // c0 points to c1, which makes the chain forty-one links long. The refused end names c40, the
    // link that would have been the forty-first to be followed.
    link("c1", "c0");
    // Forty follows from loop1 alternate back to loop1, so the refused end names loop1. self names
    // itself after any number of follows.
    expectCases(root_, {
                           {"two links in a loop", "loop1", {"loop1", ReasonCode::SysLinkLoop}},
                           {"a link to itself", "self", {"self", ReasonCode::SysLinkLoop}},
                           {"forty links", "c1", {"file", {}}},
                           {"forty-one links", "c0", {"c40", ReasonCode::SysLinkLoop}},
                       });
    const LinkResolver::End loop = LinkResolver::endOf(at("loop1"));
    ASSERT_TRUE(loop.refused.has_value());
    // The refusal carries ELOOP, the error the kernel gives for too many links.
    EXPECT_EQ(loop.refused->systemError, ELOOP);
}

// As the kernel's fs.protected_symlinks, whatever the machine's setting: in a sticky folder that
// anyone may write to, another user's link is followed only when that user owns the folder. It
// holds for root too.
TEST_F(LinkResolverTree, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    // The test needs a second user; without one, or when the process runs as that user, there is
    // nothing to show.
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == ::geteuid())
        GTEST_SKIP() << "no other user";
    const uid_t other = nobody->pw_uid;
    sharedFolder("shared", ::geteuid());
    sharedFolder("theirs", other);
    ASSERT_EQ(::mkdir(at("open").constData(), 0777), 0);
    ASSERT_EQ(::chmod(at("open").constData(), 0777), 0);
    // The first link doubles as a probe: when its owner cannot be changed, the process is not root
    // and the test is skipped.
    if (!othersLink("../file", "shared/to-file", other))
        GTEST_SKIP() << "links of another user can only be made by root";
    ASSERT_TRUE(othersLink("../free.png", "shared/to-free", other));
    ASSERT_TRUE(othersLink("../x", "shared/to-x", other));
    ASSERT_TRUE(othersLink("../file", "theirs/to-file", other));
    ASSERT_TRUE(othersLink("../file", "open/to-file", other));
    link("../file", "shared/mine");
    link("../free.png", "shared/mine-dangling");
    // The user's own link outside the shared folder is followed, and the refusal then comes at the
    // other user's link that it leads to.
    link("shared/to-file", "via-theirs");
    // Another user's link in the root, which is not sticky, is followed. It leads to shared/mine,
    // the user's own link, which leads to file.
    ASSERT_TRUE(othersLink("shared/mine", "by-other-outside", other));
    expectCases(root_,
                {
                    {"to a file of the user's", "shared/to-file", {"shared/to-file", ReasonCode::LinkNotFollowed}},
                    {"to a free name", "shared/to-free", {"shared/to-free", ReasonCode::LinkNotFollowed}},
                    {"as a folder on the way", "shared/to-x/pipe", {"shared/to-x", ReasonCode::LinkNotFollowed}},
                    {"reached through a link of the user's", "via-theirs", {"shared/to-file", ReasonCode::LinkNotFollowed}},
                    {"the folder's owner's", "theirs/to-file", {"file", {}}},
                    {"in a folder that is not sticky", "open/to-file", {"file", {}}},
                    {"the user's own", "shared/mine", {"file", {}}},
                    {"the user's own, dangling", "shared/mine-dangling", {"free.png", {}}},
                    {"another's outside a shared folder", "by-other-outside", {"file", {}}},
                });
}

// A relative path starts from the working folder, which the result names.
TEST_F(LinkResolverTree, ARelativePathStartsFromTheWorkingFolder)
{
    link("x/y", "ylink");
    const QString before = QDir::currentPath();
    // Working from sub, ../ylink is the root's ylink, which leads to x/y. '..' then gives x, so
    // the end is x/pipe, written as a full path.
    ASSERT_TRUE(QDir::setCurrent(QString::fromUtf8(at("sub"))));
    const LinkResolver::End end = LinkResolver::endOf("../ylink/../pipe");
    // The working folder belongs to the whole process, so it is put back right after the call,
    // before any check can end the test.
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_FALSE(end.refused.has_value());
    EXPECT_EQ(end.path.toStdString(), at("x/pipe").toStdString());
}

} // namespace
