#include <content_profiler/Window.h>

#include <content_profiler/surface/SortModel.h>
#include <content_profiler/surface/SurfaceProfiler.h>
#include <content_profiler/texture/Window.h>
#include <content_profiler/texture/data/TexturesList.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>

#include <editor_core/jobs/Queue.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/widgets/ComboBox.h>

#include <korvane/KorvaneWorld.h>

#include <testsupport/ProjectFixture.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// The labels, lists and buttons of the window's toolbars narrower than they ask to be, named with
// their text, their width and the width they ask for. The rows and rectangles inside the
// tables, trees and treemaps are not toolbars.
std::string cutToolbarWidgets(const QWidget &window)
{
    QStringList cut;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible() || !(qobject_cast<QLabel *>(widget) || qobject_cast<QComboBox *>(widget)
                                      || qobject_cast<QAbstractButton *>(widget)))
            continue;
        bool in_view = false;
        for (QWidget *parent = widget->parentWidget(); parent && !in_view; parent = parent->parentWidget())
            in_view = qobject_cast<QAbstractScrollArea *>(parent) || qobject_cast<QTabBar *>(parent);
        // A widget of a fixed width narrower than its hint is drawn for that width.
        if (in_view || widget->width() >= std::min(widget->sizeHint().width(), widget->maximumWidth()))
            continue;
        const QString text = qobject_cast<QComboBox *>(widget) ? static_cast<QComboBox *>(widget)->currentText()
                             : qobject_cast<QLabel *>(widget)  ? static_cast<QLabel *>(widget)->text()
                                                                : static_cast<QAbstractButton *>(widget)->text();
        cut.append(QStringLiteral("\"%1\" %2 < %3").arg(text).arg(widget->width()).arg(widget->sizeHint().width()));
    }
    return cut.join(QStringLiteral("; ")).toStdString();
}

// A changed text asks its layout for room, which asks its parent's in turn, one posted event
// per level.
void settleLayouts()
{
    for (int level = 0; level < 10; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

} // namespace

// The window opens at two thirds of the screen (1066 × 666 on a 1600 × 1000 screen) on the first
// start, and at the size it was left at on later ones. Under the editor's style sheet every
// toolbar of both tabs gets at least the room it asks for, before and after a refresh of the
// open world, whose counts widen the surfaces tab's statistics bar.
TEST_F(ContentProfilerWindowTest, Toolbars_AtLeastTheirSizeHintAtTheOpeningSize)
{
    QFile sheet(QStringLiteral(":/qdarkstyle/style.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString style = QString::fromUtf8(sheet.readAll());
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    project_.iterate(1);
    EditorSettings settings;
    QByteArray left_at;
    for (const bool restored : {false, true}) {
        SCOPED_TRACE(restored ? "second start" : "first start");
        const auto window = makeWindow(settings);
        window->setStyleSheet(style);
        if (restored)
            ASSERT_TRUE(window->restoreGeometry(left_at));
        else
            window->resize(1066, 666);
        window->show();
        settleLayouts();
        EXPECT_GE(window->width(), 1066);
        EXPECT_EQ(cutToolbarWidgets(*window), "");

        auto *tabs = window->findChild<QTabWidget *>();
        ASSERT_TRUE(tabs);
        auto *surfaces = qobject_cast<prof::SurfaceProfiler *>(tabs->widget(0));
        ASSERT_TRUE(surfaces);
        // The counts of the whole world, a few digits each.
        for (ComboBox *box : surfaces->findChildren<ComboBox *>())
            if (box->itemText(1) == QLatin1String("From World"))
                box->setCurrentIndex(1);
        ASSERT_GT(surfaces->sortModel()->rowCount(), 0);
        settleLayouts();
        EXPECT_EQ(cutToolbarWidgets(*window), "") << "after a refresh";

        tabs->setCurrentIndex(1);
        window->texturesTab()->refresh();
        settleLayouts();
        EXPECT_EQ(cutToolbarWidgets(*window), "") << "textures tab";
        left_at = window->saveGeometry();
    }
}
