/*
 * Registers editor windows by object name and puts each into one of three frames: a dock of the
 * main window, a page of a shared tab area, or a free-standing tool window. Static entry points
 * reach the single instance, which keeps the records sorted by first registration and tracks each
 * one's visibility. Changes made by the manager run inside ChangingScope, so the event filter on
 * frames reports only shows and hides made from outside. saveLayout and restoreLayout turn
 * visibility, tool geometry, the current tab and the main window's dock state into a versioned
 * hash.
 */
#include <editor_core/windows/WindowManager.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QTabWidget>

#include <algorithm>

namespace KorvaneEditor {

namespace {

// Bumped when the layout value changes shape; an older value gives the default layout.
constexpr int LAYOUT_VERSION = 1;

// Keys of the layout hash. The top level holds version, docks, current_tab and windows; each
// windows entry is keyed by window name and holds visible and, for tool windows, geometry.
const QString KEY_VERSION = QStringLiteral("version");
const QString KEY_DOCKS = QStringLiteral("docks");
const QString KEY_CURRENT_TAB = QStringLiteral("current_tab");
const QString KEY_WINDOWS = QStringLiteral("windows");
const QString KEY_VISIBLE = QStringLiteral("visible");
const QString KEY_GEOMETRY = QStringLiteral("geometry");

// The three kinds of frame a window can live in; frameOf maps every AreaType to one of them.
enum class Frame { Dock, Tab, Tool };

// CentralTabArea maps to a tab and FloatingToolWindow to a tool window; every other area,
// FloatingDockArea included, is a dock.
Frame frameOf(WindowManager::AreaType area)
{
    switch (area) {
    case WindowManager::CentralTabArea:
        return Frame::Tab;
    case WindowManager::FloatingToolWindow:
        return Frame::Tool;
    default:
        return Frame::Dock;
    }
}

// Where a dock goes; a floating dock docks on the right when the user docks it.
Qt::DockWidgetArea dockArea(WindowManager::AreaType area)
{
    // Example: BottomDockArea gives the bottom area, while RightDockArea, FloatingDockArea and any
    // other unlisted area all fall to the right.
    switch (area) {
    case WindowManager::BottomDockArea:
        return Qt::BottomDockWidgetArea;
    case WindowManager::LeftDockArea:
        return Qt::LeftDockWidgetArea;
    case WindowManager::TopDockArea:
        return Qt::TopDockWidgetArea;
    default:
        return Qt::RightDockWidgetArea;
    }
}

// With no saved entry, floating docks and tool windows start hidden and all other windows start
// shown.
bool isVisibleByDefault(WindowManager::AreaType area)
{
    return area != WindowManager::FloatingDockArea && area != WindowManager::FloatingToolWindow;
}

// The geometry a tool window's layout entry keeps: the window's own once it has been on
// screen (it has a native window then), else the one it came with, if any. A window never
// shown has no size of its own (its widgets may not exist yet): kept, that size would take the
// place of its layout's at the next start, and the window would open cut.
QVariant toolGeometry(const QWidget &window, const QVariantHash &restored_entry)
{
    // WA_WState_Created is set once the native window exists, which marks a window that has been
    // on screen.
    if (window.testAttribute(Qt::WA_WState_Created))
        return window.saveGeometry();
    return restored_entry.value(KEY_GEOMETRY);
}

// Keeps the event filter quiet while the manager changes windows itself.
class ChangingScope
{
public:
    // Nestable: each scope raises the counter and the filter stays quiet while it is above zero. A
    // scope inside another one, such as setShown called from restoreLayout, keeps it quiet until
    // the outer scope ends.
    explicit ChangingScope(int &counter)
        : counter_(counter)
    {
        ++counter_;
    }
    ~ChangingScope() { --counter_; }
    ChangingScope(const ChangingScope &) = delete;
    ChangingScope &operator=(const ChangingScope &) = delete;

private:
    int &counter_;
};

} // namespace

// The single live manager. The static API goes through it, and the constructor asserts that no
// other manager exists.
WindowManager *WindowManager::instance_ = nullptr;

// The private widget owns the tab area. It is also published in the global gui state, and the tab
// close buttons are routed to onTabCloseRequested.
WindowManager::WindowManager(QObject *parent)
    : QObject(parent)
    , widget_(new wm::WindowManagerPrivate(*this))
{
    KORVANE_ASSERT(!instance_);
    instance_ = this;
    depr::gui.window_manager = widget_;
    connect(widget_->tabArea(), &QTabWidget::tabCloseRequested, this, &WindowManager::onTabCloseRequested);
}

// Every window goes back to its former parent and flags before the private widget is deleted,
// because detach still reaches the tab area through it. The global pointer is cleared only if it
// still names this manager's widget.
WindowManager::~WindowManager()
{
    for (const auto &window : windows_)
        detach(*window);
    windows_.clear();
    if (depr::gui.window_manager == widget_)
        depr::gui.window_manager = nullptr;
    delete widget_;
    instance_ = nullptr;
}

WindowManager *WindowManager::instance()
{
    return instance_;
}

// The static entry points soft-assert a live instance and, except for add and the name lookups, a
// registered window; isVisible returns false when either is missing.
void WindowManager::add(QWidget *window, AreaType area)
{
    SOFT_ASSERT(instance_);
    SOFT_ASSERT(window);
    instance_->addWindow(window, area);
}

void WindowManager::show(QWidget *window)
{
    SOFT_ASSERT(instance_);
    Window *record = instance_->record(window);
    SOFT_ASSERT(record);
    instance_->showWindow(*record);
}

void WindowManager::hide(QWidget *window)
{
    SOFT_ASSERT(instance_);
    Window *record = instance_->record(window);
    SOFT_ASSERT(record);
    instance_->hideWindow(*record);
}

bool WindowManager::isVisible(QWidget *window)
{
    SOFT_ASSERT_RETURN(instance_, false);
    const Window *record = instance_->record(window);
    SOFT_ASSERT_RETURN(record, false);
    return instance_->isShown(*record);
}

void WindowManager::remove(QWidget *window)
{
    SOFT_ASSERT(instance_);
    Window *record = instance_->record(window);
    SOFT_ASSERT(record);
    instance_->removeWindow(*record);
}

// contains and find answer false or null when there is no instance, instead of asserting.
bool WindowManager::contains(const QString &name)
{
    return instance_ && instance_->recordNamed(name);
}

QWidget *WindowManager::find(const QString &name)
{
    if (!instance_)
        return nullptr;
    const Window *window = instance_->recordNamed(name);
    return window ? window->widget : nullptr;
}

bool WindowManager::eventFilter(QObject *watched, QEvent *event)
{
    // A frame shown or hidden by someone else: its close button, the dock menu, the window
    // itself. A hidden parent (the main window minimised or hidden) changes nothing.
    if (changing_ > 0 || event->spontaneous()
        || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
        return false;
    // Only frames this manager watches are handled: a dock widget, or a tool window whose frame is
    // the widget itself.
    Window *window = recordOfFrame(watched);
    if (!window)
        return false;
    // Compares the frame's real state with the recorded one, so a repeated Show or Hide emits
    // nothing.
    const bool now_shown = isShown(*window);
    if (now_shown == window->visible)
        return false;
    window->visible = now_shown;
    QWidget *widget = window->widget;
    // A hide from outside counts as the user closing the window, so closed follows hidden.
    if (now_shown) {
        emit shown(widget);
    } else {
        emit hidden(widget);
        emit closed(widget);
    }
    // Never consumes the event; the frame still handles it as usual.
    return false;
}

// Docks can be made only once the private widget has a QMainWindow as its parent; before that,
// this returns null.
QMainWindow *WindowManager::mainWindow() const
{
    return widget_ ? qobject_cast<QMainWindow *>(widget_->parentWidget()) : nullptr;
}

// Linear searches over the records. Names and widgets are unique among them, because addWindow
// asserts it.
WindowManager::Window *WindowManager::recordNamed(const QString &name) const
{
    for (const auto &candidate : windows_) {
        if (candidate->name == name)
            return candidate.get();
    }
    return nullptr;
}

WindowManager::Window *WindowManager::record(QWidget *window)
{
    for (const auto &candidate : windows_) {
        if (candidate->widget == window)
            return candidate.get();
    }
    return nullptr;
}

// A dock matches by its QDockWidget and a tool window by its own widget. Tab pages never match,
// since the filter is not installed on them.
WindowManager::Window *WindowManager::recordOfFrame(QObject *frame)
{
    for (const auto &candidate : windows_) {
        if (candidate->dock == frame || (frameOf(candidate->area) == Frame::Tool && candidate->widget == frame))
            return candidate.get();
    }
    return nullptr;
}

void WindowManager::addWindow(QWidget *window, AreaType area)
{
    // The object name keys both the record and its layout entry, so it must be non-empty and not
    // yet in use.
    const QString name = window->objectName();
    SOFT_ASSERT(!name.isEmpty());
    SOFT_ASSERT(!recordNamed(name));
    SOFT_ASSERT(!record(window));
    QMainWindow *main = mainWindow();
    const Frame frame = frameOf(area);
    // Docks need a main window, and tabs need the private widget's tab area.
    SOFT_ASSERT(main || frame != Frame::Dock);
    SOFT_ASSERT(widget_ || frame != Frame::Tab);

    // Reparenting and hiding below send Show and Hide events, which must not reach the filter's
    // signals.
    const ChangingScope changing(changing_);
    auto fresh = std::make_unique<Window>();
    fresh->name = name;
    fresh->widget = window;
    fresh->area = area;
    // The former parent and flags are kept so that detach can hand the widget back unchanged.
    fresh->parent = window->parentWidget();
    fresh->flags = window->windowFlags();

    switch (frame) {
    case Frame::Dock: {
        auto *dock = new QDockWidget(window->windowTitle(), main);
        // The main window's saved state finds docks by their object names.
        dock->setObjectName(name + QStringLiteral("Dock"));
        dock->setWidget(window);
        connect(window, &QWidget::windowTitleChanged, dock, &QWidget::setWindowTitle);
        dock->installEventFilter(this);
        fresh->dock = dock;
        placeInDefaultArea(*fresh);
        break;
    }
    case Frame::Tab:
        // Hidden in the tab area until it is shown as a tab.
        window->setParent(widget_->tabArea());
        window->hide();
        // The connection's context is the tab area, so it ends when the tab area goes. The tab
        // text is updated only while the window is actually a page.
        connect(window, &QWidget::windowTitleChanged, widget_->tabArea(), [this, window](const QString &title) {
            QTabWidget *tabs = widget_->tabArea();
            const int index = tabs->indexOf(window);
            if (index >= 0)
                tabs->setTabText(index, title);
        });
        break;
    case Frame::Tool:
        // A tool window stays above the main window, so it gets that as parent when it has none.
        window->setParent(window->parentWidget() ? window->parentWidget() : main,
                          window->windowFlags() | Qt::Tool);
        window->installEventFilter(this);
        break;
    }
    // Captures the name rather than the record, which may already be gone; forgetDestroyed looks
    // the record up again.
    connect(window, &QObject::destroyed, this, [this, name] { forgetDestroyed(name); });

    // A window added again (the asset browser after a layout reset) takes its first place.
    if (!registration_order_.contains(name))
        registration_order_.append(name);
    // Records stay sorted by first registration. Example: with order A, B, C and records A, C,
    // adding B (rank 1) inserts it before C, the first record of a higher rank.
    const int rank = registration_order_.indexOf(name);
    const auto later = std::find_if(windows_.begin(), windows_.end(), [this, rank](const auto &candidate) {
        return registration_order_.indexOf(candidate->name) > rank;
    });
    Window &registered = **windows_.insert(later, std::move(fresh));
    const QVariantHash entry = layout_entries_.value(name).toHash();
    // A dock with a saved entry goes back to where the main window's saved state put it; without
    // an entry it stays in its default area.
    if (registered.dock && !entry.isEmpty() && main)
        main->restoreDockWidget(registered.dock);
    // Visibility, and geometry for tool windows, is applied from the saved entry, or from the
    // area's default if there is none, before added is emitted.
    applyLayoutEntry(registered, entry);
    emit added(window);
}

// shown is emitted only when the visibility changes, but the window is brought to the front either
// way.
void WindowManager::showWindow(Window &window)
{
    const bool was_shown = isShown(window);
    setShown(window, true);
    bringToFront(window);
    if (!was_shown)
        emit shown(window.widget);
}

void WindowManager::hideWindow(Window &window)
{
    const bool was_shown = isShown(window);
    setShown(window, false);
    if (was_shown)
        emit hidden(window.widget);
}

// The widget pointer is captured because forget destroys the record. Detaching first returns the
// widget to its parent before removed is emitted.
void WindowManager::removeWindow(Window &window)
{
    QWidget *widget = window.widget;
    detach(window);
    forget(window);
    emit removed(widget);
}

// Runs when a registered widget is destroyed; a name that is no longer registered, because the
// window was already removed, is ignored.
void WindowManager::forgetDestroyed(const QString &name)
{
    Window *window = recordNamed(name);
    if (!window)
        return;
    // The dock may be what is deleting the window; it goes once the deletion is over.
    if (window->dock)
        window->dock->deleteLater();
    forget(*window);
}

// Erasing frees the record, so any reference to it is invalid afterwards.
void WindowManager::forget(const Window &window)
{
    windows_.erase(std::find_if(windows_.begin(), windows_.end(),
                                [&window](const auto &candidate) { return candidate.get() == &window; }));
}

// A tab's close button hides the page and reports it closed, as a close made from outside would.
void WindowManager::onTabCloseRequested(int index)
{
    QWidget *page = widget_->tabArea()->widget(index);
    Window *window = record(page);
    SOFT_ASSERT(window);
    hideWindow(*window);
    emit closed(page);
}

// A tab counts as shown only while it is a page; a hidden tab window stays a hidden child of the
// tab area without a tab.
bool WindowManager::isShown(const Window &window) const
{
    switch (frameOf(window.area)) {
    case Frame::Dock:
        return window.dock && !window.dock->isHidden();
    case Frame::Tab:
        return widget_ && widget_->tabArea()->indexOf(window.widget) >= 0;
    case Frame::Tool:
        return !window.widget->isHidden();
    }
    return false;
}

// The recorded visibility is set even when there is no dock to change, and the frame is changed
// inside a ChangingScope.
void WindowManager::setShown(Window &window, bool shown)
{
    const ChangingScope changing(changing_);
    window.visible = shown;
    switch (frameOf(window.area)) {
    case Frame::Dock:
        if (!window.dock)
            return;
        window.dock->setVisible(shown);
        return;
    case Frame::Tab: {
        if (!widget_)
            return;
        QTabWidget *tabs = widget_->tabArea();
        const int index = tabs->indexOf(window.widget);
        if (!shown) {
            if (index >= 0)
                tabs->removeTab(index);
            return;
        }
        if (index < 0) {
            // Before the first shown tab that was registered after this one.
            const int order = registration_order_.indexOf(window.name);
            int position = 0;
            while (position < tabs->count() && registration_order_.indexOf(record(tabs->widget(position))->name) < order)
                ++position;
            tabs->insertTab(position, window.widget, window.widget->windowTitle());
        }
        // A window that is already a tab is only made current.
        tabs->setCurrentWidget(window.widget);
        return;
    }
    case Frame::Tool:
        window.widget->setVisible(shown);
        return;
    }
}

void WindowManager::bringToFront(Window &window)
{
    const ChangingScope changing(changing_);
    switch (frameOf(window.area)) {
    case Frame::Dock:
        // Its tab, when it shares its place with other docks.
        if (window.dock)
            window.dock->raise();
        return;
    case Frame::Tab:
        // Showing a tab makes it the current one already.
        return;
    case Frame::Tool:
        window.widget->raise();
        window.widget->activateWindow();
        return;
    }
}

// Docks only: adds the dock to its area and floats it only for FloatingDockArea. Records without a
// dock, and a missing main window, are skipped.
void WindowManager::placeInDefaultArea(Window &window)
{
    QMainWindow *main = mainWindow();
    if (!window.dock || !main)
        return;
    main->addDockWidget(dockArea(window.area), window.dock);
    window.dock->setFloating(window.area == FloatingDockArea);
}

// An empty entry means there is no saved layout for this window, so the area's default decides its
// visibility.
void WindowManager::applyLayoutEntry(Window &window, const QVariantHash &entry)
{
    if (frameOf(window.area) == Frame::Tool && entry.contains(KEY_GEOMETRY))
        window.widget->restoreGeometry(entry.value(KEY_GEOMETRY).toByteArray());
    setShown(window, entry.isEmpty() ? isVisibleByDefault(window.area) : entry.value(KEY_VISIBLE).toBool());
}

// Undoes addWindow. It cuts this manager's and the tab area's connections to the widget, takes the
// widget out of the tabs, hides it and hands it back to its former parent and flags. All of this
// happens before the dock is deleted, so the widget is no longer its child when the dock goes.
void WindowManager::detach(Window &window)
{
    const ChangingScope changing(changing_);
    QWidget *widget = window.widget;
    disconnect(widget, nullptr, this, nullptr);
    if (widget_)
        disconnect(widget, nullptr, widget_->tabArea(), nullptr);
    widget->removeEventFilter(this);
    if (widget_) {
        const int index = widget_->tabArea()->indexOf(widget);
        if (index >= 0)
            widget_->tabArea()->removeTab(index);
    }
    widget->hide();
    widget->setParent(window.parent, window.flags);
    if (window.dock) {
        if (QMainWindow *main = mainWindow())
            main->removeDockWidget(window.dock);
        delete window.dock;
    }
}

// Each registered window's entry is replaced with its current visibility and, for tool windows,
// its geometry. The current tab is saved by object name, and the dock arrangement is saved as the
// main window's own state under the same version.
QVariant WindowManager::saveLayout() const
{
    // Entries of windows that are not registered now (a plug-in's, say) are kept for later.
    QVariantHash windows = layout_entries_;
    QString current_tab;
    for (const auto &window : windows_) {
        QVariantHash entry{{KEY_VISIBLE, isShown(*window)}};
        if (frameOf(window->area) == Frame::Tool) {
            const QVariant geometry = toolGeometry(*window->widget, layout_entries_.value(window->name).toHash());
            if (geometry.isValid())
                entry.insert(KEY_GEOMETRY, geometry);
        }
        windows.insert(window->name, entry);
    }
    if (widget_ && widget_->tabArea()->currentWidget())
        current_tab = widget_->tabArea()->currentWidget()->objectName();

    QVariantHash layout{
        {KEY_VERSION, LAYOUT_VERSION}, {KEY_WINDOWS, windows}, {KEY_CURRENT_TAB, current_tab}};
    if (QMainWindow *main = mainWindow())
        layout.insert(KEY_DOCKS, main->saveState(LAYOUT_VERSION));
    return layout;
}

// Any value without the current version, an empty QVariant included, resets every window to its
// default area and visibility. The warning is logged only when a value was actually given.
void WindowManager::restoreLayout(const QVariant &layout)
{
    const ChangingScope changing(changing_);
    const QVariantHash values = layout.toHash();
    if (values.value(KEY_VERSION).toInt() != LAYOUT_VERSION) {
        if (layout.isValid())
            Korvane::Log::warning("WindowManager: unknown window layout, the default one is used.\n");
        layout_entries_.clear();
        for (const auto &window : windows_) {
            placeInDefaultArea(*window);
            applyLayoutEntry(*window, QVariantHash());
        }
        return;
    }

    // The entries are kept for windows added later. The main window's state moves the docks before
    // visibility is applied.
    layout_entries_ = values.value(KEY_WINDOWS).toHash();
    if (QMainWindow *main = mainWindow())
        main->restoreState(values.value(KEY_DOCKS).toByteArray(), LAYOUT_VERSION);
    for (const auto &window : windows_)
        applyLayoutEntry(*window, layout_entries_.value(window->name).toHash());
    // The saved current tab is selected again only if it is registered and is a page now.
    if (QWidget *current = find(values.value(KEY_CURRENT_TAB).toString()); current && widget_) {
        if (widget_->tabArea()->indexOf(current) >= 0)
            widget_->tabArea()->setCurrentWidget(current);
    }
}

} // namespace KorvaneEditor
