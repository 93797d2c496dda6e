#include <editor_core/windows/Workspace.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace workspace {

QByteArray getDefaultMainWindowGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QByteArray();
    const QRect available = screen->availableGeometry();
    QRect rect(0, 0, available.width() * 3 / 4, available.height() * 3 / 4);
    rect.moveCenter(available.center());
    // The geometry format is Qt's own, so a widget that never shows writes it.
    QWidget probe;
    probe.setGeometry(rect);
    return probe.saveGeometry();
}

QVariant getDefaultMainWindowLayout()
{
    // The window manager reads an empty layout as its default one.
    return QVariant();
}

} // namespace workspace
