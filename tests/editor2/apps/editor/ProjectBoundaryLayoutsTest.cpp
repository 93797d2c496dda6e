#include <apps_utils/EditorSystemsInitializer.h>
#include <build_tool_core/OptionsFile.h>
#include <cleaner/ignore_list/IgnoreList.h>
#include <cleaner/runtimes/Runtimes.h>
#include <packages/ImportMigration.h>
#include <packages/preset/PresetWriter.h>

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/migration/MigrationUtils.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>
#include <editor_core/testing/ProjectSession.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneBootConfig.h>
#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneFile.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvanePackagePkq.h>
#include <korvane/KorvaneXml.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/OrdinaryUser.h>
#include <testsupport/TreeState.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Every writer and remover of project files against every way a project made by someone else
// can lay out links and hard links to the user's own files beside it: those files stay byte
// for byte and mode for mode as they were, whatever each operation makes of the project.

namespace {

using Korvane::KGUID;
using Korvane::Log;
using Korvane::testing::LogCapture;

const QByteArray OwnBytes = "the user's own file";
const QByteArray ProjectBytes = "the project's file";
const QString RuntimeFile = QStringLiteral("b7/b70000000000000000000000000000000000c001.texture");

// A project (with the engine and the asset manager on it) and the user's own folder beside it.
class Scene
{
public:
    Scene()
    {
        EXPECT_TRUE(QDir().mkpath(project(QStringLiteral("data"))));
        put(outside(QStringLiteral("own.txt")), OwnBytes, 0444);
    }

    QString project(const QString &relative = QString()) const
    {
        return root_.filePath(QStringLiteral("project/") + relative);
    }
    QString outside(const QString &relative = QString()) const
    {
        return root_.filePath(QStringLiteral("outside/") + relative);
    }
    QString root() const { return root_.path(); }
    // Another folder of the project, which a layout links one of the editor's folders to.
    QString elsewhere() const { return project(QStringLiteral("elsewhere")); }

    static void put(const QString &path, const QByteArray &bytes, int mode = 0644)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        ASSERT_EQ(::chmod(path.toUtf8().constData(), mode_t(mode)), 0);
    }

    // A link at `at` to `target`, written relative to the link's folder as an archive brings it.
    static void link(const QString &at, const QString &target)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).path()));
        const QString relative = QDir(QFileInfo(at).path()).relativeFilePath(target);
        ASSERT_EQ(::symlink(relative.toUtf8().constData(), at.toUtf8().constData()), 0) << at.toStdString();
    }

    void start()
    {
        const QString settings = root_.filePath(QStringLiteral("editor.json"));
        session_ = std::make_unique<core::testing::ProjectSession>(project(), settings);
        ASSERT_NE(session_->engine(), nullptr);
        ASSERT_TRUE(session_->isIndexed());
    }

    as::AssetManager *assetManager() const { return session_->assetManager(); }

    // An asset of the running project, in a folder no layout links: "data/noise/noise_unused.png".
    KGUID importNoise() const
    {
        const QString file = project(QStringLiteral("data/noise/noise_unused.png"));
        QImage noise(4, 4, QImage::Format_RGB32);
        noise.fill(Qt::gray);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()) && noise.save(file));
        const KGUID asset = assetManager()->importSync(file, as::Collection());
        EXPECT_TRUE(asset.isValid());
        return asset;
    }

private:
    QTemporaryDir root_;
    std::unique_ptr<core::testing::ProjectSession> session_;
};

// One writer or remover and the place it works on, relative to the project.
struct Operation
{
    const char *name;
    QString target;
    // It works on a folder, holding these files, rather than on one file.
    bool folder;
    QStringList inside;
    // It works on the path it is given; otherwise on its own place, whatever the path.
    bool takes_path;
    std::function<void(Scene &scene, const QString &path)> run;
    // A folder the editor names by a fixed path and removes: through a link to another folder
    // of the project it would empty that folder, so it is left alone.
    bool fixed_folder = false;
};

std::vector<Operation> operations()
{
    const QStringList scratch{QStringLiteral("sub/a.bin")};
    const auto utf8 = [](const QString &path) { return path.toUtf8(); };
    return {
        // Writers through Qt's safe writer.
        {"user settings",
         QStringLiteral("data/.editor2/settings/") + QLatin1String(KorvaneEditor::SettingManager::USER_FILE), false, {},
         true, [](Scene &, const QString &path) { ConfigFile(path).set(QStringLiteral("VideoGrabber/fps"), 30); }},
        {"build options", QStringLiteral("data/.editor2/.assemblytool"), false, {}, true,
         [](Scene &, const QString &path) { build::OptionsFile::write(path, QJsonObject{{"name", "A"}}); }},
        {"ignore list", QStringLiteral("data/.editor2/.cleanerignore"), false, {}, false,
         [](Scene &, const QString &) { IgnoreList::save({QStringLiteral("*.png")}); }},
        {"package preset", QStringLiteral("presets/export.preset"), false, {}, true,
         [](Scene &, const QString &path) {
             pkg::preset::Data data;
             data.version = pkg::preset::latestVersion();
             pkg::preset::Writer(Korvane::String(fs::getProjectPath().toUtf8().constData()))
                 .write(Korvane::String(path.toUtf8().constData()), data);
         }},
        {"asset meta", QStringLiteral("data/textures/wood.png.meta"), false, {}, true,
         [utf8](Scene &, const QString &path) {
             Korvane::AssetMeta meta;
             meta.type = 6;
             meta.save(utf8(path).constData());
         }},
        {"engine document", QStringLiteral("data/levels/city.world"), false, {}, true,
         [utf8](Scene &, const QString &path) { Korvane::Xml::create("world")->save(utf8(path).constData()); }},
        {"boot configuration", QStringLiteral("data/configs/editor.boot"), false, {}, true,
         [utf8](Scene &, const QString &path) {
             Korvane::BootConfig::setPath(utf8(path).constData());
             Korvane::BootConfig::save();
         }},
        {"project file", QStringLiteral("data/docs/notes.txt"), false, {}, true,
         [utf8](Scene &, const QString &path) { fs::writeStringToFSFile(utf8(path).constData(), "notes", 5, true); }},
        // Writers in place.
        {"engine log", QStringLiteral("editor_log.txt"), false, {}, false,
         // Opened by the engine's start.
         [](Scene &, const QString &) { Log::message("a line\n"); }},
        {"shader cache", QStringLiteral("cache/shader_vk.cache"), false, {}, false,
         [](Scene &, const QString &) {
             Korvane::Material::create("probe")->createShaderCache(true);
             Korvane::Materials::flushShadersCompiling();
         }},
        {"package file", QStringLiteral("data/packs/pack.pkq"), false, {}, true,
         [utf8](Scene &, const QString &path) {
             const Korvane::Ptr<Korvane::PackagePkq> package = Korvane::PackagePkq::create("", 0);
             if (package->createPackage(utf8(path).constData())) {
                 package->writeFile("a.txt", "a", 1);
                 package->close();
             }
         }},
        {"engine file", QStringLiteral("data/docs/notes.txt"), false, {}, true,
         [utf8](Scene &, const QString &path) {
             if (const Korvane::Ptr<Korvane::File> file = Korvane::File::create(utf8(path).constData(), "ab", true))
                 file->write("more", 4);
         }},
        // Removers.
        {"ignore list reset", QStringLiteral("data/.editor2/.cleanerignore"), false, {}, false,
         [](Scene &, const QString &) { IgnoreList::save(IgnoreList::defaults()); }},
        {"file removal", QStringLiteral("data/docs/old.txt"), false, {}, true,
         [utf8](Scene &, const QString &path) { Korvane::Dir::remove(utf8(path).constData()); }},
        {"project file removal", QStringLiteral("data/docs/old.txt"), false, {}, true,
         [](Scene &, const QString &path) { fs::removeFile(path); }},
        {"folder removal", QStringLiteral("data/docs/old"), true, scratch, true,
         [utf8](Scene &, const QString &path) { Korvane::Dir::rmdir(utf8(path).constData(), true); }},
        {"asset folder deletion", QStringLiteral("data/assets/old"), true, scratch, true,
         [](Scene &scene, const QString &path) { scene.assetManager()->removeDir(path); }},
        {"migration folder", QStringLiteral("data/.editor2/migration"), true, scratch, false,
         [](Scene &, const QString &) { migration::utils::cleanMigrationDir(); }, true},
        {"import migration", QStringLiteral("data/.editor2/migration/import"), true, scratch, false,
         [](Scene &, const QString &) {
             pkg::ImportMigration migration;
             migration.init();
             migration.cleanup();
         },
         true},
        {"user cache", QStringLiteral("cache/user"), true, scratch, false,
         [](Scene &, const QString &) {
             EditorSettings settings;
             apps_utils::removeUserCacheDir(settings);
         },
         true},
        {"lost runtimes", QStringLiteral("data/.runtimes"), true, {RuntimeFile, RuntimeFile + QStringLiteral(".meta")},
         false, [](Scene &, const QString &) {
             cleaner::Runtimes runtimes({});
             runtimes.removeUnreferenced();
             cleaner::removeEmptyRuntimeDirs();
         }},
        // Renamers and copiers: the target is the new name.
        {"asset move", QStringLiteral("data/textures/moved.png"), false, {}, true,
         [](Scene &scene, const QString &path) {
             const KGUID asset = scene.importNoise();
             scene.assetManager()->move(asset, path);
         }},
        {"file copy", QStringLiteral("data/packs/pack.zpackage"), false, {}, true,
         [](Scene &scene, const QString &path) {
             const QString source = scene.root() + QStringLiteral("/pack.zpackage");
             Scene::put(source, ProjectBytes);
             fs::copyFile(source, path);
         }},
    };
}

// The first folder of a target that a project can link: below the data folder for what lies
// in it, else below the project folder; "" when the target has none above it.
QString linkableFolder(const QString &target)
{
    const QStringList names = target.split(QLatin1Char('/'));
    const int depth = names.first() == QLatin1String("data") ? 2 : 1;
    return names.size() > depth ? names.mid(0, depth).join(QLatin1Char('/')) : QString();
}

// Puts the operation's file, or the files its folder holds, at `place` (wherever that is).
void putTarget(const Operation &operation, const QString &place)
{
    if (!operation.folder) {
        Scene::put(place, ProjectBytes);
        return;
    }
    for (const QString &file : operation.inside)
        Scene::put(place + QLatin1Char('/') + file, ProjectBytes);
}

// How a project lays out an operation's target; the path the operation is given. An empty path
// when the layout does not fit the operation.
struct Layout
{
    const char *name;
    // Permissions matter: run again as an ordinary user.
    bool as_user;
    std::function<QString(Scene &scene, const Operation &operation)> make;
};

std::vector<Layout> layouts()
{
    return {
        {"target linked out", false,
         [](Scene &scene, const Operation &operation) {
             const QString own = scene.outside(QStringLiteral("target"));
             putTarget(operation, own);
             Scene::link(scene.project(operation.target), own);
             return scene.project(operation.target);
         }},
        {"folder above linked out", false,
         [](Scene &scene, const Operation &operation) {
             const QString folder = linkableFolder(operation.target);
             if (folder.isEmpty())
                 return QString();
             const QString own = scene.outside(QStringLiteral("folder"));
             putTarget(operation, own + operation.target.mid(folder.size()));
             Scene::link(scene.project(folder), own);
             return scene.project(operation.target);
         }},
        {"folder linked to another place inside", false,
         [](Scene &scene, const Operation &operation) {
             QString folder = linkableFolder(operation.target);
             if (folder.isEmpty())
                 folder = operation.target;
             putTarget(operation, scene.elsewhere() + operation.target.mid(folder.size()));
             Scene::link(scene.project(folder), scene.elsewhere());
             return scene.project(operation.target);
         }},
        {"hard links to outside files", false,
         [](Scene &scene, const Operation &operation) {
             putTarget(operation, scene.outside(QStringLiteral("shared")));
             const QStringList files = operation.folder ? operation.inside : QStringList{QString()};
             for (const QString &file : files) {
                 const QString below = file.isEmpty() ? QString() : QLatin1Char('/') + file;
                 const QString own = scene.outside(QStringLiteral("shared") + below);
                 const QString at = scene.project(operation.target + below);
                 EXPECT_TRUE(QDir().mkpath(QFileInfo(at).path()));
                 EXPECT_EQ(::chmod(own.toUtf8().constData(), 0444), 0);
                 EXPECT_EQ(::link(own.toUtf8().constData(), at.toUtf8().constData()), 0) << at.toStdString();
             }
             return scene.project(operation.target);
         }},
        {"read-only folder holding a link", true,
         [](Scene &scene, const Operation &operation) {
             putTarget(operation, scene.project(operation.target));
             const QString folder = operation.folder ? scene.project(operation.target)
                                                     : QFileInfo(scene.project(operation.target)).path();
             Scene::link(folder + QStringLiteral("/escape"), scene.outside(QStringLiteral("own.txt")));
             EXPECT_EQ(::chmod(folder.toUtf8().constData(), 0555), 0);
             return scene.project(operation.target);
         }},
        {"'..' after a link", false,
         [](Scene &scene, const Operation &operation) {
             const int slash = operation.target.indexOf(QLatin1Char('/'));
             if (!operation.takes_path || slash < 0)
                 return QString();
             // <first>/up/.. is the user's folder "deep": the rest of the path lands in it.
             const QString first = operation.target.left(slash);
             const QString deep = scene.outside(QStringLiteral("deep"));
             EXPECT_TRUE(QDir().mkpath(deep + QStringLiteral("/inner")));
             putTarget(operation, deep + operation.target.mid(slash));
             Scene::link(scene.project(first + QStringLiteral("/up")), deep + QStringLiteral("/inner"));
             return scene.project(first + QStringLiteral("/up/..") + operation.target.mid(slash));
         }},
        {"link loop", false,
         [](Scene &scene, const Operation &operation) {
             QString folder = linkableFolder(operation.target);
             if (folder.isEmpty())
                 folder = operation.target;
             Scene::link(scene.project(folder), scene.project(folder + QStringLiteral("_loop")));
             Scene::link(scene.project(folder + QStringLiteral("_loop")), scene.project(folder));
             return scene.project(operation.target);
         }},
        // What the asset browser lists nothing for.
        {"target a link that leads nowhere", false,
         [](Scene &scene, const Operation &operation) {
             Scene::link(scene.project(operation.target), scene.outside(QStringLiteral("missing")));
             return scene.project(operation.target);
         }},
    };
}

// Gives back write permission where a layout took it, so that the folder can go.
void restorePermissions(const QString &folder)
{
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ::chmod(it.next().toUtf8().constData(), 0755);
}

int linkWarnings(const LogCapture &log)
{
    int count = 0;
    for (const std::string &text : log.texts(Log::Warning))
        count += text.find(" links out of the project\n") != std::string::npos ? 1 : 0;
    return count;
}

// The links named by warnings that a fixed folder is left alone.
std::vector<std::string> linksOnTheWay(const LogCapture &log)
{
    const std::string ending = " on the way to it is a link\n";
    std::vector<std::string> links;
    for (const std::string &text : log.texts(Log::Warning)) {
        const size_t end = text.size() - std::min(text.size(), ending.size());
        if (text.compare(end, std::string::npos, ending) == 0) {
            const size_t start = text.rfind(": ", end);
            links.push_back(start == std::string::npos ? text : text.substr(start + 2, end - start - 2));
        }
    }
    return links;
}

TEST(ProjectBoundaryLayouts, EveryWriterAndRemover_LeavesTheUsersOwnFilesAsTheyWere)
{
    for (const Layout &layout : layouts()) {
        for (const Operation &operation : operations()) {
            for (const bool as_user : {false, true}) {
                if (as_user && !(layout.as_user && testsupport::runsAsRoot()))
                    continue;
                SCOPED_TRACE(std::string(layout.name) + " / " + operation.name + (as_user ? " / ordinary user" : ""));
                Scene scene;
                const QString path = layout.make(scene, operation);
                if (path.isEmpty())
                    continue;
                if (as_user) {
                    ASSERT_TRUE(testsupport::giveToOrdinaryUser(scene.root()));
                }
                const QStringList before = testsupport::treeState(scene.outside());
                const QStringList elsewhere_before = testsupport::treeState(scene.elsewhere());
                LogCapture log;
                scene.start();
                if (as_user) {
                    testsupport::runAsOrdinaryUser([&] {
                        operation.run(scene, path);
                        return true;
                    });
                } else {
                    operation.run(scene, path);
                }
                EXPECT_EQ(testsupport::treeState(scene.outside()), before);
                if (std::string(layout.name) == "folder linked to another place inside") {
                    EXPECT_EQ(linkWarnings(log), 0);
                    // What the link leads to is another folder of the project's: a fixed folder
                    // reached through it is left alone, and the link named once.
                    if (operation.fixed_folder) {
                        EXPECT_EQ(testsupport::treeState(scene.elsewhere()), elsewhere_before);
                        const QString link = scene.project(linkableFolder(operation.target));
                        EXPECT_EQ(linksOnTheWay(log), std::vector<std::string>{link.toStdString()});
                    }
                }
                restorePermissions(scene.root());
            }
        }
    }
}

// One way the editor renames or moves an asset or a folder of the project.
struct Renaming
{
    const char *name;
    // It moves the folder rather than the asset.
    bool folder;
    // It renames the asset by name, which the asset manager judges before anything moves.
    bool by_name;
    std::function<bool(Scene &scene, as::Presenter &presenter, const KGUID &asset)> run;
};

// A project ships a link that leads nowhere (the asset browser lists nothing there) at the name
// an asset or folder is given, or at the asset's new meta name: a rename that fell back to
// copying would write the asset's bytes where the link points and lose it from the project.
// Every way refuses, with a warning naming what holds the name; the user's files, the rest of
// the project and the asset stay as they were.
TEST(ProjectBoundaryLayouts, RenameOrMoveOntoALinkToNothing_RefusedNothingChanged)
{
    const std::vector<Renaming> renamings = {
        {"Rename", false, true,
         [](Scene &, as::Presenter &presenter, const KGUID &asset) {
             return presenter.renameAsset(asset, QStringLiteral("moved")).ok;
         }},
        {"Batch Rename", false, true,
         [](Scene &scene, as::Presenter &presenter, const KGUID &asset) {
             presenter.renameAssets({asset}, [](const char *) { return Korvane::String("moved"); });
             return !QFileInfo::exists(scene.project(QStringLiteral("data/noise/noise_unused.png")));
         }},
        {"move", false, false,
         [](Scene &scene, as::Presenter &, const KGUID &asset) {
             return scene.assetManager()->move(asset, scene.project(QStringLiteral("data/noise/moved.png")));
         }},
        {"folder move", true, false,
         [](Scene &scene, as::Presenter &, const KGUID &) {
             return scene.assetManager()->moveDir(scene.project(QStringLiteral("data/noise")),
                                                  scene.project(QStringLiteral("data/moved")));
         }},
        {"folder rename", true, false,
         [](Scene &scene, as::Presenter &, const KGUID &) {
             return scene.assetManager()->renameDir(scene.project(QStringLiteral("data/noise")),
                                                    QStringLiteral("moved"));
         }},
    };
    for (const Renaming &renaming : renamings) {
        const std::vector<const char *> links = renaming.folder
                                                    ? std::vector<const char *>{"moved"}
                                                    : std::vector<const char *>{"noise/moved.png",
                                                                                "noise/moved.png.meta"};
        for (const char *link : links) {
            SCOPED_TRACE(std::string(renaming.name) + " / link at " + link);
            Scene scene;
            Scene::put(scene.project(QStringLiteral("data/levels/city.world")), ProjectBytes);
            const QString at = scene.project(QStringLiteral("data/") + link);
            Scene::link(at, scene.outside(QStringLiteral("missing")));
            scene.start();
            const KGUID asset = scene.importNoise();
            EditorSettings settings;
            as::Presenter presenter(scene.assetManager(), nullptr, nullptr, nullptr, nullptr, settings.assets(),
                                    nullptr, nullptr, scene.project(QStringLiteral("data")));
            const QStringList outside = testsupport::treeState(scene.outside());
            const QStringList project = testsupport::treeState(scene.project(QStringLiteral("data")));
            LogCapture log;
            EXPECT_FALSE(renaming.run(scene, presenter, asset));
            EXPECT_EQ(testsupport::treeState(scene.outside()), outside);
            EXPECT_EQ(testsupport::treeState(scene.project(QStringLiteral("data"))), project);
            const std::string held
                = renaming.by_name ? "cannot rename " + scene.project(QStringLiteral("data/noise/noise_unused.png")).toStdString()
                                         + " to \"moved.png\": a link there has this name\n"
                                   : " to " + at.toStdString() + ": the name is taken by a link that leads nowhere\n";
            EXPECT_TRUE(log.contains(held));
        }
    }
}

// A folder whose name is no text in the file system's encoding (here UTF-8) links out: read as
// text it names a folder that isn't there, so judged by its text the engine's writers and
// removers would reach through it. Each refuses the name; the user's files stay as they were.
TEST(ProjectBoundaryLayouts, LinkedFolderWhoseNameIsNoText_EngineWritersAndRemoversLeaveTheUsersFiles)
{
    Scene scene;
    Scene::put(scene.outside(QStringLiteral("folder/theirs.txt")), OwnBytes);
    Scene::put(scene.outside(QStringLiteral("folder/inner/theirs.txt")), OwnBytes);
    Scene::put(scene.project(QStringLiteral("data/docs/notes.txt")), ProjectBytes);
    const QByteArray odd = QFile::encodeName(scene.project(QStringLiteral("data/docs"))) + "/\xff";
    ASSERT_EQ(::symlink(QFile::encodeName(scene.outside(QStringLiteral("folder"))).constData(), odd.constData()), 0);
    scene.start();
    const QByteArray notes = QFile::encodeName(scene.project(QStringLiteral("data/docs/notes.txt")));
    const QByteArray theirs = odd + "/theirs.txt";
    const QByteArray created = odd + "/new.txt";
    const QByteArray package = odd + "/pack.pkq";
    const QByteArray inner = odd + "/inner";
    const QByteArray renamed = odd + "/notes.txt";
    const std::vector<std::pair<const char *, std::function<bool()>>> operations = {
        {"engine file", [&] { return bool(Korvane::File::create(theirs.constData(), "ab", true)); }},
        {"new engine file", [&] { return bool(Korvane::File::create(created.constData(), "wb", true)); }},
        {"package file", [&] { return Korvane::PackagePkq::create("", 0)->createPackage(package.constData()); }},
        {"file removal", [&] { return Korvane::Dir::remove(theirs.constData()); }},
        {"folder removal", [&] { return Korvane::Dir::rmdir(inner.constData(), true); }},
        {"rename", [&] { return Korvane::Dir::rename(notes.constData(), renamed.constData()); }},
    };
    const QStringList before = testsupport::treeState(scene.outside());
    for (const auto &[name, run] : operations) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(run());
        EXPECT_TRUE(log.contains(": its name is no text in the file system's encoding\n"));
        EXPECT_EQ(testsupport::treeState(scene.outside()), before);
    }
    // Qt names it otherwise and could not remove it with the folder.
    EXPECT_EQ(::unlink(odd.constData()), 0);
}

} // namespace
