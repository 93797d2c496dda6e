/*
 * Keeps a list of parameter windows, each a tool window docked on the right that wraps a
 * FieldsView over the asset manager. Windows are only added here, never removed, and a counter
 * that only grows numbers them. showLast and hideLast walk the list from its end and act on the
 * newest window in the needed state. lockSelection returns exactly the views it locked, and
 * unlockSelection releases only views in that set, so views locked beforehand stay locked.
 */
#include <editor_core/inspector/InspectorPrivate.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/properties/FieldsView.h>
#include <editor_core/windows/View.h>

#include <korvane/Assert.h>

#include <algorithm>

namespace depr {

InspectorPrivate::InspectorPrivate(cs::Manager * /*cs_manager*/, as::AssetManager *asset_manager,
                                   as::Presenter * /*asset_presenter*/, EditorSettings * /*settings*/,
                                   sh::ShortcutManager * /*shortcuts*/, UserProjectSettings * /*user_settings*/,
                                   AsyncEngineFileLoader * /*file_loader*/, NodeViewFactory * /*node_view_factory*/,
                                   nodes::NodeIconProvider * /*node_icons*/, PreviewManager * /*preview_manager*/,
                                   QObject *parent)
    : QObject(parent)
    , asset_manager_(asset_manager)
{
    // Only the asset manager is kept, and add() dereferences it for every new view.
    KORVANE_ASSERT(asset_manager_);
}

InspectorPrivate::~InspectorPrivate() = default;

QWidget *InspectorPrivate::add()
{
    auto *view = new prop::FieldsView(*asset_manager_, depr::gui.main_window);
    // The counter is bumped before use and windows are never removed here, so each object name and
    // title differs from every earlier one.
    ++last_number_;
    view->setObjectName(QStringLiteral("parameters_%1").arg(last_number_));
    view->setWindowTitle(tr("Parameters %1").arg(last_number_));
    auto window = std::make_unique<KorvaneEditor::ToolWindow>();
    window->add(view, KorvaneEditor::WindowManager::RightDockArea);
    window->show();
    // The list owns each tool window and keeps creation order, which window() indexes and the
    // reverse walks rely on.
    windows_.push_back(std::move(window));
    return view;
}

void InspectorPrivate::showLast()
{
    // Newest first: reshows the most recently added hidden window; does nothing if the list is
    // empty or all windows are visible.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (!(*it)->isVisible()) {
            (*it)->show();
            return;
        }
    }
}

void InspectorPrivate::hideLast()
{
    // Newest first: hides the most recently added visible window; does nothing if none is visible.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if ((*it)->isVisible()) {
            (*it)->hide();
            return;
        }
    }
}

QWidget *InspectorPrivate::window(int index) const
{
    // An out-of-range index returns nullptr instead of reading past the vector.
    SOFT_ASSERT_RETURN(index >= 0 && index < count(), nullptr);
    return windows_[size_t(index)]->widget();
}

Korvane::Vector<QWidget *> InspectorPrivate::lockSelection()
{
    Korvane::Vector<QWidget *> locked;
    for (const auto &window : windows_) {
        // Assumes each window holds a FieldsView, as add() makes them; a null widget is skipped.
        auto *view = static_cast<prop::FieldsView *>(window->widget());
        // Views that were already locked are left out of the result, so a later unlockSelection()
        // leaves them locked.
        if (view && !view->isLocked()) {
            view->setLocked(true);
            locked.append(view);
        }
    }
    return locked;
}

void InspectorPrivate::unlockSelection(const Korvane::Vector<QWidget *> &windows)
{
    for (const auto &window : windows_) {
        auto *view = static_cast<prop::FieldsView *>(window->widget());
        // A view is unlocked only if it is both in this list and in the given set; pointers not
        // found here are ignored.
        if (view && std::find(windows.begin(), windows.end(), view) != windows.end())
            view->setLocked(false);
    }
}

} // namespace depr
