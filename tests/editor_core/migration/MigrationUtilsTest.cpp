/*
 * Exercises the process-wide migration settings. One settings object can be installed at a time,
 * values set through the setters read back through the getters, and shutdownSettings forgets both
 * the object and every value. The migration folder is derived from the mounted data folder, so
 * cleanMigrationDir is tried both before and after the file system is started.
 */
#include <editor_core/migration/MigrationUtils.h>

#include <korvane/KorvaneFileSystem.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace utils = migration::utils;

namespace {

// Stores nothing and answers every query with the caller's default, which is enough to occupy the
// settings slot.
class NullSettings final : public utils::SettingsInterface
{
public:
    void setBool(const char *, bool) override {}
    bool getBool(const char *, bool default_value) const override { return default_value; }
    void setString(const char *, const char *) override {}
    Korvane::String getString(const char *, const char *default_value) const override
    {
        return Korvane::String(default_value);
    }
};

Korvane::Vector<Korvane::String> list(std::initializer_list<const char *> texts)
{
    Korvane::Vector<Korvane::String> vector;
    for (const char *text : texts)
        vector.append(Korvane::String(text));
    return vector;
}

class MigrationUtilsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Settings and the file system are global, so each test leaves them shut down for the
        // next.
        utils::shutdownSettings();
        Korvane::FileSystem::shutdown();
    }
};

} // namespace

TEST_F(MigrationUtilsTest, InitSettings_OnceUntilShutdown)
{
    // A null object is refused and leaves the slot empty.
    EXPECT_FALSE(utils::initSettings(nullptr));
    auto settings = std::make_unique<NullSettings>();
    const utils::SettingsInterface *installed = settings.get();
    EXPECT_TRUE(utils::initSettings(std::move(settings)));
    EXPECT_EQ(utils::getSettings(), installed);
    // A second install is refused while one is in place, and the first stays; only after shutdown
    // does an install succeed again.
    EXPECT_FALSE(utils::initSettings(std::make_unique<NullSettings>()));
    EXPECT_EQ(utils::getSettings(), installed);

    utils::shutdownSettings();
    EXPECT_EQ(utils::getSettings(), nullptr);
    EXPECT_TRUE(utils::initSettings(std::make_unique<NullSettings>()));
}

TEST_F(MigrationUtilsTest, Shutdown_ForgetsEveryValue)
{
    utils::setCurrentVersion(Korvane::String("2.19.0.3"));
    utils::setAssetExtension(Korvane::String("meta"));
    utils::setVersionedFilesExtensions(list({"meta"}));
    // The duplicate is kept: the getter returns both entries in order.
    utils::setSupportedExtensions(list({"mat", "mat"}));
    utils::setIgnoredDirs(list({".runtimes/"}));
    EXPECT_STREQ(utils::getCurrentVersion().get(), "2.19.0.3");
    EXPECT_STREQ(utils::getAssetExtension().get(), "meta");
    EXPECT_EQ(utils::getVersionedFilesExtensions(), list({"meta"}));
    EXPECT_EQ(utils::getSupportedExtensions(), list({"mat", "mat"}));
    EXPECT_EQ(utils::getIgnoredDirs(), list({".runtimes/"}));

    utils::shutdownSettings();
    EXPECT_TRUE(utils::getCurrentVersion().empty());
    EXPECT_TRUE(utils::getAssetExtension().empty());
    EXPECT_TRUE(utils::getVersionedFilesExtensions().empty());
    EXPECT_TRUE(utils::getSupportedExtensions().empty());
    EXPECT_TRUE(utils::getIgnoredDirs().empty());
    // With no settings left, migration reports itself disabled.
    EXPECT_FALSE(utils::isEnabled());
}

TEST_F(MigrationUtilsTest, CleanMigrationDir_RemovesTheFolderOfTheDataFolder)
{
    EXPECT_TRUE(utils::getMigrationDir().empty());
    // Without a mounted data folder the migration folder is empty, and cleaning it still succeeds.
    EXPECT_TRUE(utils::cleanMigrationDir());

    QTemporaryDir project;
    const QString data = project.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/.editor2/migration/textures")));
    QFile left(data + QStringLiteral("/.editor2/migration/textures/a.png"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    ASSERT_TRUE(Korvane::FileSystem::init(data.toUtf8().constData()));

    EXPECT_EQ(QDir(QString::fromUtf8(utils::getMigrationDir().get())), QDir(data + QStringLiteral("/.editor2/migration")));
    // Removes .editor2/migration together with its nested content but keeps .editor2; a second
    // clean on the now-missing folder still succeeds.
    EXPECT_TRUE(utils::cleanMigrationDir());
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/.editor2/migration")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/.editor2")));
    EXPECT_TRUE(utils::cleanMigrationDir());
}
