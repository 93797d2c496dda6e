#pragma once

#include <korvane/KorvaneString.h>

#include <QString>

class QToolButton;
class QWidget;

namespace core {

// The address of the documentation page `key` names, e.g. "editor2/cleaner/".
Korvane::StringStack<256> makeDocsLink(const char *key);

} // namespace core

namespace widgets::factory {

// A tool button that opens the documentation page of `key`. Given a widget, the button is placed
// right after it in the layout that holds it (or made a child of the widget's parent); without
// one the caller places it. With `withText` the button also reads "Help".
QToolButton *createHelpButton(const QString &key, QWidget *widget, bool withText);

} // namespace widgets::factory
