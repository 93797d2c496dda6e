/*
 * Checks that the executable path matches Qt's, and that the process age in milliseconds is not
 * negative and never decreases between calls.
 */
#include <os/Process.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(Process, ExecutablePath_IsTheRunningProgram)
{
    EXPECT_EQ(os::executablePath(), QCoreApplication::applicationFilePath());
}

TEST(Process, Age_KnownAndNeverGoingBack)
{
    const int first = os::processAgeMs();
    ASSERT_GE(first, 0);
    EXPECT_GE(os::processAgeMs(), first);
}

} // namespace
