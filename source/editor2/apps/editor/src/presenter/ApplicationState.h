#pragma once

#include <Qt>

#include <optional>

namespace KorvaneEditor {

// The application's state as the frame loop sees it: Qt's, unless a test put another in place
// (an offscreen test application cannot leave the active state).
Qt::ApplicationState currentApplicationState();

namespace testing {

// Replaces Qt's answer until reset with an empty value.
void overrideApplicationState(std::optional<Qt::ApplicationState> state);

} // namespace testing

} // namespace KorvaneEditor
