/*
 * Returns Qt's application state, or the one a test supplied while an override is set.
 */
#include <presenter/ApplicationState.h>

#include <QGuiApplication>

namespace KorvaneEditor {

namespace {

// Empty means no override. It is shared by every caller in the process.
std::optional<Qt::ApplicationState> overridden;

} // namespace

Qt::ApplicationState currentApplicationState()
{
    return overridden ? *overridden : QGuiApplication::applicationState();
}

namespace testing {

void overrideApplicationState(std::optional<Qt::ApplicationState> state)
{
    overridden = state;
}

} // namespace testing

} // namespace KorvaneEditor
