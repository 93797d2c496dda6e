/*
 * Builds a throwaway game project on disk for benchmarks and starts the editor's asset pipeline on
 * it. ProjectWriter writes every asset with its .meta file, writes ready-made texture runtimes,
 * and writes C++ sources that quote some of the asset paths. Project then opens an engine scope,
 * settings, an import system and an asset manager on that folder, and blocks until the manager
 * reports it is initialized. Assets reference earlier assets by GUID, so writing order matters.
 * projectOf keeps the most recently requested project alive between calls.
 */
#include "GeneratedProject.h"

#include <editor_core/assets/ImportSystem.h>
#include <editor_core/assets/SyncScheduler.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/EditorSections.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/testing/EngineScope.h>

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace benchproject {

namespace {

using Korvane::AssetMeta;
using Korvane::AssetMetaRuntime;
using Korvane::KGUID;

// Returns false if the file cannot be opened, if fewer bytes than requested are written, or if
// closing fails. The file is closed even after a short write.
bool writeFile(const QByteArray &path, const QByteArray &content)
{
    std::FILE *file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
    return std::fclose(file) == 0 && ok;
}

// References inside material and scene content use this GUID path instead of a file path.
QByteArray guidPath(const KGUID &guid)
{
    return QByteArray("guid://") + guid.makeString().get();
}

// Writes the project's files: assets with metas, runtimes where imports would have made them.
class ProjectWriter
{
public:
    explicit ProjectWriter(QByteArray data)
        : data_(std::move(data))
    {
    }

    // Within each group of ten indices, slots 0–3 are textures, 4–7 materials, 8 a mesh and 9 a
    // scene. Every earlier kind therefore already exists when a later kind picks from it, and a
    // count below 5 writes no material. For example, i=1234 gives set_2/asset_1234.mat, and i=199
    // gives the 40-node world set_0/asset_199.world.
    bool write(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QByteArray folder = "set_" + QByteArray::number(i / 500) + '/';
            // A folder is created only when its first index is reached, so indices must run upward
            // from zero.
            if (i % 500 == 0 && !QDir().mkpath(QString::fromUtf8(data_ + folder)))
                return false;
            const QByteArray name = folder + "asset_" + QByteArray::number(i);
            bool ok = true;
            switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
                ok = texture(name + ".png");
                break;
            case 4:
            case 5:
            case 6:
            case 7:
                ok = material(name + ".mat", i);
                break;
            case 8:
                ok = mesh(name + ".mesh");
                break;
            default:
                ok = i % 100 == 99 ? scene(name + ".world", "world", i, 40) : scene(name + ".node", "nodes", i, 3);
                break;
            }
            if (!ok)
                return false;
        }
        return true;
    }

    // The project's sources beside the data folder: 100 quoted paths per file, in folders of
    // ten files.
    bool writeSources(const QByteArray &source_folder) const
    {
        QByteArray content;
        for (size_t i = 0; i < quoted_.size(); ++i) {
            content += "const char *const Path" + QByteArray::number(qulonglong(i)) + " = \"" + quoted_[i] + "\";\n";
            // Content is flushed after every hundredth path, and after the last one. With 250
            // quoted paths this writes game_0.cpp and game_1.hpp with 100 each, then game_2.cpp
            // with 50, all in part_0.
            if (i % 100 != 99 && i + 1 != quoted_.size())
                continue;
            const size_t file = i / 100;
            const QByteArray folder = source_folder + "part_" + QByteArray::number(qulonglong(file / 10)) + '/';
            if (!QDir().mkpath(QString::fromUtf8(folder))
                || !writeFile(folder + "game_" + QByteArray::number(qulonglong(file)) + (file % 2 ? ".hpp" : ".cpp"),
                              content))
                return false;
            // Cleared only after a successful write, so each file starts empty.
            content.clear();
        }
        return true;
    }

private:
    // Adds one asset. The first runtime always carries the file's own name, and any extra runtimes
    // follow it. sources_ records that first runtime's GUID, and this is the GUID that later
    // references point at.
    bool asset(const QByteArray &path, int type, const QByteArray &content, const std::vector<AssetMetaRuntime> &extra,
               const KGUID &parent = KGUID())
    {
        // The size is checked before this asset is pushed, so assets 0, 20, 40 and so on are the
        // ones quoted.
        if (assets_.size() % 20 == 0)
            quoted_.push_back(path);
        AssetMeta meta;
        meta.guid = KGUID::generate();
        meta.type = type;
        meta.parent = parent;
        const QString name = QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
        meta.runtimes.push_back(AssetMetaRuntime{KGUID::generate(), 0, name, true, false, QString(), {}});
        meta.runtimes.insert(meta.runtimes.end(), extra.begin(), extra.end());
        sources_.push_back(meta.runtimes.front().guid);
        assets_.push_back(meta.guid);
        return writeFile(data_ + path, content) && writeFile(data_ + path + ".meta", meta.toXml());
    }

    bool texture(const QByteArray &path)
    {
        // The runtime file goes under .runtimes/<first two GUID characters>/, so the runtime
        // already exists without an import.
        const AssetMetaRuntime primary{KGUID::generate(), 4, QStringLiteral("texture"), false, true, QStringLiteral("texture"), {}};
        const QByteArray text = primary.guid.makeString().get();
        const QByteArray runtime_folder = data_ + ".runtimes/" + text.left(2) + '/';
        if (!QDir().mkpath(QString::fromUtf8(runtime_folder)) || !writeFile(runtime_folder + text + ".texture", QByteArray(256, 'x')))
            return false;
        textures_.push_back(primary.guid);
        return asset(path, 6, QByteArray(512, '\x7f'), {primary});
    }

    bool material(const QByteArray &path, int i)
    {
        QByteArray content = "<material version=\"2.19.0.3\" name=\"m" + QByteArray::number(i) + "\"";
        // A parent is added only when i is a multiple of three and an earlier material exists. For
        // example, at i=6 materials_ holds the materials from i=4 and i=5, and 6 % 2 selects i=4.
        if (!materials_.empty() && i % 3 == 0)
            content += " parent=\"" + guidPath(materials_[size_t(i) % materials_.size()]) + "\"";
        content += ">\n\t<texture name=\"albedo\">" + guidPath(textures_[size_t(i * 7) % textures_.size()]) + "</texture>\n";
        content += "\t<texture name=\"normal\">" + guidPath(textures_[size_t(i * 13) % textures_.size()]) + "</texture>\n";
        // One reference in a thousand is to something that no longer exists.
        if (i % 1000 == 4)
            content += "\t<texture name=\"lost\">" + guidPath(KGUID::generate()) + "</texture>\n";
        content += "\t<parameter name=\"albedo_color\">0.8 0.7 0.6 1</parameter>\n\t<parameter name=\"roughness\">0.5</parameter>\n</material>\n";
        if (!asset(path, 4, content, {}))
            return false;
        // This is the source-runtime GUID of the material just written, so later materials and
        // scenes reference its runtime.
        materials_.push_back(sources_.back());
        return true;
    }

    bool mesh(const QByteArray &path)
    {
        if (!asset(path, 2, "<mesh version=\"2.19.0.3\">\n\t<surface name=\"body\" color=\"0.5 0.5 0.5 1\"><box min=\"-1 0 -1\" max=\"1 2 1\"/></surface>\n</mesh>\n", {}))
            return false;
        meshes_.push_back(sources_.back());
        return true;
    }

    bool scene(const QByteArray &path, const char *root, int i, int nodes)
    {
        QByteArray content = QByteArray("<") + root + " version=\"2.19.0.3\">\n";
        for (int n = 0; n < nodes; ++n) {
            // Spreads nodes over the existing meshes and materials. For example, i=9 gives picks
            // 279, 296 and 313, but only one mesh exists then, so all three nodes share it.
            const size_t pick = size_t(i * 31 + n * 17);
            content += "\t<node type=\"36\" id=\"" + QByteArray::number(n + 1) + "\" name=\"node_" + QByteArray::number(n)
                       + "\" mesh=\"" + guidPath(meshes_[pick % meshes_.size()]) + "\">\n";
            content += "\t\t<transform>1 0 0 0 0 1 0 0 0 0 1 0 " + QByteArray::number(n) + " 0 0 1</transform>\n";
            content += "\t\t<surface index=\"0\" material=\"" + guidPath(materials_[pick % materials_.size()]) + "\"/>\n\t</node>\n";
        }
        content += QByteArray("</") + root + ">\n";
        // The type follows the same world/node split that write uses.
        return asset(path, i % 100 == 99 ? 18 : 1, content, {});
    }

    QByteArray data_;
    std::vector<KGUID> assets_, sources_, textures_, materials_, meshes_;
    std::vector<QByteArray> quoted_;
};

} // namespace

// Members are destroyed in reverse declaration order once the destructor body has run, so the
// temporary folder goes last.
struct Project::Private
{
    QTemporaryDir folder;
    std::unique_ptr<Korvane::testing::EngineScope> engine;
    engine::EngineFileSystem file_system;
    std::unique_ptr<ConfigFile> settings_file;
    std::unique_ptr<AssetsSection> settings;
    std::unique_ptr<as::ImportSystem> import_system;
};

Project::Project(int count)
    : d_(std::make_unique<Private>())
{
    const QString project = d_->folder.path() + QStringLiteral("/");
    const QString data = project + QStringLiteral("data/");
    ProjectWriter writer(data.toUtf8());
    // Any failure returns early, leaving valid_ false and manager_ possibly null.
    if (!QDir().mkpath(data) || !writer.write(count) || !writer.writeSources((project + "source/").toUtf8()))
        return;
    d_->engine = std::make_unique<Korvane::testing::EngineScope>(project);
    if (!d_->engine->engine())
        return;
    d_->settings_file = std::make_unique<ConfigFile>(d_->folder.filePath(QStringLiteral("editor.json")));
    d_->settings = std::make_unique<AssetsSection>(*d_->settings_file);
    // Settings must exist before init, which receives them.
    d_->settings->autoImport.set(false);
    d_->import_system = std::make_unique<as::ImportSystem>(
        tbb::Queue::instance(), new tbb::Queue(std::make_unique<as::SyncScheduler>()), nullptr, [] { return true; });
    manager_.reset(as::createAssetManager(&d_->file_system, nullptr));
    QEventLoop loop;
    // The connection is made before init so a signal emitted later is not missed.
    QObject::connect(manager_.get(), &as::AssetManager::initialized, &loop, &QEventLoop::quit);
    manager_->init(data, d_->import_system.get(), tbb::Queue::instance(), &d_->file_system, d_->settings.get());
    // If init finished synchronously, waiting here would block forever, so the loop runs only when
    // the manager is not yet initialized.
    if (!manager_->isInitialized())
        loop.exec();
    // The project counts as valid only if the manager found exactly one asset per written asset.
    valid_ = manager_->getNumAssets() == size_t(count);
}

Project::~Project()
{
    // The manager is shut down and released before the import system and engine it was given.
    if (manager_)
        manager_->shutdown();
    manager_.reset();
    d_->import_system.reset();
    d_->engine.reset();
}

const Project *projectOf(int count)
{
    static int current_count = 0;
    static std::unique_ptr<Project> current;
    // The old project is destroyed before the new one is built, so two engines never coexist. A
    // project that failed is kept for its count and is not rebuilt on a repeated request.
    if (current_count != count) {
        current.reset();
        current = std::make_unique<Project>(count);
        current_count = count;
    }
    return current->isValid() ? current.get() : nullptr;
}

} // namespace benchproject
