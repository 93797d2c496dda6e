/*
 * Runs the editor's engine loop from a timer and decides whether it may run while the application
 * is not active. Each timer tick reads the shared loop state, updates the per-frame editor
 * services, then iterates the engine. main_loop_in_process_ counts the iteration in progress, so
 * is_engine_loop_stopped can tell a stopped loop from one that is mid-frame. While the application
 * is inactive, the loop keeps going only on a background-update request; the event filter claims
 * or drops that request as the cursor or a drag enters and leaves the editor's windows, and
 * activation drops it and restarts the timer. The event filter also fills shortcut placeholders
 * into tooltips.
 */
#include <presenter/Presenter.h>

#include <presenter/ApplicationState.h>

#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/cursor/UnderCursorCache.h>
#include <editor_core/engine/LoopState.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/frames/FrameThreadManager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/material_graph/MatGraphManager.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/shortcuts/ShortcutManager.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/timers/Timer.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneBakeLighting.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneProfiler.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace KorvaneEditor {

namespace {

// A named scope of the engine profiler, open while the object lives; nothing when the profiler
// is off.
class ProfilerScope
{
public:
    // Takes an id only while the profiler is initialized; -1 marks a scope that was never opened,
    // so the destructor ends nothing.
    explicit ProfilerScope(const char *name)
        : id_(Korvane::Profiler::isInitialized() ? Korvane::Profiler::beginMicro(name, false) : -1)
    {
    }
    ~ProfilerScope()
    {
        // Initialization is checked again so that no end call reaches a profiler that stopped
        // while the scope was open.
        if (id_ != -1 && Korvane::Profiler::isInitialized())
            Korvane::Profiler::endMicro(id_);
    }
    // Copying is deleted because two objects holding one id would end it twice.
    ProfilerScope(const ProfilerScope &) = delete;
    ProfilerScope &operator=(const ProfilerScope &) = delete;

private:
    int id_;
};

// topLevelAt gives null when the cursor is over none of this application's top-level widgets,
// which counts as no window.
bool isWindowUnderCursor()
{
    QWidget *widget = QApplication::topLevelAt(QCursor::pos());
    return widget && widget->isWindow();
}

// An action's own tooltip wins, then the first non-empty tooltip among the widgets it is attached
// to. A widget gives its own tooltip, and any other object gives an empty string, which later
// yields zero replacements.
QString toolTipOf(QObject *watched)
{
    if (auto *action = qobject_cast<QAction *>(watched)) {
        if (!action->toolTip().isEmpty())
            return action->toolTip();
        for (QWidget *widget : action->associatedWidgets()) {
            if (!widget->toolTip().isEmpty())
                return widget->toolTip();
        }
        return QString();
    }
    if (auto *widget = qobject_cast<QWidget *>(watched))
        return widget->toolTip();
    return QString();
}

} // namespace

void Presenter::engine_loop_iteration_from_timer()
{
    ProfilerScope scope("KorvaneEditor::Presenter::engine_loop_iteration_from_timer");
    // Read once, so the stop test and the background test below see the same value.
    const int state = engine::LoopState::getState();
    if (state == engine::LoopState::Stopped)
        return;
    // The counter must be zero on entry: a tick arriving inside a running iteration breaks this
    // rule.
    KORVANE_ASSERT(main_loop_in_process_ == 0);
    ++main_loop_in_process_;
    // Inactive application: it goes on only for a background-update state, a running light bake or
    // a non-zero engine background-update setting.
    if (currentApplicationState() != Qt::ApplicationActive) {
        const Korvane::Engine *engine = Korvane::Engine::get();
        if (state == engine::LoopState::UpdateInBackground || Korvane::BakeLighting::isBaking() ||
            (engine && engine->getBackgroundUpdate() != 0)) {
            // Reporting focus as gained keeps the engine updating as if the editor were in front.
            system_proxy_->focusGained();
        } else {
            // Otherwise focus is lost and the timer stops. The counter is restored before
            // returning, or is_engine_loop_stopped would never report a stop again.
            system_proxy_->focusLost();
            main_loop_timer_->cancel();
            --main_loop_in_process_;
            return;
        }
    }
    // Editor services update first and the engine iterates after them, within the same counted
    // iteration.
    update_components();
    main_loop();
    --main_loop_in_process_;
}

void Presenter::update_components()
{
    ProfilerScope scope("Presenter::update_components");
    under_cursor_cache_->update();
    if (console_widget_)
        console_widget_->update();
    depr::g.frame_thread_manager->update();
    depr::g.shortcut_manager->update();
    depr::g.thumbnails->update();
    MaterialGraph::MatGraphManager::get()->update();
}

void Presenter::main_loop()
{
    ProfilerScope scope("Presenter::main_loop");
    // auto_quit is forced back to 0 on every frame with a warning, so the engine never ends itself
    // and shutdown stays with Presenter::shutdown.
    if (Korvane::Console::getInt("auto_quit") != 0) {
        qWarning("%s", qUtf8Printable(tr("Please, don't modify \"auto_quit\" variable. Editor is responsible for "
                                         "shutting down the Engine.")));
        Korvane::Console::setInt("auto_quit", 0);
    }
    engine_->iterate();
}

void Presenter::on_application_state_changed(Qt::ApplicationState state)
{
    // Only activation is handled here; the loss of activity is handled by the next tick, which
    // stops the timer unless background update applies.
    if (state != Qt::ApplicationActive)
        return;
    disclaim_update_in_background();
    // Interval 0 restarts the timer so that it fires on each pass of the Qt event loop.
    main_loop_timer_->callEach(0);
    // A lost-then-gained pair makes the engine see the regained focus afresh when it already held
    // focus.
    if (system_proxy_->isFocus()) {
        system_proxy_->focusLost();
        system_proxy_->focusGained();
    }
}

void Presenter::claim_update_in_background()
{
    // The flag makes repeated claims harmless and keeps the calls to LoopState paired: one claim,
    // then at most one disclaim.
    if (background_update_claimed_)
        return;
    background_update_claimed_ = true;
    engine::LoopState::claimUpdateInBackground();
    main_loop_timer_->callEach(0);
}

void Presenter::disclaim_update_in_background()
{
    if (!background_update_claimed_)
        return;
    background_update_claimed_ = false;
    engine::LoopState::disclaimUpdateInBackground();
    // The timer stays on while the loop state still reports background update after this disclaim.
    if (engine::LoopState::getState() != engine::LoopState::UpdateInBackground)
        main_loop_timer_->cancel();
}

bool Presenter::is_engine_loop_stopped() const
{
    // A Stopped state read while an iteration is still counted reports not stopped; the tick
    // returns before counting when the state is already Stopped.
    return main_loop_in_process_ == 0 && engine::LoopState::getState() == engine::LoopState::Stopped;
}

bool Presenter::isFrameTimerActive() const
{
    return main_loop_timer_ && main_loop_timer_->isActive();
}

bool Presenter::eventFilter(QObject *watched, QEvent *event)
{
    // Tooltips are handled in every application state; the other events matter only while the
    // application is inactive and the timer still exists, since stop_main_loop resets it.
    if (event->type() == QEvent::ToolTip)
        return show_shortcut_tooltip(watched, static_cast<QHelpEvent *>(event));
    if (currentApplicationState() == Qt::ApplicationActive || !main_loop_timer_)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        // Enter claims only over a window. Leave drops the claim only when the cursor is over no
        // window, so moving between editor windows keeps it. Drag events claim and drop the claim
        // unconditionally.
        if (isWindowUnderCursor())
            claim_update_in_background();
        break;
    case QEvent::DragEnter:
        claim_update_in_background();
        break;
    case QEvent::Leave:
        if (!isWindowUnderCursor())
            disclaim_update_in_background();
        break;
    case QEvent::DragLeave:
        disclaim_update_in_background();
        break;
    default:
        break;
    }
    // Always false: the filter only observes, and the event goes on to its target.
    return false;
}

bool Presenter::show_shortcut_tooltip(QObject *watched, QHelpEvent *event)
{
    // With tooltips turned off, returning true consumes the event, so Qt shows nothing.
    if (!editor_settings_.editor().showTooltips.getBool(true))
        return true;
    // Until the shortcut manager exists no text has its shortcuts filled in: Qt shows it as is.
    const sh::ShortcutManager *shortcuts = depr::g.shortcut_manager;
    if (!shortcuts)
        return false;
    // count receives the number of placeholders replaced; zero means the text is unchanged, so
    // Qt's own display is left to run.
    int count = 0;
    const QString text = shortcuts->replaceShortcutPlaceholders(toolTipOf(watched), count);
    if (count == 0)
        return false;
    // Shown at the event's global position; returning true keeps Qt from also showing the raw
    // text.
    QToolTip::showText(event->globalPos(), text, nullptr);
    return true;
}

} // namespace KorvaneEditor
