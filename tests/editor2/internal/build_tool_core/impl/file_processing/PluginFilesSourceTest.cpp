/*
 * Tests the plug-in stage. pluginBaseName strips the "Korvane" prefix and the "_plugin" suffix
 * only where they appear with that exact case. PluginFilesSource takes each named plug-in's
 * library in the naming chosen by system, build flavour and precision, plus the dependency files
 * and folders tied to that plug-in's base name. PluginTree builds a temporary bin folder, gives
 * the stage one plug-in folder per name and returns the collected pairs as text. Missing libraries
 * or dependencies only warn, and the stage still succeeds.
 */
#include <build_tool_core/impl/file_processing/PluginFilesSource.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <korvane/testing/LogCapture.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using build::core_enums::Precision;
using build::core_enums::System;
using Korvane::Log;

TEST(PluginFilesSource, BaseNameDropsOnlyPresentPrefixAndSuffix)
{
    // "korvaneSteam_Plugin" stays whole because both the prefix and the suffix match
    // case-sensitively, while "Korvane_plugin" loses both and leaves an empty base.
    const std::pair<QString, QString> cases[] = {
        {"KorvaneSteam_plugin", "Steam"}, {"Steam_plugin", "Steam"},     {"KorvaneSteam", "Steam"},
        {"Steam", "Steam"},               {"korvaneSteam_Plugin", "korvaneSteam_Plugin"},
        {"Korvane_plugin", ""},           {"", ""},
    };
    for (const auto &[name, base] : cases)
        EXPECT_EQ(build::pluginBaseName(name), base) << qPrintable(name);
}

// A bin folder whose plug-ins lie in "plugins/Korvane/<base>/".
class PluginTree
{
public:
    explicit PluginTree(const QStringList &files)
    {
        // Each listed path is created under bin(), so a test's files are exactly what the stage
        // can find there.
        for (const QString &file : files)
            buildtest::writeFile(bin() + file);
    }

    QString bin() const { return dir_.path() + "/bin/"; }

    QStringList collect(build::BinaryTraits traits, const QStringList &names, bool *result = nullptr) const
    {
        QVector<build::PluginPath> plugins;
        for (const QString &name : names) {
            // For "KorvaneSteam_plugin" the folder is "plugins/Korvane/Steam/", passed as both of
            // the first two PluginPath fields.
            const QString folder = "plugins/Korvane/" + build::pluginBaseName(name) + '/';
            plugins.append({folder, folder, name});
        }
        build::PluginFilesSource source(traits, bin(), "bin/", plugins);
        // collectPairs writes each pair as "<source relative to bin()> -> <destination>", the same
        // form sameRelative builds.
        return pipelinetest::collectPairs(source, bin(), result);
    }

private:
    QTemporaryDir dir_;
};

// Expected pairs when each file keeps its path below "bin/"; for example, "a.so" gives "a.so ->
// bin/a.so".
QStringList sameRelative(const QStringList &files)
{
    QStringList pairs;
    for (const QString &file : files)
        pairs << file + " -> bin/" + file;
    return pairs;
}

TEST(PluginFilesSource, DependencyFilesAndFoldersBySystemAndNaming)
{
    struct Case
    {
        const char *name;
        build::BinaryTraits traits;
        QString plugin;
        QStringList files;
    };
    // The second argument separates release from debug: with false, the HLA case below expects the
    // "x64d" library name.
    const build::BinaryTraits windows_release(System::Windows, true, Precision::Double);
    const build::BinaryTraits windows_debug(System::Windows, false, Precision::Double);
    const build::BinaryTraits linux_release(System::Linux, true, Precision::Float);
    const QString hla = "plugins/Korvane/IGConnectorHLA/";
    // Windows double release libraries end in "_double_x64.dll", and Linux float ones are
    // "lib<name>_x64.so" with no precision part. The debug HLA build takes both the plain and the
    // "d" named dependency libraries, and Kinect brings its NuiDatabase folder with its subfolder.
    const Case cases[] = {
        {"steam on windows", windows_release, "KorvaneSteam_plugin",
         {"plugins/Korvane/Steam/KorvaneSteam_plugin_double_x64.dll", "plugins/Korvane/Steam/steam_api64.dll",
          "plugins/Korvane/Steam/steam_appid.txt"}},
        {"steam on linux", linux_release, "KorvaneSteam_plugin",
         {"plugins/Korvane/Steam/libKorvaneSteam_plugin_x64.so", "plugins/Korvane/Steam/libsteam_api.so",
          "plugins/Korvane/Steam/steam_appid.txt"}},
        {"varjo brings openvr", windows_release, "KorvaneVarjo_plugin",
         {"plugins/Korvane/Varjo/KorvaneVarjo_plugin_double_x64.dll", "plugins/Korvane/Varjo/openvr_api.dll",
          "plugins/Korvane/Varjo/VarjoLib.dll"}},
        {"hla release-like: four libraries", windows_release, "IGConnectorHLA_plugin",
         {hla + "IGConnectorHLA_plugin_double_x64.dll", hla + "CERTI.dll", hla + "RTI-NG.dll", hla + "FedTime.dll",
          hla + "HLA.dll"}},
        {"hla debug: eight libraries", windows_debug, "IGConnectorHLA_plugin",
         {hla + "IGConnectorHLA_plugin_double_x64d.dll", hla + "CERTI.dll", hla + "RTI-NG.dll", hla + "FedTime.dll",
          hla + "HLA.dll", hla + "CERTId.dll", hla + "RTI-NGd.dll", hla + "FedTimed.dll", hla + "HLAd.dll"}},
        {"kinect with its folder", windows_release, "KorvaneKinect_plugin",
         {"plugins/Korvane/Kinect/KorvaneKinect_plugin_double_x64.dll", "plugins/Korvane/Kinect/Kinect20.Face.dll",
          "plugins/Korvane/Kinect/NuiDatabase/a.db", "plugins/Korvane/Kinect/NuiDatabase/sub/b.db"}},
        {"any other plug-in: its library only", linux_release, "KorvaneFoo_plugin",
         {"plugins/Korvane/Foo/libKorvaneFoo_plugin_x64.so"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // The unrelated library in another plug-in folder must never appear, so each expectation
        // is exactly the case's own files.
        const PluginTree tree(test.files + QStringList{"plugins/Korvane/Other/unrelated.dll"});
        Korvane::testing::LogCapture log;
        bool result = false;
        EXPECT_EQ(tree.collect(test.traits, {test.plugin}, &result), sameRelative(test.files));
        EXPECT_TRUE(result);
        // No warnings are expected here, since every file the stage looks for was written.
        EXPECT_TRUE(log.texts(Log::Warning).empty());
    }
}

TEST(PluginFilesSource, MissingFilesWarnAndTheBuildGoesOn)
{
    // The Steam library exists only in its debug naming: skipped with its dependencies, one line.
    const PluginTree tree({"plugins/Korvane/Steam/libKorvaneSteam_plugin_x64d.so",
                           "plugins/Korvane/Steam/libsteam_api.so",
                           "plugins/Korvane/OpenVR/libKorvaneOpenVR_plugin_x64.so"});
    Korvane::testing::LogCapture log;
    bool result = false;

    // OpenVR's library is still collected although its dependency libopenvr_api.so was never
    // written, and the result stays true.
    EXPECT_EQ(tree.collect(build::BinaryTraits(System::Linux, true, Precision::Float),
                           {"KorvaneSteam_plugin", "KorvaneOpenVR_plugin"}, &result),
              sameRelative({"plugins/Korvane/OpenVR/libKorvaneOpenVR_plugin_x64.so"}));

    EXPECT_TRUE(result);
    // There is one warning per plug-in: Steam's names the release-named library it looked for, and
    // OpenVR's names the missing dependency.
    EXPECT_EQ(log.texts(Log::Warning),
              (std::vector<std::string>{
                  "[Build Tool] Plugin file not found (" + tree.bin().toStdString()
                      + "plugins/Korvane/Steam/libKorvaneSteam_plugin_x64.so).\n",
                  "[Build Tool] Plugin dependency file not found (" + tree.bin().toStdString()
                      + "plugins/Korvane/OpenVR/libopenvr_api.so).\n"}));
}

} // namespace
