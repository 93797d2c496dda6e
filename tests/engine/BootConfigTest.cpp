/*
 * Tests BootConfig, a process-wide set of named string parameters tied to a file path. load()
 * replaces the values from a <boot> file, save() writes them back, and typed getters and setters
 * work on the same values. Each test writes its files into a temporary folder. The fixture resets
 * the shared state before and after each test, so no test sees another's values. Saved files are
 * checked through the engine's Xml reader, which shows parameter order, kept unknown items and
 * which values are absent.
 */
#include <korvane/KorvaneBootConfig.h>

#include <korvane/KorvaneXml.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Korvane::BootConfig;

// Boot configurations in a temporary folder, named by absolute paths so no file system is needed.
class BootConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // BootConfig state outlives each test, so it is reset first.
        BootConfig::reset();
    }

    void TearDown() override
    {
        // Clearing the path as well means a later test does not start with a path into this test's
        // deleted folder.
        BootConfig::setPath(nullptr);
        BootConfig::reset();
    }

    std::string path(const char *name) const { return folder_.filePath(QString::fromUtf8(name)).toStdString(); }

    std::string write(const char *name, const char *content) const
    {
        const std::string file = path(name);
        QFile out(QString::fromStdString(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The QFile closes when it goes out of scope at return, so the content is on disk before
        // the caller loads it.
        out.write(content);
        return file;
    }

    // The parameters a saved file holds, in order, as "name=value".
    static std::vector<std::string> savedParameters(const std::string &file)
    {
        Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create();
        EXPECT_TRUE(xml->load(file.c_str()));
        std::vector<std::string> parameters;
        for (int i = 0; i < xml->getNumChildren(); ++i) {
            const auto child = xml->getChild(i);
            // Only <param> children count; other elements, such as <plugins>, are skipped.
            if (std::string(child->getName()) == "param")
                parameters.push_back(std::string(child->getArg("name")) + "=" + child->getData());
        }
        return parameters;
    }

    QTemporaryDir folder_;
};

TEST_F(BootConfigTest, Reset_AnyState_GivesDefaults)
{
    BootConfig::setWindowTitle("Mine");
    BootConfig::set("custom", "1");
    // Setting null removes the value, yet reset must still bring it back as "".
    BootConfig::setEditorScript(nullptr);
    BootConfig::reset();

    EXPECT_STREQ(BootConfig::getWindowTitle(), "Korvane");
    EXPECT_STREQ(BootConfig::getWindowIconPath(), "");
    EXPECT_STREQ(BootConfig::getEditorScript(), "");
    EXPECT_STREQ(BootConfig::getEditorCache(), "");
    EXPECT_EQ(BootConfig::getMaterialsLoadingMode(), 0);
    // An unknown name set before reset is gone afterwards, so get returns null.
    EXPECT_EQ(BootConfig::get("custom"), nullptr);

    BootConfig::setPath(path("defaults.boot").c_str());
    ASSERT_TRUE(BootConfig::save());
    const std::vector<std::string> expected = {"window_title=Korvane", "window_icon_path=", "editor_script=",
                                               "editor_cache=", "materials_loading_mode=0"};
    // The five known parameters are written in this fixed order, empty values included.
    EXPECT_EQ(savedParameters(path("defaults.boot")), expected);
}

TEST_F(BootConfigTest, LoadSave_UnknownParameters_KeptInPlace)
{
    const std::string source = write("editor.boot",
                                     "<?xml version=\"1.0\"?>\n"
                                     "<boot version=\"2.17.0.0\" flavour=\"custom\">\n"
                                     "  <!-- written by hand -->\n"
                                     "  <param name=\"window_title\">Showcase</param>\n"
                                     "  <param name=\"render_quality\">high</param>\n"
                                     "  <plugins><plugin>Forest</plugin></plugins>\n"
                                     "  <param name=\"materials_loading_mode\">1</param>\n"
                                     "</boot>\n");
    BootConfig::setPath(source.c_str());
    ASSERT_TRUE(BootConfig::load());
    EXPECT_STREQ(BootConfig::getWindowTitle(), "Showcase");
    // Parameters the config does not know are kept and can be read through get.
    EXPECT_STREQ(BootConfig::get("render_quality"), "high");
    EXPECT_EQ(BootConfig::getMaterialsLoadingMode(), 1);
    EXPECT_EQ(BootConfig::getEditorScript(), nullptr) << "a file replaces the defaults";

    BootConfig::setWindowTitle("Renamed");
    BootConfig::setEditorCache("editor.cache");
    const std::string target = path("copy.boot");
    BootConfig::setPath(target.c_str());
    // Saving to a new path still carries what was loaded from the source. Unknown parameters stay
    // in place, the <plugins> element and the flavour attribute are kept, and the version
    // attribute is rewritten.
    ASSERT_TRUE(BootConfig::save());
    EXPECT_STREQ(BootConfig::getPath(), target.c_str());

    // Existing parameters keep their places; editor_cache was not in the file, so it is appended
    // last.
    const std::vector<std::string> expected = {"window_title=Renamed", "render_quality=high",
                                               "materials_loading_mode=1", "editor_cache=editor.cache"};
    EXPECT_EQ(savedParameters(target), expected);
    Korvane::Ptr<Korvane::Xml> saved = Korvane::Xml::create();
    ASSERT_TRUE(saved->load(target.c_str()));
    EXPECT_STREQ(saved->getArg("version"), "2.19.0.3");
    EXPECT_STREQ(saved->getArg("flavour"), "custom");
    ASSERT_TRUE(saved->getChild("plugins"));
    EXPECT_STREQ(saved->getChild("plugins")->getChild("plugin")->getData(), "Forest");
}

TEST_F(BootConfigTest, Save_NothingChanged_KeepsTheFilesBytes)
{
    // Written by hand in another form than the engine writes: empty elements closed apart.
    const QByteArray content = "<?xml version=\"1.0\"?>\n"
                               "<boot version=\"2.19.0.3\">\n"
                               "    <param name=\"window_title\">Showcase</param>\n"
                               "    <param name=\"editor_script\"></param>\n"
                               "</boot>\n";
    const std::string file = write("editor.boot", content.constData());
    BootConfig::setPath(file.c_str());
    ASSERT_TRUE(BootConfig::load());
    const auto bytes = [&file] {
        QFile in(QString::fromStdString(file));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };

    // With no value changed, save leaves the hand-written bytes as they were, including the
    // separate closing tag of the empty element.
    ASSERT_TRUE(BootConfig::save());
    EXPECT_EQ(bytes(), content);

    BootConfig::setWindowTitle("Renamed");
    ASSERT_TRUE(BootConfig::save());
    // One change makes save rewrite the file in the engine's own form, so the bytes differ while
    // both values survive.
    EXPECT_NE(bytes(), content);
    EXPECT_EQ(savedParameters(file), (std::vector<std::string>{"window_title=Renamed", "editor_script="}));
}

// A new temporary file is empty: saving into it reads nothing and says nothing.
TEST_F(BootConfigTest, Save_IntoAnEmptyFile_WritesItQuietly)
{
    const std::string file = write("copy.boot", "");
    BootConfig::setPath(file.c_str());
    BootConfig::setWindowTitle("Copy");
    Korvane::testing::LogCapture log;
    ASSERT_TRUE(BootConfig::save());
    // The message is only evaluated when the check fails, so front() is read only when at least
    // one line was logged.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(savedParameters(file).front(), "window_title=Copy");
}

TEST_F(BootConfigTest, Load_UnusableFile_FalseAndValuesKept)
{
    // Each case names the log level its single message must use: a missing file and broken XML
    // give warnings, while a well-formed file with the wrong root gives an error.
    const struct
    {
        const char *name;
        const char *content; // null: no file at all
        Korvane::Log::Level level;
    } cases[] = {
        {"missing.boot", nullptr, Korvane::Log::Warning},
        {"world.boot", "<world version=\"2.19.0.3\"/>", Korvane::Log::Error},
        {"broken.boot", "<boot><param name=\"x\">", Korvane::Log::Warning},
    };
    for (const auto &c : cases) {
        BootConfig::setWindowTitle("Kept");
        BootConfig::set("mine", "1");
        const std::string file = c.content ? write(c.name, c.content) : path(c.name);
        BootConfig::setPath(file.c_str());
        Korvane::testing::LogCapture log;
        EXPECT_FALSE(BootConfig::load()) << c.name;
        EXPECT_STREQ(BootConfig::getWindowTitle(), "Kept") << c.name;
        EXPECT_STREQ(BootConfig::get("mine"), "1") << c.name;
        EXPECT_EQ(log.texts(c.level).size(), 1u) << c.name;
    }
}

TEST_F(BootConfigTest, Set_NullValue_RemovesEveryCopyOfParameter)
{
    const std::string source = write("twice.boot",
                                     "<boot version=\"2.19.0.3\">"
                                     "<param name=\"editor_script\">a.ypk</param>"
                                     "<param name=\"window_title\">T</param>"
                                     "<param name=\"editor_script\">b.ypk</param>"
                                     "</boot>");
    BootConfig::setPath(source.c_str());
    ASSERT_TRUE(BootConfig::load());
    EXPECT_STREQ(BootConfig::getEditorScript(), "a.ypk") << "the first copy counts";

    BootConfig::setEditorScript("c.ypk");
    ASSERT_TRUE(BootConfig::save());
    // Setting the value writes it into the first copy and drops the second, so one editor_script
    // remains, in the first place.
    EXPECT_EQ(savedParameters(source), (std::vector<std::string>{"editor_script=c.ypk", "window_title=T"}));

    BootConfig::setEditorScript(nullptr);
    EXPECT_EQ(BootConfig::getEditorScript(), nullptr);
    BootConfig::setWindowIconPath("");
    EXPECT_STREQ(BootConfig::getWindowIconPath(), "") << "an empty value is still a value";
    ASSERT_TRUE(BootConfig::save());
    // Null removes the parameter from the file. The empty icon path is still saved, appended after
    // window_title.
    EXPECT_EQ(savedParameters(source), (std::vector<std::string>{"window_title=T", "window_icon_path="}));
}

TEST_F(BootConfigTest, Save_NoPathOrNewFolder_FailsOrCreatesFolder)
{
    BootConfig::setPath("");
    // An empty path counts as none, so getPath returns null.
    EXPECT_EQ(BootConfig::getPath(), nullptr);
    Korvane::testing::LogCapture log;
    EXPECT_FALSE(BootConfig::save());
    EXPECT_FALSE(BootConfig::load());
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              (std::vector<std::string>{"BootConfig::save(): no file name\n", "BootConfig::load(): no file name\n"}));

    const std::string nested = path("configs/sub/new.boot");
    BootConfig::setPath(nested.c_str());
    BootConfig::setMaterialsLoadingMode(1);
    // save creates the missing configs/sub folders. reset keeps the path, which is why the load
    // that follows reads the same file and gets mode 1 back.
    ASSERT_TRUE(BootConfig::save());
    BootConfig::reset();
    ASSERT_TRUE(BootConfig::load());
    EXPECT_EQ(BootConfig::getMaterialsLoadingMode(), 1);
}

} // namespace
