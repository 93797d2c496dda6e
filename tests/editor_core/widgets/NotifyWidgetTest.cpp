/*
 * Checks that a NotifyWidget shown on a parent stays in the parent's lower right corner. It also
 * checks that the widget keeps the type and title it was given, accepts extra widgets and layouts
 * through boxLayout(), and emits clicked on a mouse click.
 */
#include <editor_core/widgets/NotifyWidget.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(NotifyWidget_Shown, InLowerRightCornerOfItsParentAndFollowsItsSize)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    // The body text carries HTML markup and a backslashed path.
    auto *notification = new NotifyWidget(NotifyWidget::Warning, "Editor startup takes too much time.",
                                          "Disable Defender checks?<ul><li><b>C:\\proj</b></li></ul>", &window);
    notification->boxLayout()->addWidget(new QCheckBox("Don't ask again"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton("Yes"));
    buttons->addWidget(new QPushButton("No"));
    notification->boxLayout()->addLayout(buttons);

    notification->show();

    EXPECT_EQ(notification->type(), NotifyWidget::Warning);
    EXPECT_EQ(notification->title(), "Editor startup takes too much time.");
    // The widget must lie fully inside the window, and both its left and top edges past the middle
    // put it in the lower right quarter.
    EXPECT_TRUE(window.rect().contains(notification->geometry()));
    EXPECT_GT(notification->geometry().left(), 800 / 2);
    EXPECT_GT(notification->geometry().top(), 600 / 2);
    EXPECT_NE(notification->findChild<QCheckBox *>(), nullptr);

    const QPoint corner = notification->geometry().bottomRight();
    window.resize(1000, 700);
    EXPECT_TRUE(window.rect().contains(notification->geometry()));
    // Growing the window by 200 by 100 moves the bottom right corner by exactly that much, so the
    // gap to the parent's corner is kept.
    EXPECT_EQ(notification->geometry().bottomRight() - corner, QPoint(200, 100));
}

TEST(NotifyWidget_Mouse, ClickOnIt_EmitsClicked)
{
    QWidget window;
    window.resize(400, 300);
    auto *notification = new NotifyWidget(NotifyWidget::Success, "Project build successful", "All built.", &window);
    window.show();
    notification->show();
    QSignalSpy clicked(notification, &NotifyWidget::clicked);

    QTest::mouseClick(notification, Qt::LeftButton);

    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
