/*
 * Tests the view's close path: a close asks the owner through closeRequest with the flag preset to
 * false, and a view with no listener closes at once and carries its fixed object name.
 */
#include <editor_core/windows/View.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The two-stage close: the window asks, its owner decides (and may say no first).
TEST(ViewTest, Close_OwnerRefusesThenAccepts_ClosesOnlyOnAccept)
{
    View view;
    view.show();
    std::vector<bool> initial_flags;
    bool answer = false;
    QObject::connect(&view, &View::closeRequest, &view, [&](bool *accept) {
        initial_flags.push_back(*accept);
        *accept = answer;
    });

    EXPECT_FALSE(view.close());
    EXPECT_TRUE(view.isVisible());

    answer = true;
    EXPECT_TRUE(view.close());
    EXPECT_FALSE(view.isVisible());
    // Each request starts again from false, so the listener's earlier answer is not carried into
    // the next close.
    EXPECT_EQ(initial_flags, (std::vector<bool>{false, false}));
}

TEST(ViewTest, Close_WithoutOwner_Closes)
{
    View view;
    view.show();

    EXPECT_TRUE(view.close());
    EXPECT_EQ(view.objectName(), QStringLiteral("EditorWindow"));
}

} // namespace
