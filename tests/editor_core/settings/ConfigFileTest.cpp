/*
 * Tests ConfigFile, a key-value settings store held as a JSON object in one file that is read when
 * an instance is constructed. Each test works on settings/editor.json in a fresh temporary folder,
 * writing raw bytes there first or reading them back afterwards to compare with what ConfigFile
 * wrote. The checks cover values keeping their types across a new instance, and defaults for
 * missing or mismatched values. They also cover invalid files, non-regular files and streamed
 * variants that give defaults with a warning and are left untouched. The last two tests check that
 * set replaces the file whole and that a failed write is kept in memory until flush succeeds.
 */
#include <editor_core/settings/ConfigFile.h>

#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Korvane::Log;
using Korvane::testing::LogCapture;

namespace {

class ConfigFileTest : public ::testing::Test
{
protected:
    // Only names the file; the settings folder is created by writeRaw or by ConfigFile itself.
    QString path() const { return dir_.filePath(QStringLiteral("settings/editor.json")); }

    // The folder is created before opening. An ASSERT inside this void helper ends only the
    // helper, not the calling test.
    void writeRaw(const QByteArray &content) const
    {
        QDir().mkpath(dir_.filePath(QStringLiteral("settings")));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Returns empty when the file can't be opened, so a missing file compares like an empty one.
    QByteArray readRaw() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

} // namespace

TEST_F(ConfigFileTest, Values_SurviveARestartWithTheirTypes)
{
    // The explicit length of 10 keeps the bytes after the leading zero byte, which the char*
    // constructor alone would stop at.
    const QByteArray bytes("\x00\xff\x10 binary", 10);
    QVariantHash nested{{QStringLiteral("count"), 3}, {QStringLiteral("blob"), bytes}};
    {
        // Scoped so the writing instance is gone before the second one reads the file; set returns
        // true once the value is written.
        ConfigFile config(path());
        EXPECT_TRUE(config.set(QStringLiteral("flag"), true));
        EXPECT_TRUE(config.set(QStringLiteral("count"), -42));
        EXPECT_TRUE(config.set(QStringLiteral("ratio"), 0.25f));
        // The double must come back equal within EXPECT_DOUBLE_EQ's few units of precision, so it
        // can't be stored through a float.
        EXPECT_TRUE(config.set(QStringLiteral("precise"), 1.0 / 3.0));
        EXPECT_TRUE(config.set(QStringLiteral("name"), QStringLiteral("Grüße")));
        EXPECT_TRUE(config.set(QStringLiteral("blob"), bytes));
        EXPECT_TRUE(config.set(QStringLiteral("list"), QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        // The nested hash carries the bytes too, so binary values inside containers must survive
        // as well.
        EXPECT_TRUE(config.set(QStringLiteral("hash"), nested));
        EXPECT_TRUE(config.set(QStringLiteral("rect"), QRect(1, 2, 30, 40)));
    }

    // A new instance can only know what it reads from the file.
    const ConfigFile config(path());
    EXPECT_TRUE(config.getBool(QStringLiteral("flag"), false));
    EXPECT_EQ(config.getInt(QStringLiteral("count"), 0), -42);
    EXPECT_FLOAT_EQ(config.getFloat(QStringLiteral("ratio"), 0.f), 0.25f);
    EXPECT_DOUBLE_EQ(config.getDouble(QStringLiteral("precise"), 0.), 1.0 / 3.0);
    EXPECT_EQ(config.getString(QStringLiteral("name")), QStringLiteral("Grüße"));
    EXPECT_EQ(config.getBytes(QStringLiteral("blob")), bytes);
    // getVariant must return a QByteArray, so the value's type is kept, not just its text.
    EXPECT_EQ(config.getVariant(QStringLiteral("blob")).toByteArray(), bytes);
    EXPECT_EQ(config.getVariant(QStringLiteral("list")).toStringList(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    const QVariantHash hash = config.getVariantHash(QStringLiteral("hash"));
    EXPECT_EQ(hash.value(QStringLiteral("count")).toInt(), 3);
    EXPECT_EQ(hash.value(QStringLiteral("blob")).toByteArray(), bytes);
    EXPECT_EQ(config.getVariant(QStringLiteral("rect")).toRect(), QRect(1, 2, 30, 40));
}

TEST_F(ConfigFileTest, MissingOrOtherKindOfValue_GivesTheDefault)
{
    ConfigFile config(path());
    config.set(QStringLiteral("text"), QStringLiteral("yes"));
    config.set(QStringLiteral("half"), 1.5);
    config.set(QStringLiteral("huge"), 1e12);
    config.set(QStringLiteral("flag"), true);

    // A missing key and a key holding a string must both give the default from every non-string
    // getter. getBool is tried with both defaults so a stored true or false can't pass by chance.
    for (const QString &key : {QStringLiteral("missing"), QStringLiteral("text")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(config.getBool(key, true));
        EXPECT_FALSE(config.getBool(key, false));
        EXPECT_EQ(config.getInt(key, 7), 7);
        EXPECT_FLOAT_EQ(config.getFloat(key, 2.5f), 2.5f);
        EXPECT_EQ(config.getBytes(key, "dflt"), QByteArray("dflt"));
        EXPECT_EQ(config.getVariantHash(key, {{QStringLiteral("d"), 1}}).value(QStringLiteral("d")).toInt(), 1);
    }
    // A stored bool is not turned into text.
    EXPECT_EQ(config.getString(QStringLiteral("flag"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    // 1.5 has a fraction and 1e12 is beyond int's range of about 2.1e9, so neither is returned as
    // an int.
    EXPECT_EQ(config.getInt(QStringLiteral("half"), 7), 7);
    EXPECT_EQ(config.getInt(QStringLiteral("huge"), 7), 7);
    EXPECT_FALSE(config.exists(QStringLiteral("missing")));
    EXPECT_EQ(config.getVariant(QStringLiteral("missing"), 5).toInt(), 5);
}

TEST_F(ConfigFileTest, InvalidFile_GivesDefaultsWithOneWarningAndStaysUntilASet)
{
    // Cut-off JSON, a top-level array, a bare string and an empty file: none of these is a JSON
    // object.
    const QByteArray contents[] = {"{\"flag\": tru", "[true]", "\"text\"", ""};
    for (const QByteArray &content : contents) {
        SCOPED_TRACE(content.toStdString());
        writeRaw(content);
        LogCapture capture;
        ConfigFile config(path());

        const auto warnings = capture.texts(Log::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], "Settings: " + path().toStdString() +
                                   " is not a valid settings file, defaults are used\n");
        EXPECT_TRUE(config.getBool(QStringLiteral("flag"), true));
        // With nothing changed, flush and removing an absent key both succeed without touching the
        // file, which still holds the invalid bytes.
        EXPECT_TRUE(config.flush());
        EXPECT_TRUE(config.remove(QStringLiteral("flag")));
        EXPECT_EQ(readRaw(), content);

        // The first real set replaces the invalid content with an object holding only the new key,
        // and no second warning follows.
        EXPECT_TRUE(config.set(QStringLiteral("count"), 3));
        const QJsonDocument written = QJsonDocument::fromJson(readRaw());
        EXPECT_EQ(written.object(), (QJsonObject{{QStringLiteral("count"), 3}}));
        EXPECT_EQ(capture.texts(Log::Warning).size(), 1u);
    }
}

TEST_F(ConfigFileTest, NoRegularFile_DefaultsAndNothingWrittenThroughIt)
{
    // A project may ship a link to an endless device or a pipe in the file's place: never read
    // whole, and never written through (the safe writer follows links; a pipe stands in for the
    // device here, in case it did).
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).path()));
    // The settings path is a link to an endless device instead of a file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path()));
    {
        LogCapture capture;
        ConfigFile config(path());
        EXPECT_TRUE(config.getBool(QStringLiteral("flag"), true));
        // Exactly one warning is logged, and it names the file as not regular.
        EXPECT_EQ(capture.texts(Log::Warning),
                  std::vector<std::string>{"Settings: cannot read " + path().toStdString() +
                                           " (not a regular file), defaults are used\n"});
    }
    ASSERT_TRUE(QFile::remove(path()));
    const QString pipe = dir_.filePath(QStringLiteral("pipe"));
    // mkfifo returns 0 on success; the pipe then takes the device's place behind the link.
    ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, path()));
    LogCapture capture;
    ConfigFile config(path());
    // set fails, and two warnings are logged in all between constructing and setting.
    EXPECT_FALSE(config.set(QStringLiteral("count"), 3));
    EXPECT_EQ(capture.texts(Log::Warning).size(), 2u);
    // The link is still a link and the pipe is still no regular file, so nothing was written
    // through or in place of it.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

TEST_F(ConfigFileTest, HostileStreamedValues_GiveTheDefaultWithAWarning)
{
    // A streamed variant is its type, a null flag and its value, big-endian.
    const auto variant = [](quint32 type, const QByteArray &value) {
        QByteArray bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char(type >> shift & 0xff));
        return (bytes + '\0' + value).toBase64();
    };
    QByteArray nested_lists;
    // Repeats the same nine bytes 30000 times, the nesting count the case name gives.
    for (int i = 0; i < 30000; ++i)
        nested_lists += QByteArray("\x00\x00\x00\x01\x00\x00\x00\x09\x00", 9);
    const struct
    {
        const char *name;
        QByteArray base64;
    } cases[] = {
        {"list of 2^31 values", variant(QMetaType::QVariantList, QByteArray("\x7f\xff\xff\xff", 4))},
        {"string list of 2^31 strings", variant(QMetaType::QStringList, QByteArray("\x7f\xff\xff\xff", 4))},
        {"30000 nested lists", variant(QMetaType::QVariantList, nested_lists)},
        {"user type", variant(1024, QByteArray(8, '\0'))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A streamed value is stored as an object whose "@variant" key holds the base64 text.
        const QByteArray content = "{\"value\": {\"@variant\": \"" + c.base64 + "\"}}";
        writeRaw(content);
        LogCapture capture;
        const ConfigFile config(path());
        // Each case gives the default 5 with one warning, and reading leaves the file byte for
        // byte as it was.
        EXPECT_EQ(config.getVariant(QStringLiteral("value"), 5).toInt(), 5);
        EXPECT_EQ(capture.texts(Log::Warning).size(), 1u);
        EXPECT_EQ(readRaw(), content);
    }
}

TEST_F(ConfigFileTest, Set_ReplacesTheFileWholeAndLeavesNoStrayFiles)
{
    ConfigFile config(path());
    // Each set writes the file again.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(config.set(QStringLiteral("key%1").arg(i), i));
    ASSERT_TRUE(config.remove(QStringLiteral("key0")));

    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // show up.
    EXPECT_EQ(QDir(dir_.filePath(QStringLiteral("settings"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("editor.json")});
    const QJsonObject written = QJsonDocument::fromJson(readRaw()).object();
    // QJsonObject::keys is sorted, and key0 is gone after the remove.
    EXPECT_EQ(written.keys(), (QStringList{QStringLiteral("key1"), QStringLiteral("key2"), QStringLiteral("key3"),
                                           QStringLiteral("key4")}));
}

TEST_F(ConfigFileTest, FailedWrite_KeepsTheValueWarnsAndFlushRetries)
{
    // A file where the settings folder should be makes every write fail.
    const QString blocker = dir_.filePath(QStringLiteral("settings"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ConfigFile config(path());
    LogCapture capture;
    // set returns false but keeps the value in memory, so getBool still reads true.
    EXPECT_FALSE(config.set(QStringLiteral("flag"), true));
    EXPECT_TRUE(config.getBool(QStringLiteral("flag"), false));
    EXPECT_TRUE(capture.contains("Settings: cannot create the folder of " + path().toStdString()));

    ASSERT_TRUE(QFile::remove(blocker));
    // With the blocker removed, flush creates the folder and writes; a fresh instance then reads
    // the flag from disk.
    EXPECT_TRUE(config.flush());
    EXPECT_TRUE(ConfigFile(path()).getBool(QStringLiteral("flag"), false));
}
