#include <editor_core/engine/SystemProxyQt.h>

#include <editor_core/engine/EngineViewportWindow.h>
#include <editor_core/render/ImageFromRender.h>

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneWindowManager.h>

SystemProxyQt::SystemProxyQt(QObject *parent)
    : QObject(parent)
{
}

SystemProxyQt::~SystemProxyQt() = default;

void SystemProxyQt::engineInitialized()
{
    engine_initialized_ = true;
}

void SystemProxyQt::focusGained()
{
    if (!track_focus)
        return;
    ++focus_gained_count_;
    Korvane::CustomSystemProxy::focusGained();
}

void SystemProxyQt::focusLost()
{
    if (!track_focus)
        return;
    ++focus_lost_count_;
    Korvane::CustomSystemProxy::focusLost();
}

void SystemProxyQt::toggleEngineViewportWindow()
{
    setEngineViewportWindowShown(!engine_viewport_window_shown_);
}

void SystemProxyQt::setEngineViewportWindowShown(bool shown)
{
    engine_viewport_window_shown_ = shown;
    if (shown && !engine_viewport_window_) {
        engine_viewport_window_ = std::make_unique<EngineViewportWindow>();
        connect(engine_viewport_window_.get(), &EngineViewportWindow::renderSizeChanged, this, [](const QSize &size) {
            if (const Korvane::Ptr<Korvane::EngineWindow> window = Korvane::WindowManager::getMainWindow())
                window->setRenderSize({size.width(), size.height()});
        });
        connect(engine_viewport_window_.get(), &EngineViewportWindow::closed, this,
                [this] { setEngineViewportWindowShown(false); });
    }
    // The engine renders its main window only while it is shown; the window's first resize tells
    // the size.
    if (const Korvane::Ptr<Korvane::EngineWindow> window = Korvane::WindowManager::getMainWindow()) {
        if (shown)
            window->show();
        else
            window->hide();
    }
    if (shown) {
        engine_viewport_window_->show();
        engine_viewport_window_->raise();
        engine_viewport_window_->activateWindow();
    } else if (engine_viewport_window_) {
        engine_viewport_window_->hide();
        // The engine renders anew when the window is shown again; until then it shows its note
        // rather than a picture of how things were.
        engine_viewport_window_->setPicture(QImage());
    }
    emit engineViewportWindowToggled(shown);
}

void SystemProxyQt::presentMainWindow(Korvane::Ptr<Korvane::Image> picture)
{
    if (!engine_viewport_window_ || !engine_viewport_window_->isVisible())
        return;
    // Nothing to show (no world is open): the window shows its note.
    if (!picture) {
        engine_viewport_window_->setPicture(QImage());
        return;
    }
    if (!picture->convertToFormat(Korvane::Image::FORMAT_RGBA8))
        return;
    convertImageFromRender(picture);
    const QImage view(picture->getPixels(), picture->getWidth(), picture->getHeight(), picture->getWidth() * 4,
                      QImage::Format_RGBX8888);
    // The view borrows the engine image's pixels, which go with it; the window is opaque.
    engine_viewport_window_->setPicture(view.copy());
}
