#include <launcher_utils/BuildLog.h>

#include <korvane/testing/LogCapture.h>

#include <QObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Korvane::Log;

// A line's message stands as it is, translated or not, as in every other line of the log; the
// values after it are quoted, so a path with blanks reads as one.
TEST(BuildLog, MessageAsItIs_ValuesQuoted)
{
    const QString path = QStringLiteral("/my project/korvane.cache");
    Korvane::testing::LogCapture log;
    build::logLine(Log::Message, QObject::tr("[Build Tool] File doesn't exist (%1).").arg(path));
    build::logWarning("[Build Tool] Can't scan the source file (", path, "):", QStringLiteral("unreadable"));
    build::logWarning(QStringLiteral("Plugin name doesn't start with \"Korvane\" (C:\\x)."));
    build::logDebug("System cache file path: ", path);
    build::logDebug();

    EXPECT_EQ(log.texts(Log::Message),
              (std::vector<std::string>{"[Build Tool] File doesn't exist (/my project/korvane.cache).\n",
                                        "System cache file path:  \"/my project/korvane.cache\"\n", "\n"}));
    EXPECT_EQ(log.texts(Log::Warning),
              (std::vector<std::string>{
                  "[Build Tool] Can't scan the source file ( \"/my project/korvane.cache\" ): \"unreadable\"\n",
                  "Plugin name doesn't start with \"Korvane\" (C:\\x).\n"}));
}
