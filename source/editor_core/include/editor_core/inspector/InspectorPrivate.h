#pragma once

#include <editor_core/tool_windows/ToolWindow.h>

#include <korvane/KorvaneVector.h>

#include <QObject>

#include <memory>
#include <vector>

class AsyncEngineFileLoader;
class EditorSettings;
class NodeViewFactory;
class PreviewManager;
class UserProjectSettings;

namespace as {
class AssetManager;
class Presenter;
} // namespace as

namespace cs {
class Manager;
}

namespace nodes {
class NodeIconProvider;
}

namespace sh {
class ShortcutManager;
}

namespace depr {

// The parameters windows the user adds beside the main one: each shows the fields of the
// selected node or asset, and can be locked to keep what it shows while the selection moves.
class InspectorPrivate : public QObject
{
    Q_OBJECT

public:
    // Only the asset manager is needed; the other services may be null.
    InspectorPrivate(cs::Manager *cs_manager, as::AssetManager *asset_manager, as::Presenter *asset_presenter,
                     EditorSettings *settings, sh::ShortcutManager *shortcuts, UserProjectSettings *user_settings,
                     AsyncEngineFileLoader *file_loader, NodeViewFactory *node_view_factory,
                     nodes::NodeIconProvider *node_icons, PreviewManager *preview_manager, QObject *parent = nullptr);
    ~InspectorPrivate() override;

    // A new parameters window, registered with the window manager and shown.
    QWidget *add();
    // Shows the last window that is hidden / hides the last one shown; nothing when none.
    void showLast();
    void hideLast();
    int count() const { return int(windows_.size()); }
    QWidget *window(int index) const;

    // Locks every window that follows the selection and gives them; unlockSelection lets them
    // follow it again.
    Korvane::Vector<QWidget *> lockSelection();
    void unlockSelection(const Korvane::Vector<QWidget *> &windows);

private:
    as::AssetManager *asset_manager_;
    std::vector<std::unique_ptr<KorvaneEditor::ToolWindow>> windows_;
    int last_number_ = 0;
};

} // namespace depr
