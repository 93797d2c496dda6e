#pragma once

// Style-sheet texts shared by the editor's windows.
namespace Styles {

// The look of a window's main action button (Create Build, Export, Refresh).
inline constexpr char GREEN_BUTTON_STYLE[] =
    "QPushButton { background-color: #4e7a26; color: #ffffff; border: 1px solid #93D73B;"
    " border-radius: 3px; padding: 4px 12px; }"
    "QPushButton:hover { background-color: #5d8f2e; }"
    "QPushButton:pressed { background-color: #3e611e; }"
    "QPushButton:disabled { background-color: #3a3a3a; color: #7a7a7a; border-color: #4a4a4a; }";

} // namespace Styles
