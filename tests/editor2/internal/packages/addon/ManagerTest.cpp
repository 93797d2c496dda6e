/*
 * Tests pkg::addon::Manager on a fresh copy of the sample project in each test: loading and
 * checking meta files, removing an add-on's assets, files and plug-ins, unlinking a meta file,
 * finding read-only assets, and recognising plug-in files by suffix. Each test captures the engine
 * log and reduces the manager's lines to short 'W'/'E' strings with the temporary folder written
 * '<t>/', so the expected messages do not depend on where the project was copied. File effects are
 * judged by digesting the folder tree before and after and listing only what disappeared, since
 * any added or changed entry fails. Removal scenarios are table-driven through RemoveAddonTest,
 * and each case runs its steps in order on one project.
 */
#include <packages/addon/Manager.h>

#include "AddonProject.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/plugins/PluginManager.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/testing/EnginePlugins.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace addon_testing;
using pkg::addon::Manager;
using pkg::addon::Meta;
using testsupport::guidText;
using testsupport::ProjectFixture;
using testsupport::readBytes;
using testsupport::TreeDigest;
using testsupport::writeBytes;

// Pine is the sample forest asset's GUID; PinePrimary leads to the same asset through a runtime,
// Unknown matches no asset, and NoiseTexture leads to data/textures/noise_unused.png.
const Korvane::KGUID Pine = testsupport::guid("5c0000000000000000000000000000000000a070");
const Korvane::KGUID PinePrimary = testsupport::guid("5c0000000000000000000000000000000000c070");
const Korvane::KGUID Unknown = testsupport::guid("5c0000000000000000000000000000000000a0ff");
const Korvane::KGUID NoiseTexture = testsupport::guid("5c0000000000000000000000000000000000a015");
// The manager's lines ("W " warning, "E " error), with the temporary folder written "<t>/".
QStringList managerLines(const Korvane::testing::LogCapture &log, const QString &root)
{
    // Lines from other sources are dropped by the prefix check, and mid(16) cuts the 16-character
    // 'addon::Manager: ' prefix. A level other than warning or error shows as '? ', which no
    // expectation contains, so such a line fails the comparison.
    QStringList lines;
    for (const auto &line : log.lines()) {
        const QString text = QString::fromStdString(line.text).trimmed();
        if (!text.startsWith("addon::Manager: "))
            continue;
        const QString level = line.level == Korvane::Log::Warning ? "W "
            : line.level == Korvane::Log::Error                   ? "E "
                                                                  : "? ";
        lines << level + text.mid(16).replace(root, "<t>/");
    }
    return lines;
}

// Used where the order of the manager's lines is not part of what is tested, such as one warning
// per shared entry.
QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}


// Each meta as "store_id: path=flags ..." in loading order.
QStringList describe(const Korvane::Vector<Meta> &metas)
{
    // Flags are printed as numbers, so an expectation such as '=3' or '=1' fixes the exact flag
    // combination of each entry.
    QStringList lines;
    for (const Meta &meta : metas) {
        QStringList entries;
        for (const Meta::EntryInfo &entry : meta.entries)
            entries << QString::fromUtf8(entry.path.get()) + "=" + QString::number(entry.flags);
        lines << QString::fromUtf8(meta.store_id.get()) + ": " + entries.join(' ');
    }
    return lines;
}

TEST(AddonManagerTest, LoadMetas_NoMetaFolderOrAFile_EmptyWithoutLog)
{
    // The meta folder is either missing or replaced by a plain file; both must yield no metas and
    // no log line at all, not even a warning.
    for (const bool folder_is_file : {false, true}) {
        AddonSetup setup;
        setup.prepare = [folder_is_file](const QString &project) {
            ASSERT_TRUE(QDir(project + ".zpackages_meta").removeRecursively());
            if (folder_is_file)
                writeBytes(project + ".zpackages_meta", "{}");
        };
        AddonProject project(setup);
        ASSERT_TRUE(project.isValid());
        Korvane::testing::LogCapture log;

        EXPECT_TRUE(project.manager().loadMetas().empty()) << folder_is_file;
        EXPECT_TRUE(log.lines().empty()) << folder_is_file;
    }
}

// The test data holds broken and hostile metas next to good ones; the link data/linked leads to a
// folder outside the project, so a path through it must count as outside.
TEST(AddonManagerTest, LoadMetas_TestDataMetas_BadOnesWarnedHostileFilePathsAbsentAssetsFoundByGuid)
{
    AddonSetup setup;
    setup.test_data_metas = true;
    setup.prepare = [](const QString &project) {
        writeBytes(project + "../elsewhere/outside.txt", "secret");
        ASSERT_TRUE(QFile::link(project + "../elsewhere", project + "data/linked"));
    };
    AddonProject project(setup);
    ASSERT_TRUE(project.isValid());
    Korvane::testing::LogCapture log;

    const Korvane::Vector<Meta> metas = project.manager().loadMetas();

    // Metas come in loading order. A bad one is dropped whole, while a refused path stays in its
    // meta flagged 1 instead of 3. Two meta files carry the store id twin_pack, and both are kept.
    EXPECT_EQ(describe(metas),
              QStringList({"forest_pack: data/addons/forest/pine.png=3 data/addons/forest/LICENSE.txt=3",
                           "hostile_paths: data/addons/forest/pine.png=3 Showcase.project=3 ../outside.txt=1 "
                           "data/levels/../../../outside.txt=1 //outside.txt=1 C:/outside.txt=1 data\\readme.txt=1 "
                           "data/linked/outside.txt=1",
                           "renamed_pack: source/Main.cpp=3", "twin_pack: data/readme.txt=3",
                           "twin_pack: data/readme.txt=3 README.md=3"}));
    // Every refused path gives this same text with its own path, and the expected warnings follow
    // the meta files' alphabetical names.
    const QString outside
        = " in zpackage meta file <t>/Showcase/.zpackages_meta/hostile_paths leads outside the project.";
    EXPECT_EQ(managerLines(log, project.root()),
              QStringList({"W can't read zpackage meta file <t>/Showcase/.zpackages_meta/bad_hash.",
                           "W wrong hash sum `hashsum_file`..",
                           "W can't read zpackage meta file <t>/Showcase/.zpackages_meta/hostile_id.",
                           "W wrong store id `../data/levels/city.world`..",
                           "W the path ../outside.txt" + outside,
                           "W the path data/levels/../../../outside.txt" + outside,
                           "W the path //outside.txt" + outside,
                           "W the path C:/outside.txt" + outside, "W the path data\\readme.txt" + outside,
                           "W the path data/linked/outside.txt" + outside,
                           "W can't load zpackage meta file <t>/Showcase/.zpackages_meta/not_json.",
                           "W can't read zpackage meta file <t>/Showcase/.zpackages_meta/version_two.",
                           "W wrong meta version 2.."}));
}

// One meta whose entries cover each way of being present or absent: old/place.png is found through
// a runtime GUID and rewritten to the asset's real path, an unknown GUID stays absent, a leading
// '/' is stripped, and a folder path counts as absent. Plugin-suffixed files carry an extra flag,
// 5 when absent and 7 when present.
TEST(AddonManagerTest, LoadMeta_Entries_PresenceThroughRuntimeUnknownGuidLeadingSlashAndPluginMark)
{
    AddonSetup setup;
    setup.metas = {{"presence_pack", metaText("presence_pack", {{"old/place.png", PinePrimary},
                                                                 {"/data/gone.png", Unknown},
                                                                 {"/data/readme.txt", {}},
                                                                 {"bin/" + enginePlugin("Gone"), {}},
                                                                 {"data/" + editorPlugin("Here"), {}},
                                                                 {"data/addons", {}}})}};
    // Only the editor plug-in is created on disk, so it alone of the two plug-in entries is
    // present.
    setup.files = QStringList{"data/" + editorPlugin("Here")};
    AddonProject project(setup);
    ASSERT_TRUE(project.isValid());
    Korvane::testing::LogCapture log;

    Meta meta;
    // loadMeta takes the full file path and fills file_name from its last component.
    const QByteArray path = (project.project() + ".zpackages_meta/presence_pack").toUtf8();
    ASSERT_TRUE(project.manager().loadMeta(path.constData(), meta));

    EXPECT_STREQ(meta.file_name.get(), "presence_pack");
    ASSERT_EQ(meta.entries.size(), 6);
    // The entry listed under a runtime GUID comes back with the asset's own GUID, while the
    // unknown GUID is kept as it stands although nothing was found.
    EXPECT_EQ(meta.entries[0].guid, Pine);
    EXPECT_EQ(meta.entries[1].guid, Unknown);
    EXPECT_EQ(describe(Korvane::Vector<Meta>{meta}),
              QStringList({"presence_pack: data/addons/forest/pine.png=3 data/gone.png=1 data/readme.txt=3 bin/"
                           + enginePlugin("Gone") + "=5 data/" + editorPlugin("Here") + "=7 data/addons=1"}));
    EXPECT_TRUE(managerLines(log, project.root()).isEmpty());
}

// One removeAddon call: the store id passed, the result expected and the manager lines expected,
// which are compared after sorting.
struct Step
{
    const char *store_id;
    int result;
    QStringList lines;
};

// A whole removal scenario on one fresh project; its steps share the project, so a later step sees
// what earlier ones removed.
struct RemoveCase
{
    const char *name;
    AddonSetup setup;
    std::vector<Step> steps;
    // Relative to the project folder, sorted.
    QStringList removed;
    // File names of the editor plug-ins still loaded afterwards, and the number of engine ones.
    QStringList editor_plugins;
    // The engine's plug-in count after all steps.
    int engine_plugins = 0;
    // When set, each removeAddon call runs under ScopedPluginRemovalRefusal, so the engine refuses
    // to unload its plug-ins.
    bool refuse_engine_unload = false;
};

// The folder of the sample forest_pack files, as written in log lines.
const QString Forest = "<t>/Showcase/data/addons/forest/";

std::vector<RemoveCase> removeCases()
{
    // forest_copy lists the same asset and file as forest_pack, so whichever add-on is removed
    // first must keep both and report them as used by the other.
    const QByteArray forest_copy = metaText("forest_copy", {{"data/addons/forest/pine.png", Pine},
                                                            {"data/addons/forest/LICENSE.txt", {}}});
    const QStringList shared_lines = {
        "W can't remove asset " + Forest + "pine.png. The asset is used by another add-on.",
        "W can't remove file " + Forest + "LICENSE.txt. The file is used by another add-on."};
    // After both removals the shared asset, its .meta, the license and their emptied folder are
    // gone, together with both meta files.
    const QStringList forest_gone = {".zpackages_meta/forest_copy",   ".zpackages_meta/forest_pack",
                                     "data/addons/forest",            "data/addons/forest/LICENSE.txt",
                                     "data/addons/forest/pine.png",   "data/addons/forest/pine.png.meta"};
    std::vector<RemoveCase> cases;

    // An unknown store id fails at once with an error and touches nothing.
    RemoveCase unknown{
        "UnknownStoreId", {}, {{"no_such_pack", pkg::addon::Failed, {"E can't find addon no_such_pack."}}}, {}, {}};
    cases.push_back(unknown);

    // When no listed entry exists, the removal still counts as complete and only the meta file
    // goes.
    RemoveCase absent{
        "AllEntriesAbsent", {}, {{"ghost_pack", pkg::addon::Completely, {}}}, {".zpackages_meta/ghost_pack"}, {}};
    absent.setup.metas
        = {{"ghost_pack", metaText("ghost_pack", {{"/data/ghost.png", Unknown}, {"data/ghost.txt", {}}})}};
    cases.push_back(absent);

    RemoveCase forest_first{"SharedForestFirst",
                            {},
                            {{"forest_pack", pkg::addon::Partly, shared_lines},
                             {"forest_copy", pkg::addon::Completely, {}}},
                            forest_gone,
                            {}};
    forest_first.setup.metas = {{"forest_copy", forest_copy}};
    cases.push_back(forest_first);
    // The same add-ons removed in the other order: the first removal is partial either way, and
    // the second is complete.
    RemoveCase copy_first = forest_first;
    copy_first.name = "SharedCopyFirst";
    copy_first.steps = {{"forest_copy", pkg::addon::Partly, shared_lines}, {"forest_pack", pkg::addon::Completely, {}}};
    cases.push_back(copy_first);

    // The engine keeps both libraries; the files go all the same, and so does their folder.
    RemoveCase refused{"EnginePluginsRefused",
                       {},
                       {{"grove_pack",
                         pkg::addon::Partly,
                         {"E can't unload plugin Birch.", "E can't unload plugin Grove."}}},
                       {".zpackages_meta/grove_pack", "bin/plugins", "bin/plugins/" + enginePlugin("Birch"),
                        "bin/plugins/" + editorPlugin("Grove"), "bin/plugins/" + enginePlugin("Grove")},
                       {},
                       2,
                       true};
    refused.setup.files = QStringList{"bin/plugins/" + enginePlugin("Grove"), "bin/plugins/" + enginePlugin("Birch"),
                           "bin/plugins/" + editorPlugin("Grove")};
    // The engine starts with both engine plug-ins loaded, which is why two remain when unloading
    // is refused.
    refused.setup.engine_arguments = QStringList{"-extern_plugin", "Grove,plugins/" + enginePlugin("Birch")};
    refused.setup.metas = {{"grove_pack", metaText("grove_pack", {{"bin/plugins/" + enginePlugin("Grove"), {}},
                                                                  {"bin/plugins/" + enginePlugin("Birch"), {}},
                                                                  {"bin/plugins/" + editorPlugin("Grove"), {}}})}};
    cases.push_back(refused);

    // The same files without the refusal: both engine libraries unload, none remain, and the
    // removal is complete.
    RemoveCase unloaded = refused;
    unloaded.name = "PluginsUnloaded";
    unloaded.steps = {{"grove_pack", pkg::addon::Completely, {}}};
    unloaded.engine_plugins = 0;
    unloaded.refuse_engine_unload = false;
    cases.push_back(unloaded);

    // Of two editor plug-ins whose files differ only in letter case, the one whose file goes is
    // unloaded; a library nobody loaded is reported and deleted.
    RemoveCase editor{"EditorPluginByItsOwnFile",
                      {},
                      {{"tool_pack",
                        pkg::addon::Partly,
                        {"E can't find plugin <t>/Showcase/data/" + editorPlugin("Lost") + "."}}},
                      {".zpackages_meta/tool_pack", "bin/plugins/" + editorPlugin("Tool"),
                       "data/" + editorPlugin("Lost")},
                      {editorPlugin("tool")}};
    // 'Tool' and 'tool' differ only in case; the meta lists only the capitalised file, and the
    // lower-case plug-in is the one expected to remain loaded.
    editor.setup.files = QStringList{"bin/plugins/" + editorPlugin("Tool"), "bin/plugins/" + editorPlugin("tool"),
                          "data/" + editorPlugin("Lost")};
    editor.setup.metas = {{"tool_pack", metaText("tool_pack", {{"bin/plugins/" + editorPlugin("Tool"), {}},
                                                                {"data/" + editorPlugin("Lost"), {}}})}};
    cases.push_back(editor);

    // Only the folders that held a deleted file are tried, the inner ones first.
    RemoveCase dirs{"EmptiedFoldersPruned",
                    {},
                    {{"dirs_pack", pkg::addon::Completely, {}}},
                    {".zpackages_meta/dirs_pack", "data/a/b", "data/a/b/c.txt", "data/n", "data/n/m", "data/n/m/y.txt",
                     "data/n/x.txt"},
                    {}};
    // data/a holds only the folder b, which held c.txt; data/a is never tried and stays, while
    // data/n goes because its inner folder m is removed first and n is then empty.
    dirs.setup.files = QStringList{"data/a/b/c.txt", "data/n/x.txt", "data/n/m/y.txt"};
    dirs.setup.metas = {
        {"dirs_pack", metaText("dirs_pack", {{"data/a/b/c.txt", {}}, {"data/n/x.txt", {}}, {"data/n/m/y.txt", {}}})}};
    cases.push_back(dirs);

    // The add-on is its meta file, whatever store id the file carries.
    RemoveCase renamed{"MetaNamedUnlikeItsStoreId",
                       {},
                       {{"renamed_pack", pkg::addon::Failed, {"E can't find addon renamed_pack."}},
                        {"renamed", pkg::addon::Completely, {}}},
                       {".zpackages_meta/renamed", "data/readme.txt"},
                       {}};
    // The meta file 'renamed' carries the store id renamed_pack, so removing by that store id
    // fails and removing by the file name completes.
    renamed.setup.metas = {{"renamed", metaText("renamed_pack", {{"data/readme.txt", {}}})}};
    cases.push_back(renamed);

    // An asset is found by its GUID wherever the meta says it lay; a plain file only by a path
    // inside the project.
    RemoveCase stray{"AssetByGuidDespiteAPathOutside",
                     {},
                     {{"stray_pack",
                       pkg::addon::Completely,
                       {"W the path ../noise.txt in zpackage meta file <t>/Showcase/.zpackages_meta/stray_pack "
                        "leads outside the project."}}},
                     {".zpackages_meta/stray_pack", "data/textures/noise_unused.png",
                      "data/textures/noise_unused.png.meta"},
                     {}};
    // The asset's listed path lies outside the project, yet its GUID leads to
    // data/textures/noise_unused.png, which goes with its .meta; the plain file outside is only
    // warned about.
    stray.setup.metas = {{"stray_pack", metaText("stray_pack", {{"../../elsewhere/noise.png", NoiseTexture},
                                                                {"../noise.txt", {}}})}};
    cases.push_back(stray);
    return cases;
}

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const RemoveCase &c, std::ostream *out)
{
    *out << c.name;
}

class RemoveAddonTest : public ::testing::TestWithParam<RemoveCase>
{
};

TEST_P(RemoveAddonTest, RemoveAddon_Scenario_ResultLinesAndFilesLeft)
{
    const RemoveCase &c = GetParam();
    AddonProject project(c.setup);
    ASSERT_TRUE(project.isValid());
    // Editor plug-ins are loaded from the project's bin folder before the first digest, so
    // unloading can be checked against PluginManager::plugins() at the end.
    KorvaneEditor::PluginManager plugins(nullptr);
    KorvaneEditor::PluginManager::loadPluginSpecs({project.project() + "bin"});
    KorvaneEditor::PluginManager::loadPlugins();
    // Taken after setup and plug-in loading, so only what the steps themselves do is counted.
    const TreeDigest before = project.digest();

    for (const Step &step : c.steps) {
        Korvane::testing::LogCapture log;
        // The refusal, when used, lives for a single removeAddon call and ends with the loop body.
        std::unique_ptr<Korvane::testing::ScopedPluginRemovalRefusal> refusal;
        if (c.refuse_engine_unload)
            refusal = std::make_unique<Korvane::testing::ScopedPluginRemovalRefusal>();
        EXPECT_EQ(project.manager().removeAddon(step.store_id), step.result) << step.store_id;
        // Each step has its own LogCapture, so lines from earlier steps do not leak into its
        // comparison.
        EXPECT_EQ(sorted(managerLines(log, project.root())), sorted(step.lines)) << step.store_id;
    }

    QStringList removed;
    for (const QString &path : AddonProject::removedSince(before, project.digest()))
        removed << path.mid(QStringLiteral("Showcase/").size());
    EXPECT_EQ(removed, c.removed);
    QStringList loaded;
    for (const KorvaneEditor::PluginInfo *plugin : KorvaneEditor::PluginManager::plugins())
        loaded << QFileInfo(plugin->absoluteFilePath()).fileName();
    // Compared by file name only, so the case-differing Tool/tool plug-ins are told apart.
    EXPECT_EQ(loaded, c.editor_plugins);
    EXPECT_EQ(project.fixture().engine()->getNumPlugins(), c.engine_plugins);
}

// Names each instance by its case name, so these names must be unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveAddonTest, ::testing::ValuesIn(removeCases()),
                         [](const ::testing::TestParamInfo<RemoveCase> &info) { return std::string(info.param.name); });

TEST(AddonManagerTest, ReadOnlyAssets_AssetOnReadOnlyMount_ReportedAndKept)
{
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    const Korvane::KGUID crate = testsupport::guid("5c0000000000000000000000000000000000a0f1");
    const Korvane::KGUID crate_source = testsupport::guid("5c0000000000000000000000000000000000b0f1");
    // Copies the sample's pine image into a folder outside the project, with a meta that gives it
    // a new asset GUID.
    writeBytes(shared.filePath("crate.png"),
               readBytes(testsupport::examplePath("Showcase/data/addons/forest/pine.png")));
    writeBytes(shared.filePath("crate.png.meta"), testsupport::assetMeta(crate, crate_source));
    AddonSetup setup;
    // Mounts that folder read-only, so the asset manager knows the asset but the manager cannot
    // delete it.
    setup.engine_arguments = QStringList{"-mount", shared.path() + ",ro"};
    setup.metas = {{"shared_pack", metaText("shared_pack", {{"data/crate.png", crate}})},
                   {"renamed", metaText("renamed_pack", {{"data/readme.txt", {}}})}};
    AddonProject project(setup);
    ASSERT_TRUE(project.isValid());
    // Guards the premise: the mounted asset must be known to the asset manager, or the checks
    // below would pass for the wrong reason.
    ASSERT_FALSE(project.fixture().assetManager()->filePath(crate).isEmpty());
    Korvane::testing::LogCapture log;

    // hasReadOnlyAssets looks up the meta by file name: 'renamed' is found and has no read-only
    // asset, while 'renamed_pack' names no file and only produces a load warning.
    EXPECT_TRUE(project.manager().hasReadOnlyAssets("shared_pack"));
    EXPECT_FALSE(project.manager().hasReadOnlyAssets("forest_pack"));
    EXPECT_FALSE(project.manager().hasReadOnlyAssets("renamed"));
    EXPECT_FALSE(project.manager().hasReadOnlyAssets("renamed_pack"));
    EXPECT_EQ(managerLines(log, project.root()),
              QStringList({"W can't load zpackage meta file <t>/Showcase/.zpackages_meta/renamed_pack."}));

    log.clear();
    // Removal is only partial, and the asset file stays on the read-only mount, yet the meta file
    // is still deleted.
    EXPECT_EQ(project.manager().removeAddon("shared_pack"), pkg::addon::Partly);
    EXPECT_EQ(managerLines(log, project.root()),
              QStringList({"W can't remove asset " + shared.path() + "/crate.png."}));
    EXPECT_TRUE(QFileInfo::exists(shared.filePath("crate.png")));
    EXPECT_FALSE(QFileInfo::exists(project.project() + ".zpackages_meta/shared_pack"));
}

// unlinkAddon deletes only the meta file, found by file name; a second call on the same name, or a
// store id that names no file, returns false and logs an error.
TEST(AddonManagerTest, UnlinkAddon_MetaFileOnlyByItsFileName_ThenMissingIsAnError)
{
    AddonSetup setup;
    setup.metas = {{"renamed", metaText("renamed_pack", {{"data/readme.txt", {}}})}};
    AddonProject project(setup);
    ASSERT_TRUE(project.isValid());
    const TreeDigest before = project.digest();
    Korvane::testing::LogCapture log;

    EXPECT_TRUE(project.manager().unlinkAddon("forest_pack"));
    EXPECT_FALSE(project.manager().unlinkAddon("forest_pack"));
    EXPECT_FALSE(project.manager().unlinkAddon("renamed_pack"));
    EXPECT_TRUE(project.manager().unlinkAddon("renamed"));

    // Only the two meta files are gone, and the listed data/readme.txt stays.
    EXPECT_EQ(AddonProject::removedSince(before, project.digest()),
              QStringList({"Showcase/.zpackages_meta/forest_pack", "Showcase/.zpackages_meta/renamed"}));
    EXPECT_EQ(managerLines(log, project.root()),
              QStringList({"E can't remove zpackage meta file <t>/Showcase/.zpackages_meta/forest_pack.",
                           "E can't remove zpackage meta file <t>/Showcase/.zpackages_meta/renamed_pack."}));
}

TEST(AddonManagerTest, HostileMetas_PathsAndStoreIds_RefusedAndNothingOutsideTouched)
{
    AddonSetup setup;
    setup.test_data_metas = true;
    setup.prepare = [](const QString &project) {
        writeBytes(project + "../outside.txt", "bait");
        writeBytes(project + "../elsewhere/outside.txt", "bait");
        ASSERT_TRUE(QFile::link(project + "../elsewhere", project + "data/linked"));
    };
    AddonProject project(setup);
    ASSERT_TRUE(project.isValid());
    const TreeDigest before = project.digest();
    Korvane::testing::LogCapture log;

    // Of the plain files only the one that the leading "/" kept inside the project goes; the
    // asset, found by its GUID, stays with the other add-on that lists it. The first twin goes
    // with its file, while the second twin and what only it lists stay.
    EXPECT_EQ(project.manager().removeAddon("hostile_paths"), pkg::addon::Partly);
    EXPECT_EQ(project.manager().removeAddon("twin_pack"), pkg::addon::Completely);
    // Each of these ids must fail in removeAddon, unlinkAddon and hasReadOnlyAssets alike, and
    // none of these calls may change any file.
    for (const char *id : {"..", ".", "../data/levels/city.world", "data\\readme.txt", "a/b"}) {
        EXPECT_EQ(project.manager().removeAddon(id), pkg::addon::Failed) << id;
        EXPECT_FALSE(project.manager().unlinkAddon(id)) << id;
        EXPECT_FALSE(project.manager().hasReadOnlyAssets(id)) << id;
    }

    // Showcase.project is listed by hostile_paths as present, so it goes; nothing outside Showcase
    // appears, so the bait files stay.
    EXPECT_EQ(AddonProject::removedSince(before, project.digest()),
              QStringList({"Showcase/.zpackages_meta/hostile_paths", "Showcase/.zpackages_meta/twin_pack",
                           "Showcase/Showcase.project", "Showcase/data/readme.txt"}));
    QStringList errors;
    for (const std::string &line : log.texts(Korvane::Log::Error))
        errors << QString::fromStdString(line).trimmed();
    // Fifteen errors in all; the three identical ones for the id that names a path into
    // data/levels match the three calls made with it.
    EXPECT_EQ(errors.size(), 15);
    EXPECT_EQ(errors.filter("addon::Manager: wrong meta file name `../data/levels/city.world`.").size(), 3);
}

TEST(AddonManagerTest, UnloadPlugin_NoSuffix_FalseWithoutLog)
{
    AddonProject project;
    ASSERT_TRUE(project.isValid());
    Korvane::testing::LogCapture log;

    // A plain text file, and a name ending in '_editorplugin.so', are both rejected without a log
    // line.
    EXPECT_FALSE(project.manager().unloadPlugin((project.project() + "data/readme.txt").toUtf8().constData()));
    EXPECT_FALSE(project.manager().unloadPlugin((project.project() + "bin/Tool_editorplugin.so").toUtf8().constData()));
    EXPECT_TRUE(log.lines().empty());
}

TEST(AddonManagerTest, PluginSuffixes_BuildFlavourAfterKind_ExactEndingOnly)
{
    // A suffix is the kind marker followed by the engine's library flavour. A path matches only
    // when it ends in that exact suffix, case-sensitively, and the suffix alone, with an empty
    // name, still counts.
    const QString flavour = QString::fromUtf8(Korvane::Engine::getLibraryFlavour().get());
    EXPECT_EQ(pkg::addon::getEditorPluginSuffix().get(), "_editorplugin" + flavour);
    EXPECT_EQ(pkg::addon::getEnginePluginSuffix().get(), "_plugin" + flavour);
    const struct
    {
        QString path;
        bool editor;
        bool engine;
    } cases[] = {{"a/" + editorPlugin("x"), true, false},
                 {"a/" + enginePlugin("x"), false, true},
                 {enginePlugin(""), false, true},
                 {enginePlugin("x").toUpper(), false, false},
                 {enginePlugin("x") + ".bak", false, false},
                 {"_plugin", false, false},
                 {"", false, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(pkg::addon::isEditorPluginFile(c.path.toUtf8().constData()), c.editor) << qPrintable(c.path);
        EXPECT_EQ(pkg::addon::isEnginePluginFile(c.path.toUtf8().constData()), c.engine) << qPrintable(c.path);
    }
    // A null path is accepted and answers false.
    EXPECT_FALSE(pkg::addon::isEnginePluginFile(nullptr));
}

} // namespace
