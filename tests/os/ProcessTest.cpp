#include <os/Process.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(Process, ExecutablePath_IsTheRunningProgram)
{
    EXPECT_EQ(os::executablePath(), QCoreApplication::applicationFilePath());
}

} // namespace
