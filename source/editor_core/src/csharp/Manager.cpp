/*
 * Keeps the editor's view of the project's C# sources and component presets, each mapped from GUID
 * to path. It queues a source for checking whenever the source is added, removed, moved or
 * changed. init turns the manager on only when the project folder holds a .project file with the
 * component system on and a .csproj file; it then lists the known assets. flush works through the
 * queue in batches and collects the paths that failed. After the last batch these become the
 * failures that isPlayAvailable reports.
 */
#include <editor_core/csharp/Manager.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/assets/FileInfo.h>
#include <editor_core/creation/AssetFileWriters.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/shell/Shell.h>

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWholeFile.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace cs {

namespace {

// The project file is JSON, and the switch sits at project_settings.component_system.
const QString ProjectSettingsKey = QStringLiteral("project_settings");
const QString ComponentSystemKey = QStringLiteral("component_system");

// The first file of the folder that matches `pattern`, by name; "" for none.
QString findFile(const QString &dir, const QString &pattern)
{
    // Sorted by name, so with several matches the same one is picked every run: a.project wins
    // over b.project.
    const QStringList names = QDir(dir).entryList({pattern}, QDir::Files, QDir::Name);
    return names.isEmpty() ? QString() : QDir(dir).absoluteFilePath(names.first());
}

bool isComponentSystemOn(const QString &project_file)
{
    QByteArray bytes;
    QString reason;
    // A file that can't be read counts as the system being off, with a warning.
    if (!Korvane::readWholeFile(project_file, Korvane::MaxSettingsFileSize, bytes, reason)) {
        Korvane::Log::warning("C# components: can't read %s: %s\n", qUtf8Printable(project_file), qUtf8Printable(reason));
        return false;
    }
    // Invalid JSON or a missing key gives an empty object, and toInt(0) then gives 0, so the
    // system counts as off. Any non-zero integer turns it on.
    const QJsonObject settings = QJsonDocument::fromJson(bytes).object().value(ProjectSettingsKey).toObject();
    return settings.value(ComponentSystemKey).toInt(0) != 0;
}

// `path` moved along with the folder `old_dir` to `new_dir`; unchanged when not below it.
QString movedPath(const QString &path, const QString &old_dir, const QString &new_dir)
{
    // Moving /d/old to /d/new turns /d/old/a/B.cs into /d/new/a/B.cs; /d/other/C.cs comes back
    // unchanged.
    if (!core::isNestedPath(old_dir, path))
        return path;
    return core::appendPath(new_dir, core::relname(old_dir, path));
}

void removeBelow(QHash<Korvane::KGUID, QString> &paths, const QString &dir, QList<Korvane::KGUID> *removed)
{
    // erase returns the following element, so the iterator advances by hand only when nothing was
    // erased.
    for (auto it = paths.begin(); it != paths.end();) {
        if (core::isNestedPath(dir, it.value())) {
            if (removed)
                removed->append(it.key());
            it = paths.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

Manager::Manager(as::AssetManager *asset_manager, QObject *parent)
    : QObject(parent)
    , asset_manager_(asset_manager)
{}

Manager::~Manager() = default;

bool Manager::init()
{
    const QString project_dir = core::getDirectoryPath(asset_manager_ ? asset_manager_->rootPath() : QString());
    const QString project_file = findFile(project_dir, QStringLiteral("*.project"));
    const QString csproj = findFile(project_dir, QStringLiteral("*.csproj"));
    // The checks short-circuit, so the project file is read only after it has been found.
    initialized_ = !project_dir.isEmpty() && !project_file.isEmpty() && isComponentSystemOn(project_file) && !csproj.isEmpty();
    if (!initialized_)
        return false;
    project_path_ = csproj;
    readKnownAssets();
    Korvane::Log::message("C# component manager: %d sources, %d presets in %s\n", csharp_assets_.size(), presets_.size(),
                          qUtf8Printable(project_path_));
    return true;
}

QString Manager::getBinaryPath() const
{
    // The cache folder sits next to the .csproj file; the path is empty until init succeeds.
    return initialized_ ? core::pathname(project_path_) + QStringLiteral("cache/csharp/") : QString();
}

bool Manager::isPlayAvailable(QString *reason, QString *details) const
{
    // Only the last finished round counts; failures of a round still going through flush are not
    // visible here yet.
    if (last_failed_sources_.isEmpty())
        return true;
    if (reason)
        *reason = tr("The last C# compilation failed.");
    if (details)
        *details = last_failed_sources_.join(QLatin1Char('\n'));
    return false;
}

void Manager::postInit()
{
    post_initialized_ = true;
}

void Manager::shutdown()
{
    // Clears everything init and the notifications filled in, so that init can run again.
    initialized_ = false;
    post_initialized_ = false;
    dirty_build_ = false;
    project_path_.clear();
    csharp_assets_.clear();
    presets_.clear();
    pending_.clear();
    failed_sources_.clear();
    last_failed_sources_.clear();
}

void Manager::csharpAssetAdded(const Korvane::KGUID &guid, const QString &path)
{
    csharp_assets_.insert(guid, path);
    // Additions and removals both queue the GUID; compile tells them apart by whether the GUID is
    // still listed.
    queue(guid);
}

void Manager::csharpAssetRemoved(const Korvane::KGUID &guid)
{
    csharp_assets_.remove(guid);
    queue(guid);
}

void Manager::csharpAssetMoved(const Korvane::KGUID &guid, const QString &path)
{
    // A move gives the same GUID a new path, so it is handled as an addition, which overwrites the
    // entry and queues it.
    csharpAssetAdded(guid, path);
}

void Manager::csharpAssetChanged(const Korvane::KGUID &guid)
{
    // A source met first here (one that failed its check at start-up) is taken from the
    // asset manager.
    if (!csharp_assets_.contains(guid) && asset_manager_) {
        const QString path = asset_manager_->filePath(guid);
        if (!path.isEmpty())
            csharp_assets_.insert(guid, QDir::toNativeSeparators(path));
    }
    queue(guid);
}

void Manager::presetAdded(const Korvane::KGUID &guid, const QString &path)
{
    presets_.insert(guid, path);
}

void Manager::presetRemoved(const Korvane::KGUID &guid)
{
    presets_.remove(guid);
}

void Manager::presetMoved(const Korvane::KGUID &guid, const QString &path)
{
    presets_.insert(guid, path);
}

void Manager::presetChanged(const Korvane::KGUID &guid, const QString &path)
{
    presets_.insert(guid, path);
}

void Manager::dirRemoved(const as::FileInfo &info)
{
    QList<Korvane::KGUID> removed;
    // Only the removed sources are queued; presets are just dropped.
    removeBelow(csharp_assets_, info.filePath(), &removed);
    removeBelow(presets_, info.filePath(), nullptr);
    for (const Korvane::KGUID &guid : removed)
        queue(guid);
}

void Manager::dirMoved(const QString &old_path, const QString &new_path)
{
    // Only sources whose path changed, because they lie below the moved folder, get the new path
    // and are queued.
    for (auto it = csharp_assets_.begin(); it != csharp_assets_.end(); ++it) {
        const QString path = movedPath(it.value(), old_path, new_path);
        if (path == it.value())
            continue;
        it.value() = QDir::toNativeSeparators(path);
        queue(it.key());
    }
    for (QString &path : presets_)
        path = movedPath(path, old_path, new_path);
}

int Manager::flush()
{
    // With nothing queued the call returns Finished without emitting compilationFinished.
    if (pending_.isEmpty())
        return Finished;
    // At most FlushBatchSize sources are handled per call, so the caller calls again while the
    // result is Pending.
    const int count = qMin(FlushBatchSize, pending_.size());
    for (int i = 0; i < count; ++i) {
        const Korvane::KGUID guid = pending_.takeFirst();
        if (!compile(guid))
            failed_sources_.append(csharp_assets_.value(guid));
    }
    if (!pending_.isEmpty())
        return Pending;
    // The round's failures become the last failures, and the collector is left empty for the next
    // round.
    last_failed_sources_ = std::exchange(failed_sources_, {});
    const bool success = last_failed_sources_.isEmpty();
    emit compilationFinished(success);
    return success ? Finished : Failed;
}

void Manager::queue(const Korvane::KGUID &guid)
{
    // A GUID already waiting is not added again, so each round handles it once, however many
    // notifications came.
    if (!pending_.contains(guid))
        pending_.append(guid);
}

bool Manager::compile(const Korvane::KGUID &guid) const
{
    const auto it = csharp_assets_.constFind(guid);
    // A removed source only leaves the project.
    if (it == csharp_assets_.constEnd())
        return true;
    const QFileInfo source(QDir::fromNativeSeparators(it.value()));
    // A listed source passes when its file is a regular, readable file.
    if (source.isFile() && source.isReadable())
        return true;
    Korvane::Log::error("C# component manager: cannot read %s\n", qUtf8Printable(it.value()));
    return false;
}

void Manager::readKnownAssets()
{
    csharp_assets_.clear();
    presets_.clear();
    // Reached only through init once the project folder was found, which needs an asset manager.
    for (const as::Asset &asset : asset_manager_->assets()) {
        const QString path = asset_manager_->filePath(asset.getGUID());
        if (asset.getType() == as::CSHARP_COMPONENT)
            csharp_assets_.insert(asset.getGUID(), QDir::toNativeSeparators(path));
        else if (asset.getType() == as::CSHARP_COMPONENT_PRESET)
            presets_.insert(asset.getGUID(), path);
    }
}

QString Manager::createComponent(const QString &folder)
{
    return creation::createComponent(asset_manager_, folder);
}

bool Manager::openInExternalEditor(const QString &path) const
{
    const QString program =
        depr::g.settings ? depr::g.settings->editor().externalCSharpEditor.getString(QString()) : QString();
    // The path is one argument of its own: a file name can never become part of a command.
    return !program.isEmpty() && core::runProgram(program, {path});
}

void Manager::startPlayProcess(const Korvane::KGUID &preset)
{
    play_processes_.append(preset);
}

} // namespace cs
