#include <editor_core/windows/View.h>

#include <QCloseEvent>
#include <QMetaMethod>

View::View(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("EditorWindow"));
    setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
    // Side docks run the full height, so the console stays between them.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
}

void View::closeEvent(QCloseEvent *event)
{
    // Without an owner listening, the window closes like any other.
    bool accept = !isSignalConnected(QMetaMethod::fromSignal(&View::closeRequest));
    emit closeRequest(&accept);
    event->setAccepted(accept);
}
