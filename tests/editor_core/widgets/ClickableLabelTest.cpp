/*
 * Checks that ClickableLabel emits clicked only for a left press and release inside it. A right
 * click does not count, and neither does a left press released at x 500, outside the 200-wide
 * label.
 */
#include <editor_core/widgets/ClickableLabel.h>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ClickableLabel_Mouse, LeftClickOnIt_EmitsClickedOnce)
{
    ClickableLabel label("Include Dependencies");
    label.resize(200, 20);
    QSignalSpy clicked(&label, &ClickableLabel::clicked);

    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mouseClick(&label, Qt::RightButton);
    QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, QPoint(500, 5));

    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
