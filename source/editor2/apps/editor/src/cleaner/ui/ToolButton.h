#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>

namespace cleaner {

// An icon button of the cleaner's tabs, named for tests and style sheets.
inline QToolButton *makeToolButton(const char *name, const char *icon, const QString &tooltip)
{
    auto *button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setToolTip(tooltip);
    return button;
}

} // namespace cleaner
