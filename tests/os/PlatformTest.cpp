/*
 * Checks os::platformArgument: a QT_QPA_PLATFORM that is set is passed through, while an empty or
 * unset one gives xcb. PlatformVariable restores the variable, so later tests see it as before.
 */
#include <os/Platform.h>

#include <gtest/gtest.h>

namespace {

// Puts QT_QPA_PLATFORM back as the test found it.
class PlatformVariable
{
public:
    PlatformVariable() : saved_(qgetenv("QT_QPA_PLATFORM")), wasSet_(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {}
    ~PlatformVariable()
    {
        if (wasSet_)
            qputenv("QT_QPA_PLATFORM", saved_);
        else
            qunsetenv("QT_QPA_PLATFORM");
    }

private:
    QByteArray saved_;
    bool wasSet_;
};

TEST(Platform, PlatformArgument_TheUsersChoiceElseXcb)
{
    PlatformVariable restore;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EXPECT_EQ(os::platformArgument(1), "offscreen");
    // An empty value counts as no choice, the same as unset.
    qputenv("QT_QPA_PLATFORM", "");
    EXPECT_EQ(os::platformArgument(1), "xcb");
    qunsetenv("QT_QPA_PLATFORM");
    EXPECT_EQ(os::platformArgument(1), "xcb");
}

} // namespace
