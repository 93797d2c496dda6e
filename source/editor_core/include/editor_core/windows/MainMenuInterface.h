#pragma once

#include <editor_core/windows/MainMenu.h>

#include <QObject>
#include <QPointer>

class UserProjectSettings;

// What the tools reach of the main menu through the editor globals: the menu itself, and the
// last step of its set-up once the whole editor stands.
class MainMenuInterface : public QObject
{
    Q_OBJECT

public:
    MainMenuInterface(MainMenu *menu, UserProjectSettings *user_project_settings, QObject *parent);

    MainMenu *mainMenu() const { return menu_; }
    // Once, after the first engine frame; the menus are complete from then on.
    void postInit();
    bool isPostInitialized() const { return post_initialized_; }

private:
    QPointer<MainMenu> menu_;
    bool post_initialized_ = false;
};
