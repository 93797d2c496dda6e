/*
 * Holds the main menu it was built with; postInit soft-asserts that a menu is present and that it
 * has not already run, then marks post-initialisation done.
 */
#include <editor_core/windows/MainMenuInterface.h>

#include <editor_core/windows/MainMenu.h>

#include <korvane/Assert.h>

MainMenuInterface::MainMenuInterface(MainMenu *menu, UserProjectSettings *, QObject *parent)
    : QObject(parent)
    , menu_(menu)
{
}

void MainMenuInterface::postInit()
{
    SOFT_ASSERT(menu_ && !post_initialized_);
    post_initialized_ = true;
}
