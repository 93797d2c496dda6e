/*
 * Checks makeLauncherCommandLine, which turns UserOptions and PipelinePaths into fixed launcher
 * arguments plus a list of choice parameters, and makeDataPath, which gives the data folder
 * relative to the binary folder. Each case starts from defaults(), applies one change, compares
 * args directly and compares params through describe(), which flattens every parameter into one
 * line. The Showcase project is loaded once for the suite because the start-world cases need
 * Korvane::FileSystem to resolve levels/city.world.
 */
#include <build_tool_utils/DefaultLauncherParameters.h>

#include <build_tool_core/Pipeline.h>
#include <build_tool_core/Resolution.h>
#include <build_tool_core/UserOptions.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneFileSystem.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Lets gtest print QString values in failure messages as quoted text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace build;
using core_enums::BuildConfiguration;
using core_enums::FullscreenMode;
using core_enums::VRMode;

// "label [index]: text {args} | text {args}" for every parameter, so a case reads as one text.
QStringList describe(const QVector<LauncherParameter> &parameters)
{
    // For userParameter("First") this yields "First [0]: one {-one}".
    QStringList texts;
    for (const LauncherParameter &parameter : parameters) {
        QStringList items;
        for (const LauncherParameter::Item &item : parameter.choice.items)
            items << item.first + QStringLiteral(" {") + item.second.join(QLatin1Char(' ')) + QLatin1Char('}');
        texts << QStringLiteral("%1 [%2]: %3").arg(parameter.choice.label).arg(parameter.choice.index).arg(items.join(" | "));
    }
    return texts;
}

// The Fullscreen parameter at index 0 (Disabled); cases with another mode swap "[0]" for 1
// (Enabled) or 2 (Borderlesswindow).
const QString FullscreenDisabled = QStringLiteral(
    "Fullscreen [0]: Disabled {-main_window_borders 1 -main_window_fullscreen 0} | Enabled {-main_window_borders 1 "
    "-main_window_fullscreen 1} | Borderlesswindow {-main_window_borders 0 -main_window_fullscreen 0}");

// A one-item Choice parameter, used to see where user parameters land among the built-in ones.
LauncherParameter userParameter(const char *label)
{
    LauncherParameter parameter;
    parameter.type = launcher_enums::LauncherParameterType::Choice;
    parameter.choice.label = QLatin1String(label);
    parameter.choice.items = {{QStringLiteral("one"), {QStringLiteral("-one")}}};
    return parameter;
}

class DefaultLauncherParametersTest : public ::testing::Test
{
protected:
    // Static so one project serves every test of the suite; the other test here does not use it.
    static void SetUpTestSuite() { project_ = std::make_unique<testsupport::ProjectFixture>("Showcase"); }
    static void TearDownTestSuite() { project_.reset(); }

    // Options as a new options object has them, with no resolutions.
    static UserOptions defaults()
    {
        UserOptions options;
        // An empty resolution list means no Resolution parameter unless a case adds one.
        options.setResolutions({});
        options.setConfiguration(BuildConfiguration::Release);
        return options;
    }

    static std::unique_ptr<testsupport::ProjectFixture> project_;
};

std::unique_ptr<testsupport::ProjectFixture> DefaultLauncherParametersTest::project_;

TEST_F(DefaultLauncherParametersTest, CommandLine_ArgumentsAndParametersPerOptions)
{
    ASSERT_TRUE(project_->isValid());
    const Korvane::KGUID city = Korvane::FileSystem::getGUID("levels/city.world");
    ASSERT_TRUE(city.isValid());
    // Base arguments always come first and the data path last; extra arguments follow the data
    // path.
    const QStringList base{"-video_app", "auto", "-sound_app", "auto"};
    const QStringList data{"-data_path", "../data/"};

    struct Case
    {
        const char *name;
        std::function<void(UserOptions &)> change;
        QStringList args;
        QStringList params;
    };
    // A start world becomes a console command naming the world without its extension, and a GUID
    // that FileSystem does not know adds nothing. Quoted extra arguments stay one item. Repeated
    // VR modes collapse into a fixed item order, and Disabled alone gives no VR parameter.
    const Case cases[] = {
        {"Defaults", [](UserOptions &) {}, base + data, {FullscreenDisabled}},
        {"StartWorld", [&](UserOptions &o) { o.setStartWorld(city); },
         base + QStringList{"-console_command", "world_load \"levels/city\""} + data, {FullscreenDisabled}},
        {"UnknownStartWorld", [](UserOptions &o) { o.setStartWorld(Korvane::KGUID::fromVirtualPath("gone.world")); },
         base + data, {FullscreenDisabled}},
        {"ExtraArguments", [](UserOptions &o) { o.setArguments("-a \"two words\""); }, base + data + QStringList{"-a", "two words"},
         {FullscreenDisabled}},
        {"VrModes",
         [](UserOptions &o) { o.setVRModes({VRMode::Varjo, VRMode::OpenVR, VRMode::Disabled, VRMode::Varjo}); },
         base + data,
         {"VR Mode [1]: Disabled {} | OpenVR {-vr_app openvr} | Varjo {-vr_app varjo}", FullscreenDisabled}},
        {"OnlyDisabledVr", [](UserOptions &o) { o.setVRModes({VRMode::Disabled}); }, base + data, {FullscreenDisabled}},
        {"ResolutionInFullscreen",
         [](UserOptions &o) {
             // Selecting the second resolution gives index 1, and fullscreen adds the display-mode
             // flag to every item.
             o.setResolutions({Resolution({1920, 1080}, {16, 9}), Resolution({1280, 720}, {16, 9})});
             o.setSelectedResolution(1);
             o.setFullscreenMode(FullscreenMode::Enabled);
         },
         base + data,
         {"Resolution [1]: 1920x1080 [16:9] {-main_window_fullscreen_display_mode 1 -main_window_size 1920 1080} | "
          "1280x720 [16:9] {-main_window_fullscreen_display_mode 1 -main_window_size 1280 720}",
          QString(FullscreenDisabled).replace("[0]", "[1]")}},
        {"ResolutionBorderless",
         [](UserOptions &o) {
             // In borderless mode the items carry only the window size, and Fullscreen shows index
             // 2.
             o.setResolutions({Resolution({1280, 720}, {16, 9})});
             o.setFullscreenMode(FullscreenMode::BorderlessWindow);
         },
         base + data,
         {"Resolution [0]: 1280x720 [16:9] {-main_window_size 1280 720}", QString(FullscreenDisabled).replace("[0]", "[2]")}},
        {"DevelopmentWithUserParameters",
         [](UserOptions &o) {
             // User parameters come first, then Fullscreen, then a Video Debug parameter whose
             // index 2 is Asserts; the Release defaults show none.
             o.setConfiguration(BuildConfiguration::Development);
             o.setVideoDebug(core_enums::VideoDebug::Asserts);
             o.setLauncherParameters({userParameter("First"), userParameter("Second")});
         },
         base + data,
         {"First [0]: one {-one}", "Second [0]: one {-one}", FullscreenDisabled,
          "Video Debug [2]: Disabled {-video_debug 0} | Messages {-video_debug 1} | Asserts {-video_debug 2}"}},
    };
    for (const Case &c : cases) {
        UserOptions options = defaults();
        c.change(options);

        // Default-built paths, whose data path the cases expect to be "../data/".
        const LauncherCommandLine command_line = makeLauncherCommandLine(options, PipelinePaths());

        EXPECT_EQ(command_line.args, c.args) << c.name;
        EXPECT_EQ(describe(command_line.params), c.params) << c.name;
    }
}

TEST(DefaultLauncherParameters, DataPath_OneStepUpPerBinaryFolderLevel)
{
    const struct
    {
        const char *bin;
        const char *data;
        const char *expected;
    } cases[] = {{"bin/", "data/", "../data/"}, {"bin/x64/", "content/", "../../content/"}, {"", "data/", "data/"},
                 {"", "", ""}};
    for (const auto &c : cases) {
        PipelinePaths paths;
        paths.output_bin_dir = QLatin1String(c.bin);
        paths.output_data_dir = QLatin1String(c.data);
        // One "../" per folder level of output_bin_dir: "bin/x64/" gives "../../content/", an
        // empty bin folder gives the data folder unchanged, and both empty give "".
        EXPECT_EQ(makeDataPath(paths), QLatin1String(c.expected)) << c.bin << c.data;
    }
}

} // namespace
