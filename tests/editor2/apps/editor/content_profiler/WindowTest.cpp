#include <content_profiler/Window.h>

#include <content_profiler/surface/SurfaceProfiler.h>
#include <content_profiler/texture/Window.h>
#include <content_profiler/texture/data/TexturesList.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>

#include <editor_core/jobs/Queue.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <korvane/KorvaneWorld.h>

#include <testsupport/ProjectFixture.h>

#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The window as the presenter makes it, over the sample project, with the editor settings in a
// scratch folder.
class ContentProfilerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(project_.isValid());
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        thumbnails_.init(nullptr, tbb::Queue::instance(), project_.assetManager(), 64, "../.thumbnails/");
    }
    void TearDown() override
    {
        thumbnails_.shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    std::unique_ptr<prof::Window> makeWindow(EditorSettings &settings)
    {
        auto window = std::make_unique<prof::Window>(project_.assetManager(), &thumbnails_, nullptr);
        window->init(nullptr, settings);
        return window;
    }

    static testsupport::ProjectFixture::Options drawing()
    {
        testsupport::ProjectFixture::Options options;
        options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
        return options;
    }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase"), drawing()};
    QTemporaryDir dir_;
    Thumbnails thumbnails_;
};

} // namespace

TEST_F(ContentProfilerWindowTest, TwoTabsSurfacesFirst_MadeAtTheFirstShow)
{
    EditorSettings settings;
    const auto window = makeWindow(settings);
    EXPECT_EQ(window->objectName(), QStringLiteral("ContentProfiler"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Content Profiler"));
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_EQ(window->findChild<QTabWidget *>(), nullptr);
    window->show();
    auto *tabs = window->findChild<QTabWidget *>();
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Surfaces"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Textures"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(qobject_cast<prof::SurfaceProfiler *>(tabs->widget(0)));
    EXPECT_EQ(tabs->widget(1), window->texturesTab());
}

TEST_F(ContentProfilerWindowTest, TexturesSettings_RoundTripThroughSaveAndInit)
{
    {
        EditorSettings settings;
        settings.textureProfiler().displayCoreAssets.set(false);
        settings.textureProfiler().location.set(1);
        const auto window = makeWindow(settings);
        EXPECT_FALSE(window->texturesTab()->displayCoreAssets());
        EXPECT_EQ(window->texturesTab()->location(), 1);
        window->saveSettings(settings);
    }
    {
        EditorSettings settings;
        const auto window = makeWindow(settings);
        EXPECT_FALSE(window->texturesTab()->displayCoreAssets());
        EXPECT_EQ(window->texturesTab()->location(), 1);
        // A location the tab does not know is not taken.
        settings.textureProfiler().location.set(5);
        const auto other = makeWindow(settings);
        EXPECT_EQ(other->texturesTab()->location(), 0);
    }
}

TEST_F(ContentProfilerWindowTest, AssetNotifications_ReachTheTexturesTabAlsoWhileHidden)
{
    EditorSettings settings;
    const auto window = makeWindow(settings);
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    project_.iterate(1);
    tprof::Window *textures = window->texturesTab();
    textures->refresh();
    const int rows = textures->list().count();
    ASSERT_GT(rows, 1);
    const Korvane::KGUID guid = textures->list().at(0).guid;
    const QString path = textures->list().at(0).path;

    as::AssetManager *assets = project_.assetManager();
    emit assets->changed(guid);
    emit assets->moved(guid, QStringLiteral("elsewhere/") + path);
    EXPECT_EQ(textures->list().count(), rows);
    EXPECT_EQ(textures->list().at(0).path, path);

    ASSERT_FALSE(window->isVisible());
    emit assets->removed(assets->asset(guid), path);
    EXPECT_LT(textures->list().count(), rows);
    for (int i = 0; i < textures->list().count(); ++i)
        EXPECT_NE(textures->list().at(i).guid, guid);
}
