/*
 * Makes a help tool button that opens a documentation page, and can slot it in right after a given
 * widget. makeDocsLink appends a page key to the documentation address. createHelpButton builds
 * that link once and wires the click to open it. placeBeside searches the parent's nested layouts
 * for the box layout that directly holds the widget.
 */
#include <editor_core/widgets/HelpButton.h>

#include <editor_core/shell/Shell.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace {

const char docsAddress[] = "https://docs.korvane.com/latest/";

// The box layout that holds `widget` directly, searched from `layout` down.
QBoxLayout *boxLayoutHolding(QLayout *layout, const QWidget *widget)
{
    // Widget and spacer items report no layout, so the recursion ends here for them.
    if (!layout)
        return nullptr;
    auto *box = qobject_cast<QBoxLayout *>(layout);
    if (box && box->indexOf(const_cast<QWidget *>(widget)) >= 0)
        return box;
    for (int i = 0; i < layout->count(); ++i) {
        // Depth-first in item order: the first box layout found that holds the widget is used.
        if (QBoxLayout *found = boxLayoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    }
    return nullptr;
}

void placeBeside(QToolButton *button, QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    if (!parent)
        return;
    // Without a box layout around the widget (a grid, or no layout at all), the button is only
    // parented and gets no place in any layout.
    if (QBoxLayout *layout = boxLayoutHolding(parent->layout(), widget))
        layout->insertWidget(layout->indexOf(widget) + 1, button);
    else
        button->setParent(parent);
}

} // namespace

namespace core {

Korvane::StringStack<256> makeDocsLink(const char *key)
{
    Korvane::StringStack<256> link(docsAddress);
    // A null key gives the bare documentation address.
    link += key ? key : "";
    return link;
}

} // namespace core

namespace widgets::factory {

QToolButton *createHelpButton(const QString &key, QWidget *widget, bool withText)
{
    // Created without a parent: when no widget is given, the caller owns the returned button.
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("HelpButton"));
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogHelpButton));
    button->setToolTip(QCoreApplication::translate("HelpButton", "Open the documentation page"));
    button->setAutoRaise(true);
    if (withText) {
        button->setText(QCoreApplication::translate("HelpButton", "Help"));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // The link is built once here and copied into the click handler, so later key changes do not
    // reach it.
    const QString link = QString::fromUtf8(core::makeDocsLink(key.toUtf8().constData()).get());
    // The button is the connection's context, so the connection ends when the button is destroyed.
    QObject::connect(button, &QToolButton::clicked, button, [link] { core::openUrl(link); });
    if (widget)
        placeBeside(button, widget);
    return button;
}

} // namespace widgets::factory
