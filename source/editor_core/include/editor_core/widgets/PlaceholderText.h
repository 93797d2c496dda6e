#pragma once

class QString;
class QWidget;

namespace widgets {

// Gives a tool window whose content is not built yet its title and one centred line saying so,
// so that a person who opens it sees which tool it is rather than an empty frame.
void setPlaceholderContent(QWidget *window, const QString &title);

} // namespace widgets
