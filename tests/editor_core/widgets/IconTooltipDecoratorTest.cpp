/*
 * Checks that decorate() escapes the text as HTML and adds no image for a null icon. A non-null
 * icon is embedded inline as a base64 PNG at the given width and height.
 */
#include <editor_core/widgets/IconTooltipDecorator.h>

#include <QPixmap>

#include <gtest/gtest.h>

TEST(IconTooltipDecoratorTest, TextIsEscapedAndTheIconTravelsInline)
{
    const QString plain = IconTooltipDecorator::decorate("a<b>&c.png", QIcon(), 256, 256);
    EXPECT_TRUE(plain.contains("a&lt;b&gt;&amp;c.png"));
    EXPECT_FALSE(plain.contains("<img"));

    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    const QString decorated = IconTooltipDecorator::decorate("wood.png", QIcon(pixmap), 64, 32);
    EXPECT_TRUE(decorated.contains("wood.png"));
    EXPECT_TRUE(decorated.contains("<img src='data:image/png;base64,"));
    EXPECT_TRUE(decorated.contains("width='64' height='32'"));
}
