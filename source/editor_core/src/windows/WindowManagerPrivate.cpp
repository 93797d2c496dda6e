/*
 * A widget whose closable, document-mode tab area fills it without margins. Its saveState and
 * restoreState pass straight to the manager's layout methods, so saving or restoring this widget
 * saves or restores the whole window layout.
 */
#include <editor_core/windows/WindowManagerPrivate.h>

#include <editor_core/windows/WindowManager.h>

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace wm {

WindowManagerPrivate::WindowManagerPrivate(KorvaneEditor::WindowManager &manager)
    : manager_(manager)
    , tab_area_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("WindowManagerPrivate"));
    tab_area_->setObjectName(QStringLiteral("WindowManagerArea"));
    tab_area_->tabBar()->setObjectName(QStringLiteral("WindowManagerAreaTabBar"));
    tab_area_->setTabsClosable(true);
    tab_area_->setDocumentMode(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tab_area_);
}

QVariant WindowManagerPrivate::saveState() const
{
    return manager_.saveLayout();
}

void WindowManagerPrivate::restoreState(const QVariant &state)
{
    manager_.restoreLayout(state);
}

} // namespace wm
