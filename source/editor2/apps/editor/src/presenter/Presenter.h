#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class EditorSettings;
class MainMenu;
class View;

namespace KorvaneEditor {

// The editor's composition root: made by the application in the first event-loop pass with the
// main window and the settings, it brings the editor up in a fixed order of phases, owns what
// they create and takes it down again in reverse. The phases that exist so far: the splash, the
// version banner, the window manager with the main menu, the saved window layout, and showing
// the main window.
class Presenter : public QObject
{
    Q_OBJECT

public:
    // The application is the presenter's Qt parent.
    Presenter(QObject *app, View *main_window, EditorSettings *editor_settings);
    ~Presenter() override;
    Q_DISABLE_COPY_MOVE(Presenter)

    // The whole start-up, with the arguments as Qt left them; returns once the main window shows.
    void init(int argc, char **argv);
    // Whether the editor may close now.
    bool can_close();
    // Stores the window layout and the main window's geometry in the editor settings.
    void save_windows_state();
    // Takes down what the start-up built, on the application's aboutToQuit.
    void shutdown();

private:
    void init_splash(const QString &window_title);
    void init_gui();
    void init_window_manager();
    void post_init();
    void close_splash();

    View *main_window_;
    EditorSettings &editor_settings_;
    // The menu bar belongs to the main window; the shutdown deletes it first.
    QPointer<MainMenu> main_menu_;
};

} // namespace KorvaneEditor
