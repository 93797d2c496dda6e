#include "EditorProject.h"

#include <packages/addon/Manager.h>
#include <packages/addon/Meta.h>

#include <editor_core/assets/AssetManager.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneJson.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cstdint>
#include <filesystem>
#include <system_error>

// Every input is an add-on meta file in the sample project's meta folder, beside the sample's own
// add-on. The add-on window lists the metas, and the add-on the input names is deleted as the
// window deletes one (after asking whether it has read-only assets). Nothing outside the project
// may go (a folder and files wait beside it, one reached through a link inside the data folder),
// and inside it only what the metas of that add-on list: plain files by their paths inside the
// project, assets (with their metas and runtimes) by their GUIDs, an asset's runtime GUID
// standing for the asset, or by their paths; then the add-on's meta files and folders left empty.
// What went is put back for the next input.

namespace {

using Korvane::KGUID;

const QString MetaFolder = QStringLiteral(".zpackages_meta/");
const QString InputName = QStringLiteral("fuzz_input");

// Every file and folder below `root`, links not followed, each with whether it is a folder.
QHash<QString, bool> listTree(const QString &root)
{
    QHash<QString, bool> paths;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        paths.insert(path, it.fileInfo().isDir() && !it.fileInfo().isSymLink());
    }
    return paths;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The files of an asset as the project has them: its file and its runtimes, each with its meta.
void addAssetFiles(const as::AssetManager &assets, const as::Asset &asset, QSet<QString> &allowed)
{
    if (asset.isNull())
        return;
    QStringList files{assets.filePath(asset.getGUID())};
    for (const as::Runtime &runtime : asset.getRuntimes())
        files << QString::fromUtf8(Korvane::FileSystem::getAbsolutePath(runtime.getGUID()).get());
    for (const QString &file : files)
        allowed << file << file + QStringLiteral(".meta");
}

// A path of a meta made absolute, when it names something inside the project (links followed).
QString insideProject(const QString &project, const char *path)
{
    const QString absolute = QDir::cleanPath(project + QString::fromUtf8(path));
    const QString real = QFileInfo(absolute).canonicalFilePath();
    const QString real_project = QFileInfo(project).canonicalFilePath() + QLatin1Char('/');
    return absolute.startsWith(project) && (real.isEmpty() || real.startsWith(real_project)) ? absolute : QString();
}

// What deleting the add-on `store_id` may delete: what its metas list, and its meta files.
QSet<QString> deletable(const EditorProject &project, const char *store_id)
{
    const QString root = project.projectPath();
    const as::AssetManager &assets = *project.assetManager();
    QSet<QString> allowed{root + MetaFolder + QString::fromUtf8(store_id), root + MetaFolder + InputName};
    const QDir folder(root + MetaFolder);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const Korvane::Ptr<Korvane::Json> json = Korvane::Json::create();
        pkg::addon::Meta meta;
        pkg::addon::ErrorInfo error;
        if (!json->load(folder.filePath(name).toUtf8().constData()) || !pkg::addon::readMeta(error, json, meta)
            || meta.store_id != store_id)
            continue;
        allowed << folder.filePath(name);
        for (const pkg::addon::Meta::EntryInfo &entry : meta.entries) {
            const QString path = insideProject(root, entry.path.get()[0] == '/' ? entry.path.get() + 1 : entry.path.get());
            if (!entry.isAsset()) {
                if (!path.isEmpty())
                    allowed << path;
                continue;
            }
            addAssetFiles(assets, assets.asset(entry.guid), allowed);
            addAssetFiles(assets, assets.assetByRuntimeGUID(entry.guid), allowed);
            if (!path.isEmpty())
                addAssetFiles(assets, assets.asset(path), allowed);
        }
    }
    return allowed;
}

// Puts back what a deletion took, from the copy made before the first input.
void restore(EditorProject &project, const QString &pristine, const QHash<QString, bool> &gone)
{
    const QString root = project.projectPath();
    QStringList assets;
    for (auto it = gone.cbegin(); it != gone.cend(); ++it) {
        const QString &path = it.key();
        QDir().mkpath(it.value() ? path : QFileInfo(path).path());
        if (!it.value() && QFile::copy(pristine + path.mid(root.size()), path) && QFile::exists(path + ".meta"))
            assets << path;
    }
    project.assetManager()->addNew(assets);
}

// Files beside the project that paths leading out of it would reach, a link inside the data
// folder leading out to them, and a copy of the project to put back what goes.
bool prepare(const QString &root, const QString &outside, const QString &pristine)
{
    if (!QDir().mkpath(outside))
        return false;
    for (const QString &file : {outside + "outside.txt", outside + "../outside.txt", outside + "../escape.png"}) {
        if (!writeFile(file, "keep"))
            return false;
    }
    std::error_code error;
    std::filesystem::copy(root.toStdString(), pristine.toStdString(), std::filesystem::copy_options::recursive, error);
    return !error && QFile::link(outside, root + QStringLiteral("data/linked"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static EditorProject project(EditorProject::sample("Showcase"));
    static const QString root = project.projectPath();
    static const QString top = QDir::cleanPath(root + QStringLiteral("..")) + QLatin1Char('/');
    static const QString pristine = top + QStringLiteral("pristine/");
    static const bool prepared = project.isValid() && prepare(root, top + QStringLiteral("outside/"), pristine);
    const QString input = root + MetaFolder + InputName;
    if (!prepared || !writeFile(input, QByteArray(reinterpret_cast<const char *>(data), int(size))))
        return 0;
    pkg::addon::Manager manager(root.toUtf8().constData(), project.assetManager());
    manager.loadMetas();
    pkg::addon::Meta meta;
    if (manager.loadMeta(input.toUtf8().constData(), meta)) {
        const QByteArray store_id(meta.store_id.get(), meta.store_id.size());
        const QSet<QString> allowed = deletable(project, store_id.constData());
        const QHash<QString, bool> before = listTree(top);
        manager.hasReadOnlyAssets(store_id.constData());
        manager.removeAddon(store_id.constData());
        const QHash<QString, bool> after = listTree(top);
        QHash<QString, bool> gone;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (after.contains(it.key()))
                continue;
            if (!it.key().startsWith(root) || (!it.value() && !allowed.contains(it.key())))
                __builtin_trap();
            gone.insert(it.key(), it.value());
        }
        restore(project, pristine, gone);
    }
    QFile::remove(input);
    return 0;
}
