/*
 * Tests the sources that list engine files, checking the extra runtime and cache files, the engine
 * library and the sound library. Each case builds a temporary engine tree holding only the files
 * it names, then builds a source over that tree. It collects the pairs through
 * pipelinetest::collectPairs, relative to the tree root. It then compares the pairs in order, the
 * result flag, and the captured log lines at each level. Expected log texts use "<root>" for the
 * tree path, and withRoot fills it in before comparison.
 */
#include <build_tool_core/impl/file_processing/EngineFilesSources.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <korvane/testing/LogCapture.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using build::core_enums::Precision;
using build::core_enums::System;
using build::core_enums::VideoAPI;
using build::core_enums::VRMode;
using Korvane::Log;
using Strings = std::vector<std::string>;

// Folders of one engine: "bin/", "data/", "cache/" and the system cache "cache/system.cache".
class EngineTree
{
public:
    // Creates the three folders even when a case lists no files, as in the "linux runtime missing"
    // row, so rows differ only in the files they name.
    explicit EngineTree(const QStringList &files)
    {
        for (const QString folder : {"bin", "data", "cache"})
            QDir().mkpath(path(folder));
        for (const QString &file : files)
            buildtest::writeFile(path(file));
    }

    // With the default empty argument this gives the root with a trailing slash. That is the form
    // that replaces "<root>", so "<root>cache/x" joins without a doubled or missing separator.
    QString path(const QString &relative = QString()) const { return dir_.path() + '/' + relative; }

    // Passes the tree's absolute bin, data and cache folders and the system cache file as sources,
    // with "bin/" and "data/" as destination prefixes. The expected pairs therefore end in paths
    // like "data/korvane.cache".
    build::ExtraEngineFilesSource extraSource(System system, VideoAPI video_api, QList<VRMode> vr_modes) const
    {
        return build::ExtraEngineFilesSource(system, video_api, std::move(vr_modes), path("bin/"), path("data/"),
                                             path("cache/"), path("cache/system.cache"), "bin/", "data/");
    }

private:
    // The temporary directory is deleted with the EngineTree, so each row in the loop starts from
    // an empty tree.
    QTemporaryDir dir_;
};

// Listed in the order the Windows rows expect their runtime pairs.
const QStringList WindowsRuntime
    = {"bin/msvcp140.dll", "bin/vcruntime140.dll", "bin/d3dcompiler_47.dll", "bin/dxil.dll", "bin/dxcompiler.dll"};

// Each runtime file keeps its relative path, for example "bin/dxil.dll -> bin/dxil.dll".
QStringList windowsRuntimePairs()
{
    QStringList pairs;
    for (const QString &file : WindowsRuntime)
        pairs << file + " -> " + file;
    return pairs;
}

// One row: the source's inputs, the files present, the expected result, the expected pairs in
// order, and the expected log lines.
struct ExtraCase
{
    const char *name;
    System system;
    VideoAPI video_api;
    QList<VRMode> vr_modes;
    QStringList files;
    // A false row can still list pairs made before the failure, as in the row that lists
    // msvcp140.dll before stopping at the missing vcruntime140.dll.
    bool result;
    QStringList pairs;
    // Per level, with "<root>" standing for the engine's folder.
    Strings errors;
    Strings warnings;
    Strings infos;
};

// Replaces every "<root>" marker, searching again from the start after each replacement. With root
// "/tmp/a/", "<root>bin/x.dll" becomes "/tmp/a/bin/x.dll".
std::string withRoot(std::string text, const QString &root)
{
    const std::string marker = "<root>";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker))
        text.replace(at, marker.size(), root.toStdString());
    return text;
}

TEST(ExtraEngineFilesSource, FilesBySystemVideoApiAndVrMode)
{
    // Used by the Linux DirectX row, where the missing system cache is expected as an info
    // message, not an error.
    const QString missing_system_cache = "[Build Tool] File doesn't exist (<root>cache/system.cache).\n";
    // The rows expect a missing cache to be logged as a message while the result stays true. A
    // missing runtime library is an error and makes the result false. A file found only under
    // "bin/x64/" is listed with "x64/" dropped from its destination, except the VR library, which
    // has no such fallback.
    const ExtraCase cases[] = {
        {"windows auto: runtime, d3d11 cache, system cache", System::Windows, VideoAPI::Auto, {},
         WindowsRuntime + QStringList{"cache/shader_d3d11.cache", "cache/system.cache"}, true,
         windowsRuntimePairs()
             + QStringList{"cache/shader_d3d11.cache -> data/shader_d3d11.cache",
                           "cache/system.cache -> data/korvane.cache"},
         {}, {}, {}},
        {"windows x64 fallback lands in bin", System::Windows, VideoAPI::DX11, {},
         {"bin/msvcp140.dll", "bin/x64/vcruntime140.dll", "bin/d3dcompiler_47.dll", "bin/x64/dxil.dll",
          "bin/dxcompiler.dll", "cache/system.cache"},
         true,
         {"bin/msvcp140.dll -> bin/msvcp140.dll", "bin/x64/vcruntime140.dll -> bin/vcruntime140.dll",
          "bin/d3dcompiler_47.dll -> bin/d3dcompiler_47.dll", "bin/x64/dxil.dll -> bin/dxil.dll",
          "bin/dxcompiler.dll -> bin/dxcompiler.dll", "cache/system.cache -> data/korvane.cache"},
         {}, {}, {"[Build Tool] File doesn't exist (<root>cache/shader_d3d11.cache).\n"}},
        {"windows runtime missing: first path named, later names untried", System::Windows, VideoAPI::Auto, {},
         {"bin/msvcp140.dll", "bin/dxil.dll"}, false, {"bin/msvcp140.dll -> bin/msvcp140.dll"},
         {"[Build Tool] File doesn't exist (<root>bin/vcruntime140.dll).\n"}, {}, {}},
        {"windows dx12 with varjo", System::Windows, VideoAPI::DX12, {VRMode::OpenVR, VRMode::Varjo},
         WindowsRuntime + QStringList{"bin/VarjoLib.dll", "cache/shader_d3d12_dxc.cache", "cache/system.cache"}, true,
         windowsRuntimePairs()
             + QStringList{"bin/VarjoLib.dll -> bin/VarjoLib.dll",
                           "cache/shader_d3d12_dxc.cache -> data/shader_d3d12_dxc.cache",
                           "cache/system.cache -> data/korvane.cache"},
         {}, {}, {"[Build Tool] File doesn't exist (<root>cache/pso_log_d3d12_dxc.cache).\n"}},
        {"windows varjo library has no x64 fallback", System::Windows, VideoAPI::Vulkan, {VRMode::Varjo},
         WindowsRuntime + QStringList{"bin/x64/VarjoLib.dll"}, false, windowsRuntimePairs(),
         {"[Build Tool] File doesn't exist (<root>bin/VarjoLib.dll).\n"}, {}, {}},
        {"windows openvr and openxr add no vr library", System::Windows, VideoAPI::Vulkan,
         {VRMode::OpenVR, VRMode::OpenXR},
         WindowsRuntime + QStringList{"cache/shader_vk.cache", "cache/pso_log_vk.cache", "cache/system.cache"}, true,
         windowsRuntimePairs()
             + QStringList{"cache/shader_vk.cache -> data/shader_vk.cache",
                           "cache/pso_log_vk.cache -> data/pso_log_vk.cache",
                           "cache/system.cache -> data/korvane.cache"},
         {}, {}, {}},
        {"linux directx: warning and no caches", System::Linux, VideoAPI::DX12, {},
         {"bin/x64/libdxcompiler.so", "cache/shader_d3d12_dxc.cache"}, true,
         {"bin/x64/libdxcompiler.so -> bin/libdxcompiler.so"}, {},
         {"[Build Tool] Video API (Direct X) is not available for Linux.\n"},
         {missing_system_cache.toStdString()}},
        {"linux vulkan with core package and core folder", System::Linux, VideoAPI::Vulkan, {},
         {"bin/libdxcompiler.so", "data/core.pkq", "data/core/base.mat", "data/core/textures/white.png",
          "cache/shader_vk.cache", "cache/system.cache"},
         true,
         {"bin/libdxcompiler.so -> bin/libdxcompiler.so", "data/core.pkq -> data/core.pkq",
          "data/core/base.mat -> data/core/base.mat", "data/core/textures/white.png -> data/core/textures/white.png",
          "cache/shader_vk.cache -> data/shader_vk.cache", "cache/system.cache -> data/korvane.cache"},
         {}, {}, {"[Build Tool] File doesn't exist (<root>cache/pso_log_vk.cache).\n"}},
        {"linux runtime missing", System::Linux, VideoAPI::Vulkan, {}, {}, false, {},
         {"[Build Tool] File doesn't exist (<root>bin/libdxcompiler.so).\n"}, {}, {}},
    };
    // Every row gets its own tree and log capture, so files and messages from one row never reach
    // another.
    for (const ExtraCase &test : cases) {
        SCOPED_TRACE(test.name);
        const EngineTree tree(test.files);
        build::ExtraEngineFilesSource source = tree.extraSource(test.system, test.video_api, test.vr_modes);
        // Capture starts after the source is built, so only messages logged during collection are
        // compared.
        Korvane::testing::LogCapture log;
        bool result = false;

        // Pairs are compared as ordered lists, so the order in which the source lists files is
        // part of what each row checks.
        EXPECT_EQ(pipelinetest::collectPairs(source, tree.path(), &result), test.pairs);

        EXPECT_EQ(result, test.result);
        const auto expected = [&](const Strings &texts) {
            Strings lines;
            for (const std::string &text : texts)
                lines.push_back(withRoot(text, tree.path()));
            return lines;
        };
        // Each level is compared as a whole list, so any extra or missing line at that level fails
        // the row.
        EXPECT_EQ(log.texts(Log::Error), expected(test.errors));
        EXPECT_EQ(log.texts(Log::Warning), expected(test.warnings));
        EXPECT_EQ(log.texts(Log::Message), expected(test.infos));
    }
}

// The expected library name depends on the system, on release versus debug ("d" before the
// extension), and on precision ("_double" in the Windows rows).
TEST(EngineFilesSource, LibraryNamedBySystemNamingAndPrecision)
{
    struct Case
    {
        System system;
        bool release;
        Precision precision;
        const char *library;
    };
    const Case cases[] = {
        {System::Windows, true, Precision::Double, "Korvane_double_x64.dll"},
        {System::Windows, false, Precision::Double, "Korvane_double_x64d.dll"},
        {System::Linux, true, Precision::Float, "libKorvane_x64.so"},
        {System::Linux, false, Precision::Float, "libKorvane_x64d.so"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.library);
        // The tree holds only the library whose name matches this row's release flag.
        const EngineTree tree({QStringLiteral("bin/") + test.library});
        build::EngineFilesSource source(test.system, test.release, test.precision, tree.path("bin/"), "bin/");
        bool result = false;
        EXPECT_EQ(pipelinetest::collectPairs(source, tree.path(), &result),
                  QStringList{QStringLiteral("bin/%1 -> bin/%1").arg(test.library)});
        EXPECT_TRUE(result);

        // With the release flag flipped, the source looks for the name with the other suffix,
        // which is absent. The test expects no pairs, a false result and exactly one error.
        build::EngineFilesSource other(test.system, !test.release, test.precision, tree.path("bin/"), "bin/");
        Korvane::testing::LogCapture log;
        EXPECT_TRUE(pipelinetest::collectPairs(other, tree.path(), &result).isEmpty());
        EXPECT_FALSE(result);
        ASSERT_EQ(log.texts(Log::Error).size(), 1u);
        // Only the start of the message is checked, up to the bin folder path.
        EXPECT_TRUE(log.contains("[Build Tool] Required file not found (" + tree.path("bin/").toStdString()));
    }
}

// Both libraries exist only under "bin/x64/". Windows takes the x64 copy and drops "x64/" from the
// destination. Linux does not fall back, so it logs the path it looked for without "x64".
TEST(SoundFilesSource, X64FallbackOnWindowsOnly)
{
    const EngineTree tree({"bin/x64/openal32.dll", "bin/x64/libopenal.so"});
    build::SoundFilesSource windows(System::Windows, tree.path("bin/"), "bin/");
    bool result = false;
    EXPECT_EQ(pipelinetest::collectPairs(windows, tree.path(), &result),
              QStringList{"bin/x64/openal32.dll -> bin/openal32.dll"});
    EXPECT_TRUE(result);

    build::SoundFilesSource linux_source(System::Linux, tree.path("bin/"), "bin/");
    Korvane::testing::LogCapture log;
    EXPECT_TRUE(pipelinetest::collectPairs(linux_source, tree.path(), &result).isEmpty());
    EXPECT_FALSE(result);
    EXPECT_EQ(log.texts(Log::Error),
              Strings{"[Build Tool] File not found (" + tree.path("bin/libopenal.so").toStdString() + ").\n"});
}

} // namespace
