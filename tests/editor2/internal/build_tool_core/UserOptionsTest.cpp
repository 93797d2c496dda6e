/*
 * Tests build::UserOptions: the defaults a new object holds, how its dirty mark and made-dirty
 * event react to setters, what a copy keeps, and the text its log writes. Listener counts the
 * event's raises and can run a hook inside the callback, such as clearing the mark the way a save
 * does, or calling another setter. setterCases pairs each setter with the value a fresh object
 * already holds and with a different value, so one loop checks every setter against the same rule.
 * Each test builds its own UserOptions, so no mark or connection carries from one test to the
 * next.
 */
#include <build_tool_core/UserOptions.h>

#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

#include <functional>

using build::LauncherParameter;
using build::Resolution;
using build::UserOptions;
using namespace build::core_enums;
using Korvane::Log;
using Korvane::testing::LogCapture;

namespace {

// Builds the engine's vector and string types from C strings, so expected lists compare directly
// with what the getters return.
Korvane::Vector<Korvane::String> engineStrings(std::initializer_list<const char *> texts)
{
    Korvane::Vector<Korvane::String> result;
    for (const char *text : texts)
        result.append(Korvane::String(text));
    return result;
}

// Counts the made-dirty events; optionally saves like the front end does, by clearing the mark.
class Listener
{
public:
    // The callback captures this, so the Listener must outlive every change made to the options
    // while it is connected; the connection is held in connection_.
    explicit Listener(UserOptions &options, std::function<void()> onRaised = {})
        : on_raised_(std::move(onRaised))
    {
        options.getEventMadeDirty().connect(connection_, Korvane::MakeCallback([this] {
            // The count is raised before the hook runs, so a hook that changes the options again
            // sees its own raise already counted.
            ++raised_;
            if (on_raised_)
                on_raised_();
        }));
    }

    int raised() const { return raised_; }

private:
    // Optional hook run on each raise; empty by default, in which case only the count changes.
    std::function<void()> on_raised_;
    int raised_ = 0;
    Korvane::EventConnection connection_;
};

// One setter under test: setDefault applies the value a new UserOptions holds, so it must not mark
// anything; setOther applies a value that differs from it.
struct SetterCase
{
    const char *name;
    std::function<void(UserOptions &)> setDefault;
    std::function<void(UserOptions &)> setOther;
};

template <typename T>
SetterCase setter(const char *name, void (UserOptions::*set)(T), std::decay_t<T> same, std::decay_t<T> other)
{
    return {name, [=](UserOptions &o) { (o.*set)(same); }, [=](UserOptions &o) { (o.*set)(other); }};
}

std::vector<SetterCase> setterCases()
{
    using O = UserOptions;
    // A default-constructed KGUID, matching the invalid start world, banner and icon of a new
    // object.
    const Korvane::KGUID none;
    // A parsed id used only as a value that differs from none.
    const Korvane::KGUID guid = Korvane::KGUID::fromString("5c0000000000000000000000000000000000a001");
    return {
        setter("name", &O::setProjectName, QString(), QStringLiteral("A")),
        setter("path", &O::setOutputPath, QString(), QStringLiteral("/b")),
        setter("world", &O::setStartWorld, none, guid),
        setter("banner", &O::setBanner, none, guid),
        setter("icon", &O::setAppIcon, none, guid),
        setter("rules", &O::setCopyRules, {}, {{"", ""}}),
        setter("resolutions", &O::setResolutions, build::defaultResolutions(), build::ultraWideResolutions()),
        setter("selected", &O::setSelectedResolution, 0, -1),
        setter("release", &O::setReleaseMainPath, QString(), QStringLiteral("r")),
        setter("dev", &O::setDevMainPath, QString(), QStringLiteral("d")),
        setter("debug", &O::setDebugMainPath, QString(), QStringLiteral("g")),
        setter("args", &O::setArguments, QString(), QStringLiteral("-x")),
        setter("vrmodes", &O::setVRModes, {}, {VRMode::Varjo}),
        setter("wildcards", &O::setAssetWildcards, build::defaultAssetWildcards(), {{"*.world", true, true}}),
        setter("extensions", &O::setPackExcludeExtensions,
               engineStrings({"cache", "gpu_cache", "exe", "bat", "sh", "pkq", "db", "render"}),
               engineStrings({"cache"})),
        setter("dirs", &O::setPackExcludeDirs, engineStrings({"configs/"}), engineStrings({"Configs/"})),
        setter("files", &O::setPackExcludeFiles, {}, engineStrings({"a.txt"})),
        setter("system", &O::setSystem, System::Windows, System::Linux),
        setter("launcher", &O::setLauncher, Launcher::BinaryFile, Launcher::ScriptFile),
        setter("config", &O::setConfiguration, BuildConfiguration::Release, BuildConfiguration::Development),
        setter("precision", &O::setPrecision, Precision::Double, Precision::Float),
        setter("vapi", &O::setVideoAPI, VideoAPI::Auto, VideoAPI::DX12),
        setter("vdebug", &O::setVideoDebug, VideoDebug::Disabled, VideoDebug::Asserts),
        setter("binary", &O::setBinary, Binary::Release, Binary::Debug),
        setter("fullscreen", &O::setFullscreenMode, FullscreenMode::Disabled, FullscreenMode::BorderlessWindow),
        setter("precompile", &O::setPrecompileShaders, true, false),
        setter("delete", &O::setDeleteUnused, true, false),
        setter("pack", &O::setPackEnabled, false, true),
    };
}

} // namespace

TEST(UserOptions, Construction_HoldsTheDefaultsAndIsClean)
{
    const UserOptions options;
    EXPECT_FALSE(options.isDirty());
    // Excluded content and the boot config path have no setter in setterCases, so only their
    // starting values are checked.
    EXPECT_EQ(options.getExcludedContent(), engineStrings({"configs/editor.boot"}));
    EXPECT_EQ(options.getBootConfigPath(), "configs/default.boot");
    EXPECT_EQ(options.getResolutions(), build::defaultResolutions());
    EXPECT_EQ(options.getAssetWildcards(), build::defaultAssetWildcards());
    EXPECT_EQ(options.getPackExcludeExtensions(),
              engineStrings({"cache", "gpu_cache", "exe", "bat", "sh", "pkq", "db", "render"}));
    EXPECT_EQ(options.getPackExcludeDirs(), engineStrings({"configs/"}));
    EXPECT_TRUE(options.getPackExcludeFiles().empty());
    EXPECT_EQ(options.getSystem(), System::Windows);
    EXPECT_EQ(options.getLauncher(), Launcher::BinaryFile);
    EXPECT_EQ(options.getBinary(), Binary::Release);
    EXPECT_EQ(options.getSelectedResolution(), 0);
    EXPECT_TRUE(options.getPrecompileShaders());
    EXPECT_TRUE(options.getDeleteUnused());
    EXPECT_FALSE(options.getPackEnabled());
    EXPECT_FALSE(options.getStartWorld().isValid());
}

// Every setter: the value already held changes nothing; a new one marks the options dirty and
// raises the event once, however many changes follow.
TEST(UserOptions, Setters_RaiseOnlyOnTheFirstRealChange)
{
    // Each case gets fresh options and a fresh listener, so a mark left by one setter cannot hide
    // a raise from the next.
    for (const SetterCase &c : setterCases()) {
        UserOptions options;
        const Listener listener(options);
        c.setDefault(options);
        EXPECT_FALSE(options.isDirty()) << c.name;
        EXPECT_EQ(listener.raised(), 0) << c.name;
        c.setOther(options);
        EXPECT_TRUE(options.isDirty()) << c.name;
        EXPECT_EQ(listener.raised(), 1) << c.name;
        // The value changes again here, but the mark is already set, so the count stays at one.
        c.setDefault(options);
        EXPECT_EQ(listener.raised(), 1) << c.name;
    }
}

TEST(UserOptions, ListenerThatClears_IsRaisedByEveryChange)
{
    UserOptions options;
    // Clearing inside the callback returns the mark to clean, so each of the two changes raises
    // the event and the options end clean.
    const Listener listener(options, [&options] { options.clearDirty(); });
    options.setProjectName("A");
    options.setProjectName("B");
    EXPECT_EQ(listener.raised(), 2);
    EXPECT_FALSE(options.isDirty());
}

TEST(UserOptions, NoListener_MarkStaysSetAfterTheFirstChange)
{
    UserOptions options;
    options.setArguments("-x");
    // With no listener the mark stays set until cleared by hand; once cleared, the next change
    // sets it again.
    options.clearDirty();
    EXPECT_FALSE(options.isDirty());
    options.setArguments("-y");
    EXPECT_TRUE(options.isDirty());
}

TEST(UserOptions, SetterInsideTheListener_RaisesNothingMore)
{
    UserOptions options;
    // The change made inside the callback takes effect, but the count stays at one.
    const Listener listener(options, [&options] { options.setProjectName("from listener"); });
    options.setProjectName("A");
    EXPECT_EQ(listener.raised(), 1);
    EXPECT_EQ(options.getProjectName(), QStringLiteral("from listener"));
}

TEST(UserOptions, SetLauncherParameters_MarksDirtyEvenWhenEqual)
{
    UserOptions options;
    const Listener listener(options);
    // An empty list still marks and raises, so this setter is left out of the equal-value rule
    // that setterCases checks.
    options.setLauncherParameters({});
    EXPECT_TRUE(options.isDirty());
    EXPECT_EQ(listener.raised(), 1);
}

TEST(UserOptions, Copy_KeepsValuesAndMarkButNotListeners)
{
    UserOptions options;
    const Listener listener(options);
    options.setProjectName("Forest");
    ASSERT_EQ(listener.raised(), 1);

    // The copy keeps the values and the dirty mark, but its event starts with no connections.
    UserOptions copy(options);
    EXPECT_TRUE(copy.isDirty());
    EXPECT_EQ(copy.getProjectName(), QStringLiteral("Forest"));
    EXPECT_TRUE(copy.getEventMadeDirty().empty());

    // Changes to the copy reach neither the original listener nor the original's values.
    copy.clearDirty();
    copy.setOutputPath("/builds");
    EXPECT_EQ(listener.raised(), 1);
    EXPECT_EQ(options.getOutputPath(), QString());

    options.clearDirty();
    // A copy of clean options is clean.
    EXPECT_FALSE(UserOptions(options).isDirty());
}

TEST(UserOptions, Log_DumpsEveryOptionAndMarksTheSelectedResolution)
{
    UserOptions options;
    options.setProjectName("Forest");
    options.setResolutions({Resolution(QSize(1280, 720), QSize(16, 9)), Resolution(QSize(800, 600), QSize(4, 3))});
    options.setSelectedResolution(0);
    options.setVRModes({VRMode::OpenVR, VRMode::OpenXR});
    options.setCopyRules({{"/src/readme.txt", "docs/readme.txt"}});
    // One wildcard with Source true and Primary false, printed later in that order.
    options.setAssetWildcards({{"*.world", true, false}});

    // Collects every log line written while it lives; clear() empties it for the second run.
    LogCapture capture;
    options.log();
    // Strings are printed quoted, invalid ids as empty text, and each VR mode gets its own line.
    // The resolution at the selected index, 0 here, ends with "- SELECTED", and each copy rule is
    // one tab-indented line of from and to.
    EXPECT_EQ(capture.texts(Log::Message), (std::vector<std::string>{
                                               "\n",
                                               "\n",
                                               "[Build Tool] User Options Settings:\n",
                                               "\n",
                                               "Project Name:  \"Forest\"\n",
                                               "Output Path:  \"\"\n",
                                               "System:  Windows\n",
                                               "Configuration:  Release\n",
                                               "Precision:  Double\n",
                                               "Start World:  \n",
                                               "Banner:  \n",
                                               "App icon:  \n",
                                               "Resolutions:\n",
                                               "1280x720 [16:9]  - SELECTED\n",
                                               "800x600 [4:3]\n",
                                               "Video API:  Auto\n",
                                               "Launcher:  BinaryFile\n",
                                               "Enabled VR Mode:  OpenVR\n",
                                               "Enabled VR Mode:  OpenXR\n",
                                               "Video Debug:  Disabled\n",
                                               "Binary:  Release\n",
                                               "Release Main Name:  \"\"\n",
                                               "Development Main Name:  \"\"\n",
                                               "Debug Main Name:  \"\"\n",
                                               "Precompile Shaders:  true\n",
                                               "Fullscreen:  Disabled\n",
                                               "Delete Unused:  true\n",
                                               "Arguments:  \"\"\n",
                                               "Copy Rules: {from} : {to}\n",
                                               "\t{ \"/src/readme.txt\" } : { \"docs/readme.txt\" }\n",
                                               "Wildcards:\n",
                                               "Wildcard:  \"*.world\" , Source:  true , Primary:  false\n",
                                               "\n",
                                               "\n",
                                           }));

    // With -1 no index matches, so no line may carry the marker.
    options.setSelectedResolution(-1);
    capture.clear();
    options.log();
    for (const std::string &line : capture.texts(Log::Message))
        EXPECT_EQ(line.find("SELECTED"), std::string::npos) << line;
}
