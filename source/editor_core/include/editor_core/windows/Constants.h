#pragma once

#include <QtGlobal>

// Names of the main window's menus and tool bars. A menu's object name is its constant, so
// MainMenu::findMenu finds it whatever language its title is shown in.

namespace KorvaneEditor::Constants {

inline constexpr char MM_FILE[] = QT_TRANSLATE_NOOP("MainMenu", "File");
inline constexpr char MM_EDIT[] = QT_TRANSLATE_NOOP("MainMenu", "Edit");
inline constexpr char MM_CREATE[] = QT_TRANSLATE_NOOP("MainMenu", "Create");
inline constexpr char MM_WINDOWS[] = QT_TRANSLATE_NOOP("MainMenu", "Windows");
inline constexpr char MM_TOOLS[] = QT_TRANSLATE_NOOP("MainMenu", "Tools");
inline constexpr char MM_PACKAGES[] = QT_TRANSLATE_NOOP("MainMenu", "Packages");
inline constexpr char MM_HELP[] = QT_TRANSLATE_NOOP("MainMenu", "Help");

// The object name of the tools tool bar; the main window's saved state finds it by this name.
inline constexpr char MT_TOOLS[] = "Tools";

} // namespace KorvaneEditor::Constants
