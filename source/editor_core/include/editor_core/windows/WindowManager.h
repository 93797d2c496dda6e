#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <vector>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace wm {
class WindowManagerPrivate;
}

namespace KorvaneEditor {

// Places the editor's windows in the main window and shows and hides them. A window is
// registered once, keyed by its object name, in one area; afterwards its owner only shows and
// hides it, and takes it back with `remove` (the manager never deletes a window). The dock
// layout, the central tab and every window's visibility (and a tool window's geometry) make up
// one layout value, saved and restored by the manager's widget.
//
// One object per process, reached through static calls; its widget (`widget()`) must be the
// main window's central widget before docked windows are added.
class WindowManager : public QObject
{
    Q_OBJECT

public:
    enum AreaType {
        BottomDockArea = 0,  // the console's place
        LeftDockArea = 1,
        RightDockArea = 2,
        TopDockArea = 3,
        CentralTabArea = 4,
        FloatingDockArea = 5,    // a dock that starts floating and can be docked
        FloatingToolWindow = 6,  // a window of its own above the main window
    };
    Q_ENUM(AreaType)

    explicit WindowManager(QObject *parent);
    ~WindowManager() override;

    static WindowManager *instance();

    // A window the layout does not know yet starts visible in a dock or tab area and hidden
    // when floating; one that the last restored layout knows takes its saved state.
    static void add(QWidget *window, AreaType area);
    // Showing a visible window raises it (and brings its tab to the front).
    static void show(QWidget *window);
    static void hide(QWidget *window);
    // Whether the window is shown in its place; true for a dock that shares a tab with
    // another one, and for every window while the main window itself is hidden.
    static bool isVisible(QWidget *window);
    // Gives the window back to the parent it had when it was added, hidden.
    static void remove(QWidget *window);
    static bool contains(const QString &name);
    static QWidget *find(const QString &name);

    wm::WindowManagerPrivate *widget() const { return widget_; }

signals:
    void added(QWidget *window);
    void removed(QWidget *window);
    void shown(QWidget *window);
    void hidden(QWidget *window);
    // Hidden by the user (a close button) or by the window itself, after `hidden`.
    void closed(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class wm::WindowManagerPrivate;

    struct Window
    {
        QString name;  // the object name it was registered under
        QWidget *widget = nullptr;
        AreaType area = BottomDockArea;
        // What the owner gave: `remove` puts the window back under it.
        QPointer<QWidget> parent;
        Qt::WindowFlags flags;
        // The frame of a docked window, a child of the main window.
        QPointer<QDockWidget> dock;
        // As last seen here, so that changes made elsewhere are told apart.
        bool visible = false;
    };

    QMainWindow *mainWindow() const;
    Window *recordNamed(const QString &name) const;
    Window *record(QWidget *window);
    Window *recordOfFrame(QObject *frame);

    void addWindow(QWidget *window, AreaType area);
    void showWindow(Window &window);
    void hideWindow(Window &window);
    void removeWindow(Window &window);
    void forgetDestroyed(const QString &name);
    // Drops the record; the window itself is left as it is.
    void forget(const Window &window);
    void onTabCloseRequested(int index);

    bool isShown(const Window &window) const;
    // Shows or hides the window where it is; a restored layout keeps which docks are in front.
    void setShown(Window &window, bool shown);
    // What a show command adds: the window comes in front of the ones sharing its place.
    void bringToFront(Window &window);
    void placeInDefaultArea(Window &window);
    void applyLayoutEntry(Window &window, const QVariantHash &entry);
    // Takes the window out of its frame and hands it back, without signals.
    void detach(Window &window);

    QVariant saveLayout() const;
    void restoreLayout(const QVariant &layout);

    static WindowManager *instance_;

    QPointer<wm::WindowManagerPrivate> widget_;
    // In registration order, which is the order the default layout places them in: a hash
    // would place them differently in every run, since Qt seeds hashes per process.
    std::vector<std::unique_ptr<Window>> windows_;
    // Every name ever registered, in the order of its first registration: a window added again
    // keeps its place in the default layout, a tab shown again its position.
    QStringList registration_order_;
    // Window entries of the last restored layout, for windows that are added later.
    QVariantHash layout_entries_;
    // Above 0 while the manager itself changes windows, so the event filter stays quiet.
    int changing_ = 0;
};

} // namespace KorvaneEditor
