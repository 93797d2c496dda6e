/*
 * Checks that ElidedLabel shortens the shown text to its width, placing the ellipsis on the side
 * its elide mode picks. text() keeps the full string, and the minimum size hint lets a layout
 * shrink the label far below its natural width.
 */
#include <editor_core/widgets/ElidedLabel.h>

#include <gtest/gtest.h>

namespace {

const QString longText = QStringLiteral("Preparing /projects/showcase/data/textures/wood_alb.png");

TEST(ElidedLabel_Width, Narrow_ShowsTheEndTheModeKeepsAndKeepsWholeText)
{
    struct Case
    {
        Qt::TextElideMode mode;
        bool startsWithDots;
        bool endsWithDots;
    };
    for (const Case c : {Case{Qt::ElideRight, false, true}, Case{Qt::ElideLeft, true, false}}) {
        ElidedLabel label(longText, c.mode);
        // Half the text's pixel width forces elision. QChar 0x2026 is the single ellipsis
        // character the checks look for.
        label.resize(label.fontMetrics().horizontalAdvance(longText) / 2, 20);

        const QString shown = label.elidedText();
        EXPECT_LT(shown.size(), longText.size());
        EXPECT_EQ(shown.startsWith(QChar(0x2026)), c.startsWithDots) << shown.toStdString();
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.endsWithDots) << shown.toStdString();
        EXPECT_EQ(label.text(), longText);
    }
}

TEST(ElidedLabel_Width, WideEnough_ShowsEverythingAndMayShrinkFar)
{
    ElidedLabel label(longText);
    label.resize(label.fontMetrics().horizontalAdvance(longText) + 20, 20);

    EXPECT_EQ(label.elidedText(), longText);
    EXPECT_LT(label.minimumSizeHint().width(), label.sizeHint().width() / 4);
    // Painting goes through the elided text; it must not trip over the frame or margins.
    label.setMargin(2);
    // grab() forces a paint with a margin set, running the paint path through the elided text.
    label.grab();
}

} // namespace
