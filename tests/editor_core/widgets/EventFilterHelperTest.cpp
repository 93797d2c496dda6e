/*
 * Checks that EventFilterHelper calls a callback for each registered event type on the watched
 * object and still lets the object handle the event. Once its QObject parent is deleted it calls
 * nothing. A callback can also schedule the deletion of another widget.
 */
#include <editor_core/widgets/EventFilterHelper.h>

#include <QCoreApplication>
#include <QResizeEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CountingWidget : public QWidget
{
public:
    int resizes = 0;

protected:
    // Counts the resizes the widget itself handles, to show the filter passes events on.
    void resizeEvent(QResizeEvent *) override { ++resizes; }
};

TEST(EventFilterHelper_Events, ChosenTypes_CalledBackAndStillDelivered)
{
    CountingWidget watched;
    auto *owner = new QObject;
    auto *helper = new EventFilterHelper(&watched, owner);
    int resizes = 0;
    int layoutRequests = 0;
    helper->addCallback(QEvent::Resize, [&resizes](QEvent *event) {
        EXPECT_EQ(static_cast<QResizeEvent *>(event)->size(), QSize(30, 40));
        ++resizes;
    });
    helper->addCallback(QEvent::LayoutRequest, [&layoutRequests](QEvent *) { ++layoutRequests; });

    watched.resize(30, 40);
    watched.show();

    EXPECT_EQ(resizes, 1);
    // Both the callback and the widget's own handler saw the same resize.
    EXPECT_EQ(watched.resizes, 1);
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(&watched, &layoutRequest);
    EXPECT_EQ(layoutRequests, 1);

    // The helper goes with its parent and calls nothing after.
    delete owner;
    watched.resize(50, 60);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(watched.resizes, 2);
}

TEST(EventFilterHelper_Events, CallbackSchedulesDeletion_OfTheWidgetOnClose)
{
    QWidget mainWindow;
    auto *preview = new QWidget;
    QPointer<QWidget> guard(preview);
    auto *helper = new EventFilterHelper(&mainWindow, preview);
    helper->addCallback(QEvent::Close, [preview](QEvent *) { preview->deleteLater(); });

    mainWindow.show();
    mainWindow.close();
    // deleteLater only posts a DeferredDelete event. Flushing it here makes the deletion happen
    // before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(guard.isNull());
}

} // namespace
