/*
 * Tests the disk path helpers. resolveDiskPath normalises a path and follows links along it,
 * including links to missing targets and links that loop. fileNameCaseSensitivity must agree with
 * the file system, and isSameOrInside compares whole path components. The fixture resolves its own
 * temporary folder first, since that folder may itself lie behind a link, and builds every
 * expected path from that resolved base.
 */
#include <build_tool_core/DiskPath.h>

#include "BuildModelTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using build::isSameOrInside;
using build::resolveDiskPath;

namespace {

class DiskPathTest : public ::testing::Test
{
protected:
    DiskPathTest()
    {
        EXPECT_TRUE(QDir().mkpath(path("real/data")));
        // Resolved paths are compared with the resolved form of the temporary folder itself.
        base_ = resolveDiskPath(dir_.path());
    }

    QString path(const QString &relative) const { return dir_.filePath(relative); }
    // Expected paths carry no trailing slash, matching the form resolveDiskPath returns.
    QString resolved(const QString &relative) const { return base_ + QLatin1Char('/') + relative; }
    void link(const QString &target, const QString &name) const
    {
        ASSERT_TRUE(QFile::link(target, path(name))) << qPrintable(name);
    }

    QTemporaryDir dir_;
    QString base_;
};

TEST_F(DiskPathTest, ResolveDiskPath_FollowsLinksAlongThePath)
{
    link(path("real"), "to_real");
    link(path("to_real/data"), "chain");
    // A relative link target is taken from the link's own folder, so "relative/x" leads to
    // real/data/x.
    link("real/data", "relative");
    EXPECT_EQ(resolveDiskPath(path("to_real/data/new/out/")), resolved("real/data/new/out"));
    EXPECT_EQ(resolveDiskPath(path("chain")), resolved("real/data"));
    EXPECT_EQ(resolveDiskPath(path("relative/x")), resolved("real/data/x"));
    // Dots, double slashes and a trailing slash are folded away, so real/./data/../data// becomes
    // real/data.
    EXPECT_EQ(resolveDiskPath(path("real/./data/../data//")), resolved("real/data"));
}

TEST_F(DiskPathTest, ResolveDiskPath_LinkWithMissingTargetLeadsToItsTarget)
{
    link(path("real/later"), "dangling");
    // The missing target is still followed, and the rest of the path is appended to it.
    EXPECT_EQ(resolveDiskPath(path("dangling/out")), resolved("real/later/out"));
}

TEST_F(DiskPathTest, ResolveDiskPath_LinkLoopEnds)
{
    link(path("loop_b"), "loop_a");
    link(path("loop_a"), "loop_b");
    // Only asks that resolution ends and gives some path; the exact result for a loop is left
    // open.
    EXPECT_FALSE(resolveDiskPath(path("loop_a/out")).isEmpty());
}

TEST_F(DiskPathTest, ResolveDiskPath_RelativePathStartsAtTheWorkingFolder)
{
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path("real")));
    // From real, data/../out gives real/out even though "out" does not exist. The root stays "/".
    EXPECT_EQ(resolveDiskPath("data/../out"), resolved("real/out"));
    EXPECT_EQ(resolveDiskPath("/"), "/");
    // The working folder is process-wide, so it is put back for later tests.
    ASSERT_TRUE(QDir::setCurrent(old));
}

TEST_F(DiskPathTest, FileNameCaseSensitivity_AsksTheDisk)
{
    // Whatever the temporary folder's file system does, the answer must match it.
    ASSERT_TRUE(QDir().mkpath(path("Probe")));
    // If the folder is found under another letter case, the file system ignores case.
    const bool same = QFileInfo::exists(path("pROBE"));
    EXPECT_EQ(build::fileNameCaseSensitivity(path("Probe/not/yet")), same ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

TEST(DiskPath, IsSameOrInside_ComparesWholeComponents)
{
    const struct
    {
        const char *inner;
        const char *outer;
        Qt::CaseSensitivity sensitivity;
        bool inside;
    } cases[] = {{"/p/data", "/p/data", Qt::CaseSensitive, true},
                 {"/p/data/x", "/p/data", Qt::CaseSensitive, true},
                 {"/p/data2", "/p/data", Qt::CaseSensitive, false},
                 {"/p", "/p/data", Qt::CaseSensitive, false},
                 {"/p/DATA/x", "/p/data", Qt::CaseSensitive, false},
                 {"/p/DATA/x", "/p/data", Qt::CaseInsensitive, true},
                 {"/p/x", "/", Qt::CaseSensitive, true},
                 {"C:/P/x", "c:/p/", Qt::CaseInsensitive, true},
                 {"", "/p", Qt::CaseSensitive, false},
                 {"/p", "", Qt::CaseSensitive, false}};
    // For example, /p/data2 is not inside /p/data although the text starts the same. An empty
    // inner or outer path is never inside. With case ignored, C:/P/x lies inside c:/p/ despite the
    // trailing slash.
    for (const auto &c : cases)
        EXPECT_EQ(isSameOrInside(c.inner, c.outer, c.sensitivity), c.inside) << c.inner << " in " << c.outer;
}

} // namespace
