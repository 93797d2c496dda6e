/*
 * Turns a window into a placeholder: it sets the title and a default size, and fills the window
 * with a centred, wrapped notice that the tool is not available.
 */
#include <editor_core/widgets/PlaceholderText.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace widgets {

void setPlaceholderContent(QWidget *window, const QString &title)
{
    window->setWindowTitle(title);
    // Expects a window without a layout: Qt keeps an existing layout, and this one is then not
    // installed.
    auto *layout = new QVBoxLayout(window);
    auto *label = new QLabel(QCoreApplication::translate("widgets::PlaceholderText",
                                                         "This tool is not available in this version of the editor."),
                             window);
    label->setObjectName(QStringLiteral("placeholder_text"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    window->resize(420, 240);
}

} // namespace widgets
