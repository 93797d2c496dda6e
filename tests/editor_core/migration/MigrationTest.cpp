#include <editor_core/migration/Migration.h>

#include <editor_core/migration/MigrationUtils.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/Paths.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using migration::Migration;

namespace {

class MigrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(dataPath() + QStringLiteral("core")));
        migration::utils::setCurrentVersion(Korvane::String("2.19.0.3"));
    }

    void TearDown() override
    {
        migration::testing::setScriptsDir(QString());
        migration::utils::shutdownSettings();
        Korvane::FileSystem::shutdown();
    }

    QString dataPath() const { return project_.path() + QStringLiteral("/data/"); }

    // The sample's core script meta, written for `version`.
    void writeCoreMeta(const char *version)
    {
        QFile sample(testsupport::examplePath(QStringLiteral("Showcase/data/core/korvane.ypk.meta")));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        QByteArray meta = sample.readAll();
        meta.replace("version=\"2.19.0.3\"", QByteArray("version=\"") + version + '"');
        QFile target(dataPath() + QStringLiteral("core/korvane.ypk.meta"));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        // A short write would leave a truncated meta, so the full byte count must be written.
        ASSERT_EQ(target.write(meta), meta.size());
    }

    void startFileSystem() { ASSERT_TRUE(Korvane::FileSystem::init(dataPath().toUtf8().constData())); }

    QTemporaryDir project_;
};

} // namespace

TEST_F(MigrationTest, HasMigrateScripts_EmbeddedScriptsByDefault)
{
    // An empty folder setting falls back to the embedded scripts, which count as present.
    migration::testing::setScriptsDir(QString());
    EXPECT_TRUE(Migration::hasMigrateScripts());
}

TEST_F(MigrationTest, HasMigrateScripts_WhenTheFolderHoldsAFile)
{
    QTemporaryDir scripts;
    migration::testing::setScriptsDir(scripts.path());
    // A folder only counts once it holds a file: an empty folder, one holding just a subfolder, or
    // a missing path all give false.
    EXPECT_FALSE(Migration::hasMigrateScripts());
    ASSERT_TRUE(QDir(scripts.path()).mkdir(QStringLiteral("sub")));
    EXPECT_FALSE(Migration::hasMigrateScripts());
    QFile script(scripts.filePath(QStringLiteral("to_2.19.0.3.migration")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.close();
    EXPECT_TRUE(Migration::hasMigrateScripts());

    migration::testing::setScriptsDir(scripts.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(Migration::hasMigrateScripts());
}

TEST_F(MigrationTest, CheckCoreAssets_ComparesTheCoreMetaVersion)
{
    struct Case
    {
        const char *version;
        bool current;
    };
    startFileSystem();
    // Only an exact match with the current version is current; an older and a newer core version
    // both give false, yet the found version is still reported.
    for (const Case &c : {Case{"2.19.0.3", true}, Case{"2.17.0.0", false}, Case{"2.20.0.0", false}}) {
        writeCoreMeta(c.version);
        // Starting from "stale" proves the call overwrites its output rather than leaving it
        // untouched.
        Korvane::String found("stale");
        EXPECT_EQ(Migration::checkCoreAssets(found), c.current) << c.version;
        EXPECT_STREQ(found.get(), c.version);
    }
}

TEST_F(MigrationTest, CheckCoreAssets_MissingMeta_FalseWithoutVersion)
{
    startFileSystem();
    Korvane::testing::LogCapture capture;
    Korvane::String found("stale");
    // No meta was written, so the call fails, empties the version and logs the bad meta.
    EXPECT_FALSE(Migration::checkCoreAssets(found));
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(capture.contains("invalid meta file"));
}

TEST_F(MigrationTest, CheckCoreAssets_CoreInALaterMount_Found)
{
    QTemporaryDir sdk;
    ASSERT_TRUE(QDir().mkpath(sdk.filePath(QStringLiteral("core"))));
    ASSERT_TRUE(QFile::copy(testsupport::examplePath(QStringLiteral("Showcase/data/core/korvane.ypk.meta")),
                            sdk.filePath(QStringLiteral("core/korvane.ypk.meta"))));
    startFileSystem();
    // The project's own core folder is empty; the meta exists only in this read-only mount added
    // after the data folder, and must still be found.
    ASSERT_TRUE(Korvane::FileSystem::addMount(sdk.path().toUtf8().constData(), Korvane::FileSystemMount::ReadOnly));
    Korvane::String found;
    EXPECT_TRUE(Migration::checkCoreAssets(found));
    EXPECT_STREQ(found.get(), "2.19.0.3");
}
