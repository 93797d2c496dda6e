#include <content_profiler/Window.h>

#include <editor_core/settings/EditorSettings.h>
#include <editor_core/widgets/PlaceholderText.h>

#include <korvane/Assert.h>

#include <QTabWidget>
#include <QVBoxLayout>

namespace prof {

namespace {

QWidget *placeholderTab(const QString &title, QTabWidget *tabs)
{
    auto *tab = new QWidget(tabs);
    widgets::setPlaceholderContent(tab, title);
    tabs->addTab(tab, title);
    return tab;
}

} // namespace

Window::Window(as::AssetManager *, Thumbnails *, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("content_profiler"));
    setWindowTitle(tr("Content Profiler"));
    auto *tabs = new QTabWidget(this);
    placeholderTab(tr("Surfaces"), tabs);
    textures_tab_ = placeholderTab(tr("Textures"), tabs);
    textures_tab_->setObjectName(QStringLiteral("textures_tab"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    resize(720, 480);
}

void Window::init(QObject *presenter, EditorSettings &settings)
{
    KORVANE_ASSERT(presenter);
    const QByteArray geometry = settings.textureProfiler().geometry.getBytes();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void Window::saveSettings(EditorSettings &settings) const
{
    settings.textureProfiler().geometry.set(saveGeometry());
}

} // namespace prof
