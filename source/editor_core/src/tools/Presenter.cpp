/*
 * Presenter for the editor tools. The constructor takes many editor services but ignores them all;
 * it only creates the ToolBarManager, which makes itself the tool bar singleton. init may succeed
 * once until shutdown, which resets the mode and clears the flag so init can run again. setMode
 * emits modeChanged only when the mode actually changes.
 */
#include <editor_core/tools/Presenter.h>

#include <editor_core/tools/ToolBarManager.h>

#include <korvane/Assert.h>

namespace tools {

Presenter::Presenter(EditorSettings *, UserProjectSettings *, EditorLogic *, Thumbnails *, as::Presenter *,
                     as::AssetManager *, NodeReferenceControls *, manipulators::EditorManipulators *,
                     ViewportManager *, cs::Manager *, View *, WorldControls *, sh::ShortcutManager *,
                     AsyncEngineFileLoader *, core::FileCacher *, nodes::NodeIconProvider *, PreviewManager *,
                     NodeControls *, QObject *parent)
    : QObject(parent)
    , tool_bar_manager_(new ToolBarManager(this))
{
    setObjectName(QStringLiteral("tools_presenter"));
}

Presenter::~Presenter() = default;

bool Presenter::init()
{
    // A second init without a shutdown in between fails and returns false.
    SOFT_ASSERT_RETURN(!initialized_, false);
    initialized_ = true;
    return true;
}

void Presenter::postInit()
{
    SOFT_ASSERT(initialized_);
}

void Presenter::shutdown()
{
    resetMode();
    initialized_ = false;
}

void Presenter::setMode(int mode)
{
    // Setting the same mode again emits nothing.
    if (mode_ == mode)
        return;
    mode_ = mode;
    emit modeChanged(mode);
}

} // namespace tools
