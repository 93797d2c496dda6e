/*
 * Checks volumeInfo against a real temporary folder, then against the test override that replaces
 * its answer. The helpers build a VolumeInfo field by field and compare every field, so an
 * override's answer can be checked exactly. Overrides nest, and each one holds only while its
 * scope lasts.
 */
#include <editor_core/fs/VolumeInfo.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Sets each field directly so tests can describe volumes no real disk would report, such as an
// invalid one with -1 bytes.
core::VolumeInfo volume(bool valid, bool ready, bool read_only, const char *root, qint64 bytes)
{
    core::VolumeInfo info;
    info.valid = valid;
    info.ready = ready;
    info.read_only = read_only;
    info.root_path = QString::fromUtf8(root);
    info.bytes_available = bytes;
    return info;
}

// One EXPECT per field, so a mismatch names the field that differs.
void expectSame(const core::VolumeInfo &a, const core::VolumeInfo &b)
{
    EXPECT_EQ(a.valid, b.valid);
    EXPECT_EQ(a.ready, b.ready);
    EXPECT_EQ(a.read_only, b.read_only);
    EXPECT_EQ(a.root_path, b.root_path);
    EXPECT_EQ(a.bytes_available, b.bytes_available);
}

TEST(VolumeInfoTest, RealVolume_OfTheNearestExistingFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const core::VolumeInfo real = core::volumeInfo(folder.path());
    EXPECT_TRUE(real.valid);
    EXPECT_TRUE(real.ready);
    EXPECT_FALSE(real.read_only);
    EXPECT_FALSE(real.root_path.isEmpty());
    EXPECT_GT(real.bytes_available, 0);

    // A path that does not exist yet still resolves, through the nearest existing folder, to the
    // same volume root.
    EXPECT_EQ(core::volumeInfo(folder.path() + "/not/yet/there.bin").root_path, real.root_path);
    EXPECT_FALSE(core::volumeInfo(QString()).valid);
}

TEST(VolumeInfoTest, Override_AnsweredForEveryPathAndThreadUntilItsScopeEnds)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Recorded before any override so the real answer can be compared after both scopes end.
    const QString root = core::volumeInfo(folder.path()).root_path;
    {
        const core::VolumeInfo full = volume(true, true, false, "/mnt/full", 4096);
        core::testing::VolumeOverride outer(full);
        expectSame(core::volumeInfo(folder.path()), full);
        {
            const core::VolumeInfo gone = volume(false, false, true, "", -1);
            core::testing::VolumeOverride inner(gone);
            expectSame(core::volumeInfo("/anything"), gone);
            core::VolumeInfo seen;
            // The worker thread sees the inner override too. join() finishes the write to seen
            // before it is compared.
            std::thread([&seen] { seen = core::volumeInfo("/from/a/worker"); }).join();
            expectSame(seen, gone);
        }
        expectSame(core::volumeInfo(folder.path()), full);
    }
    EXPECT_TRUE(core::volumeInfo(folder.path()).valid);
    EXPECT_EQ(core::volumeInfo(folder.path()).root_path, root);
}

} // namespace
