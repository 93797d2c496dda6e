#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QVariant>

// Values that the tool windows and build stages read, built before the program's entry runs:
// nothing here needs the application, the engine or a translator, so no text is translated.

namespace apps_utils {

// The package import tree's rows: their check state (Qt::CheckStateRole) and the values of
// the roles Qt::UserRole + 2 and Qt::UserRole + 6.
extern const QVariant CHECKED_STATE;       // int Qt::Checked (2)
extern const QVariant UNCHECKED_STATE;     // int Qt::Unchecked (0)
extern const QVariant FIRST_FLAG_TRUE;     // bool, role Qt::UserRole + 2
extern const QVariant FIRST_FLAG_FALSE;
extern const QVariant SECOND_FLAG_TRUE;    // bool, role Qt::UserRole + 6
extern const QVariant SECOND_FLAG_FALSE;

// The clickable area of an add-on row; the same in every language.
extern const QString ADDON_SHOW_LABEL;
// Put before a data-relative path to form what the cleaner's ignore patterns are matched with.
extern const QString IGNORE_PATH_PREFIX;
// Appended to a file's path to name its meta file.
extern const QString META_SUFFIX;
// Part of the absolute path of every runtime file, and of no other file's.
extern const QString RUNTIMES_FOLDER;

// Package trees: dependency rows (and the word "Dependencies" in the check box labels),
// defective assets, and warnings on assets that are no dependencies.
constexpr QColor DEPENDENCY_COLOR(0x93, 0xD7, 0x3B);  // "#93D73B"
constexpr QColor DEFECTIVE_COLOR(255, 124, 124, 255);
constexpr QColor WARNING_COLOR(232, 219, 76, 255);

// The browse-button icon that every build path delegate shares, loaded by the first call of
// the process (needs the GUI application); later calls return the same icon.
const QIcon &folderIcon();

} // namespace apps_utils
