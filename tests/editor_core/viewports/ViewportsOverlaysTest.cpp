/*
 * Checks ViewportsOverlays, which keeps a list of viewports and places overlay widgets in their
 * corners. The fixture builds two shown 640x400 scenes owned through unique_ptr, so a test can
 * destroy one with reset and see the overlays forget it. Overlays are either fixed-size QLabels
 * from overlay() or the real render debug widgets, and their geometry is read after show().
 */
#include <editor_core/viewports/ViewportsOverlays.h>

#include <editor_core/viewports/LightMeter.h>
#include <editor_core/viewports/LightMeterMaxIntensityWidget.h>
#include <editor_core/viewports/RenderDebugMode.h>
#include <editor_core/viewports/TextureScreenDensityWidget.h>
#include <editor_core/viewports/ViewportWindowScene.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ViewportsOverlaysTest : public ::testing::Test
{
protected:
    ViewportsOverlaysTest()
    {
        for (auto &scene : scenes_) {
            scene->resize(640, 400);
            scene->show();
        }
    }

    // The fixed size keeps the corner arithmetic below exact; with a null parent the test leaves
    // parenting to overlayOnViewport.
    static QLabel *overlay(QWidget *parent, const QSize &size)
    {
        auto *label = new QLabel(parent);
        label->setFixedSize(size);
        return label;
    }

    ViewportsOverlays overlays_;
    // Declared after overlays_, so the scenes are destroyed before the overlays object.
    std::unique_ptr<ViewportWindowScene> scenes_[2] = {
        std::make_unique<ViewportWindowScene>(QStringLiteral("viewport_1")),
        std::make_unique<ViewportWindowScene>(QStringLiteral("viewport_2")),
    };
};

} // namespace

TEST_F(ViewportsOverlaysTest, AddViewport_AnnouncedOnceAndListedInOrder)
{
    QSignalSpy added(&overlays_, &ViewportsOverlays::viewportAdded);
    overlays_.addViewport(scenes_[0].get());
    overlays_.addViewport(scenes_[1].get());
    // Adding the first scene again neither emits nor lists it twice.
    overlays_.addViewport(scenes_[0].get());
    EXPECT_EQ(added.count(), 2);
    const Korvane::Vector<ViewportWindowScene *> viewports = overlays_.getViewports();
    ASSERT_EQ(viewports.size(), 2u);
    EXPECT_EQ(viewports[0], scenes_[0].get());
    EXPECT_EQ(viewports[1], scenes_[1].get());
}

TEST_F(ViewportsOverlaysTest, RemoveViewport_RemovedOrDestroyedViewportIsGone)
{
    overlays_.addViewport(scenes_[0].get());
    overlays_.addViewport(scenes_[1].get());
    overlays_.removeViewport(scenes_[0].get());
    ASSERT_EQ(overlays_.getViewports().size(), 1u);
    // Destroying a scene, without removeViewport, must also drop it from the list.
    scenes_[1].reset();
    EXPECT_TRUE(overlays_.getViewports().empty());
}

TEST_F(ViewportsOverlaysTest, OverlayOnViewport_PlacesInItsCornerAndStacks)
{
    ViewportWindowScene *scene = scenes_[0].get();
    overlays_.addViewport(scene);
    QLabel *legend = overlay(nullptr, QSize(120, 50));
    // The popups already have the scene as parent, unlike the legend.
    QLabel *popup = overlay(scene, QSize(295, 83));
    QLabel *second_popup = overlay(scene, QSize(295, 83));
    overlays_.overlayOnViewport(scene, legend, ViewportsOverlays::TopRight);
    overlays_.overlayOnViewport(scene, popup, ViewportsOverlays::BottomRight);
    overlays_.overlayOnViewport(scene, second_popup, ViewportsOverlays::BottomRight);
    for (QLabel *label : {legend, popup, second_popup})
        label->show();

    EXPECT_EQ(legend->parentWidget(), scene);
    const QRect area = scene->rect();
    EXPECT_EQ(legend->geometry().right(), area.right() - 10);
    // Right margin of 10 pixels; the top corner starts 6 pixels under the status line, and QRect's
    // bottom() is inclusive, hence the + 1.
    EXPECT_EQ(legend->geometry().top(), scene->statusLineRect().bottom() + 1 + 6);
    EXPECT_EQ(popup->geometry().bottom(), area.bottom() - 10);
    // The second BottomRight overlay stacks above the first.
    EXPECT_LT(second_popup->geometry().bottom(), popup->geometry().top());

    // They follow the viewport's size, and close ranks when one goes.
    scene->resize(800, 500);
    EXPECT_EQ(popup->geometry().bottom(), scene->rect().bottom() - 10);
    delete popup;
    // Deleting the lower popup moves the second one down into the corner.
    EXPECT_EQ(second_popup->geometry().bottom(), scene->rect().bottom() - 10);
}

TEST_F(ViewportsOverlaysTest, FindWidget_ByClassOnItsViewportOnly)
{
    overlays_.addViewport(scenes_[0].get());
    overlays_.addViewport(scenes_[1].get());
    // Parented to the first scene and placed only there.
    auto *legend = new TextureScreenDensityWidget(36, scenes_[0].get());
    overlays_.overlayOnViewport(scenes_[0].get(), legend, ViewportsOverlays::TopRight);

    EXPECT_EQ(overlays_.findWidget<TextureScreenDensityWidget>(scenes_[0].get()), legend);
    // hasWidget matches by class, so the QWidget base finds the legend while QLabel finds nothing.
    EXPECT_TRUE(overlays_.hasWidget<QWidget>(scenes_[0].get()));
    EXPECT_FALSE(overlays_.hasWidget<QLabel>(scenes_[0].get()));
    EXPECT_FALSE(overlays_.hasWidget<TextureScreenDensityWidget>(scenes_[1].get()));

    legend->deleteLater();
    // deleteLater only queues the deletion; sending the DeferredDelete events deletes the legend
    // now, and the overlays must forget it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(overlays_.hasWidget<TextureScreenDensityWidget>(scenes_[0].get()));
}

TEST_F(ViewportsOverlaysTest, OverlayOnViewports_FactoryPerViewportNullSkipped)
{
    overlays_.addViewport(scenes_[0].get());
    overlays_.addViewport(scenes_[1].get());
    QList<QWidget *> parents;
    overlays_.overlayOnViewports(
        [&parents, this](QWidget *viewport) -> QWidget * {
            parents.append(viewport);
            return viewport == scenes_[1].get() ? nullptr : overlay(viewport, QSize(50, 20));
        },
        ViewportsOverlays::BottomRight);
    EXPECT_EQ(parents, (QList<QWidget *>{scenes_[0].get(), scenes_[1].get()}));
    EXPECT_TRUE(overlays_.hasWidget<QLabel>(scenes_[0].get()));
    EXPECT_FALSE(overlays_.hasWidget<QLabel>(scenes_[1].get()));
}

// The render debug overlays lie under the viewport's status line, which names the mode, at the
// sizes a viewport has in the default layout and narrower: the status line stays readable
// whatever its text.
TEST_F(ViewportsOverlaysTest, RenderDebugOverlays_ClearOfTheStatusLine)
{
    ViewportWindowScene *scene = scenes_[0].get();
    overlays_.addViewport(scene);
    LightMeter meter;
    const struct
    {
        int mode;
        std::function<QWidget *()> make;
    } overlays[] = {
        {RENDER_DEBUG_LIGHT_METER, [&] { return new LightMeterMaxIntensityWidget(nullptr, &meter, scene); }},
        {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY,
         [&] { return new TextureScreenDensityWidget(RENDER_DEBUG_TEXTURE_SCREEN_DENSITY, scene); }},
        {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS,
         [&] { return new TextureScreenDensityWidget(RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS, scene); }},
    };
    // Sizes from narrow to wide; each mode's widget is placed alone and deleted by its unique_ptr
    // before the next one is made.
    for (const QSize size : {QSize(424, 410), QSize(510, 440), QSize(300, 260), QSize(1200, 700)}) {
        scene->resize(size);
        for (const auto &overlay : overlays) {
            scene->setRenderDebugMode(overlay.mode);
            std::unique_ptr<QWidget> widget(overlay.make());
            overlays_.overlayOnViewport(scene, widget.get(), ViewportsOverlays::TopRight);
            widget->show();
            const QRect status = scene->statusLineRect();
            EXPECT_GT(status.width(), 0);
            // The message names the mode and size of a failing case.
            EXPECT_FALSE(widget->geometry().intersects(status))
                << overlay.mode << " at " << size.width() << "x" << size.height();
            EXPECT_TRUE(scene->rect().contains(widget->geometry().topLeft()));
        }
    }
}
