/*
 * Checks that core::OverrideCursor sets an application override cursor for its scope, WaitCursor
 * by default. Nested guards stack, and each puts back the previous cursor, or none, when its scope
 * ends.
 */
#include <editor_core/widgets/OverrideCursor.h>

#include <QGuiApplication>

#include <gtest/gtest.h>

TEST(OverrideCursor, Scope_ShowsTheCursorAndPutsThePreviousBack)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        core::OverrideCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            core::OverrideCursor busy(Qt::BusyCursor);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
