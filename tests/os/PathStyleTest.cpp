/*
 * Checks that only the Windows style turns backslashes into slashes, while Posix keeps them as
 * part of a name, and that the host's style follows the platform of the build.
 */
#include <os/PathStyle.h>

#include <gtest/gtest.h>

namespace {

TEST(PathStyle, ToSlashSeparators_OnlyWindowsReadsBackslashes)
{
    EXPECT_EQ(os::toSlashSeparators("C:\\proj\\bin/x", os::PathStyle::Windows), "C:/proj/bin/x");
    EXPECT_EQ(os::toSlashSeparators("/p/back\\slash", os::PathStyle::Posix), "/p/back\\slash");
#if defined(_WIN32)
    EXPECT_EQ(os::hostPathStyle(), os::PathStyle::Windows);
#else
    EXPECT_EQ(os::hostPathStyle(), os::PathStyle::Posix);
#endif
}

} // namespace
