#include <editor_core/as_deps/AssetReplaceWorker.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetFilter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/deps/FileDependencies.h>
#include <editor_core/deps/GuidTokens.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/jobs/ProgressListener.h>
#include <editor_core/jobs/WorkerPool.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneThread.h>
#include <korvane/KorvaneWholeFile.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace as_deps {

namespace {

using Replacements = Korvane::HashMap<Korvane::KGUID, Korvane::KGUID>;

// The runtime of the replacement that takes the place of `runtime`.
as::Runtime counterpart(const as::Runtime &runtime, const as::Asset &replacement)
{
    if (runtime.isSource())
        return replacement.findSRuntime();
    if (!runtime.isPrimary())
        for (const as::Runtime &candidate : replacement.getRuntimes())
            if (!candidate.isSource() && candidate.getType() == runtime.getType() && candidate.getName() == runtime.getName())
                return candidate;
    return replacement.findWRuntime();
}

void addReplacement(Replacements &replacements, const Korvane::KGUID &from, const Korvane::KGUID &to, const as::Asset &replacement)
{
    // The replacement's own GUIDs stay: replacing an asset by itself changes nothing.
    if (from.isValid() && to.isValid() && from != replacement.getGUID() && !replacement.hasRuntime(from))
        replacements[from] = to;
}

std::optional<Korvane::KGUID> replacedValue(const Korvane::AssetMetaParameter &parameter, const Replacements &replacements)
{
    if (parameter.type != Korvane::AssetMetaParameter::GUID)
        return std::nullopt;
    const auto to = replacements.find(parameter.value.value<Korvane::KGUID>());
    return to == replacements.end() ? std::nullopt : std::optional<Korvane::KGUID>(to.value());
}

// A runtime's custom parameter is kept among the asset's as "<runtime GUID>/<name>".
bool isRuntimeParameter(const as::Asset &asset, const QString &name)
{
    return name.indexOf(QLatin1Char('/')) == int(deps::GuidTextLength)
           && asset.hasRuntime(Korvane::KGUID::fromString(name.left(int(deps::GuidTextLength)).toLatin1().constData()));
}

// The asset's GUID parameters that name a replaced GUID; nothing when none does.
std::optional<AssetReplaceWorker::ReplaceInfo> parameterChanges(const as::Asset &asset, const Replacements &replacements)
{
    AssetReplaceWorker::ReplaceInfo info;
    info.asset_guid = asset.getGUID();
    std::vector<Korvane::AssetMetaParameter> changed;
    const as::Collection params = asset.getParams();
    for (const Korvane::AssetMetaParameter &parameter : params.parameters())
        if (const std::optional<Korvane::KGUID> to = replacedValue(parameter, replacements); to && !isRuntimeParameter(asset, parameter.name))
            changed.push_back({parameter.name, parameter.type, QVariant::fromValue(*to)});
    info.params = as::Collection(std::move(changed));
    for (const as::Runtime &runtime : asset.getRuntimes()) {
        std::vector<Korvane::AssetMetaParameter> parameters = asset.getRuntimeParams(runtime.getGUID()).parameters();
        bool any = false;
        for (Korvane::AssetMetaParameter &parameter : parameters)
            if (const std::optional<Korvane::KGUID> to = replacedValue(parameter, replacements)) {
                parameter.value = QVariant::fromValue(*to);
                any = true;
            }
        if (any)
            info.runtime_params[runtime.getGUID()] = as::Collection(std::move(parameters));
    }
    if (info.params.isEmpty() && info.runtime_params.isEmpty())
        return std::nullopt;
    return info;
}

// Whether references to `guid` may be pointed at the replacement: an asset of one kind never
// takes the place of another kind (a mesh is not replaced by a texture). Logs a refusal.
bool mayBeReplacedBy(const as::AssetManager &asset_manager, const Korvane::KGUID &guid, const Korvane::KGUID &replacement)
{
    const Korvane::Vector<int> allowed = as::getAssetTypesForReplacing(as::assetTypeOfAssetOrRuntime(asset_manager, guid));
    if (std::find(allowed.begin(), allowed.end(), as::assetTypeOfAssetOrRuntime(asset_manager, replacement)) != allowed.end())
        return true;
    Korvane::Log::warning("[Asset Replacer] \"%s\" is left as it is: an asset of its type can't be replaced by \"%s\".\n",
                          Korvane::FileSystem::getVirtualPath(guid).get(),
                          Korvane::FileSystem::getVirtualPath(replacement).get());
    return false;
}

// Runs `work` for 0 to count - 1 on a pool of its own, and returns when all have run: whether
// every one returned. One that throws (runs out of memory) is logged and leaves its file as it
// was; the others go on.
bool forEachInPool(size_t count, const std::function<void(size_t)> &work)
{
    std::atomic<bool> all_returned{true};
    tbb::WorkerPool pool(std::max(2, QThread::idealThreadCount()));
    for (size_t i = 0; i < count; ++i) {
        pool.start([&work, &all_returned, i] {
            if (!Korvane::runThreadBody("[Asset Replacer] the work on a file", [&work, i] { work(i); }))
                all_returned = false;
        });
    }
    pool.waitForDone();
    return all_returned;
}

} // namespace

std::unique_ptr<AssetReplaceWorker> AssetReplaceWorker::create(const as::AssetManager &asset_manager,
                                                               std::unique_ptr<deps::DependenciesWalker> walker,
                                                               const Korvane::Vector<Korvane::KGUID> &asset_and_rt_guids_to_replace,
                                                               const Korvane::KGUID &replacement)
{
    as::Asset replacing = asset_manager.asset(replacement);
    if (replacing.isNull())
        replacing = asset_manager.assetByRuntimeGUID(replacement);
    if (replacing.isNull() || !walker)
        return nullptr;

    Replacements replacements;
    for (const Korvane::KGUID &guid : asset_and_rt_guids_to_replace) {
        if (asset_manager.hasAsset(guid) || asset_manager.hasRuntime(guid))
            if (!mayBeReplacedBy(asset_manager, guid, replacement))
                continue;
        const as::Asset asset = asset_manager.asset(guid);
        if (!asset.isNull()) {
            addReplacement(replacements, asset.getGUID(), replacing.getGUID(), replacing);
            for (const as::Runtime &runtime : asset.getRuntimes())
                addReplacement(replacements, runtime.getGUID(), counterpart(runtime, replacing).getGUID(), replacing);
            continue;
        }
        const as::Asset owner = asset_manager.assetByRuntimeGUID(guid);
        if (!owner.isNull())
            addReplacement(replacements, guid, counterpart(owner.findRuntime(guid), replacing).getGUID(), replacing);
    }
    if (replacements.isEmpty())
        return nullptr;

    Korvane::Vector<ReplaceInfo> parameter_changes;
    for (const as::Asset &asset : asset_manager.assets())
        if (std::optional<ReplaceInfo> info = parameterChanges(asset, replacements))
            parameter_changes.append(std::move(*info));
    return std::unique_ptr<AssetReplaceWorker>(
        new AssetReplaceWorker(std::move(walker), std::move(replacements), std::move(parameter_changes)));
}

AssetReplaceWorker::AssetReplaceWorker(std::unique_ptr<deps::DependenciesWalker> walker, Replacements replacements,
                                       Korvane::Vector<ReplaceInfo> parameter_changes)
    : walker_(std::move(walker))
    , replacements_(std::move(replacements))
    , result_(std::move(parameter_changes))
{
}

bool AssetReplaceWorker::runWork(core::ProgressListener *listener)
{
    bool stopped = false;
    const Korvane::Vector<deps::FileDependencies> records = walker_->runAllAssets([&](int max, int value) {
        stopped = !listener->setValue(max, value);
        return !stopped;
    });
    if (stopped)
        return false;

    // Runtimes are made from their sources: rewriting those is enough.
    std::vector<const deps::FileDependencies *> users;
    for (const deps::FileDependencies &record : records) {
        const Korvane::Hash<Korvane::KGUID> &used = record.getUsed();
        if (!record.isRuntime()
            && std::any_of(used.begin(), used.end(), [&](const Korvane::KGUID &guid) { return replacements_.contains(guid); }))
            users.push_back(&record);
    }

    listener->setDescription(QCoreApplication::translate("AssetReplaceWorker", "Replacing references"));
    // Every new text is made before any file is written, so a stop while they are made leaves the
    // project as it was. The writing is not stopped: once it begins, every file is written. Both
    // passes run several files at once; each save waits on the disk (written aside, flushed, then
    // put in place).
    const int total = int(users.size());
    std::vector<std::optional<Rewrite>> rewrites(users.size());
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    const bool all_made = forEachInPool(users.size(), [&](size_t i) {
        if (stop || !listener->setValue(2 * total, done)) {
            stop = true;
            return;
        }
        rewrites[i] = rewriteOf(users[i]->getFileId());
        ++done;
    });
    // The last moment to stop. A text that memory had no room for stops the work too: writing
    // the others would leave that file's references behind, unseen.
    if (!all_made || stop || listener->isInterrupted())
        return false;

    // A file whose writing threw is left as it was, not counted as rewritten.
    std::vector<char> rewritten(users.size(), 0);
    forEachInPool(users.size(), [&](size_t i) {
        rewritten[i] = rewrites[i] && write(*rewrites[i]);
        listener->setValue(2 * total, ++done);
    });

    Korvane::Hash<Korvane::KGUID> changed;
    for (const ReplaceInfo &info : result_)
        changed.insert(info.asset_guid);
    for (size_t i = 0; i < users.size(); ++i) {
        const Korvane::KGUID &asset = users[i]->getAssetId();
        if (rewritten[i] && asset.isValid() && !changed.contains(asset)) {
            changed.insert(asset);
            ReplaceInfo info;
            info.asset_guid = asset;
            result_.append(std::move(info));
        }
    }
    return true;
}

Korvane::Vector<AssetReplaceWorker::ReplaceInfo> AssetReplaceWorker::takeResult()
{
    return std::move(result_);
}

std::optional<AssetReplaceWorker::Rewrite> AssetReplaceWorker::rewriteOf(const Korvane::KGUID &file) const
{
    const Korvane::StringStack<256> path = Korvane::FileSystem::getAbsolutePath(file);
    Rewrite rewrite{QString::fromUtf8(path.get()), QByteArray()};
    // Read-only is a property of the mount, not of the file: the file itself may be writable.
    if (!fs::isWritable(rewrite.path)) {
        Korvane::Log::warning("[Asset Replacer] \"%s\" is read-only and left as it is.\n", path.get());
        return std::nullopt;
    }
    // Only files the walk scanned can hold the replaced references.
    QByteArray text;
    QString reason;
    if (!Korvane::readWholeFile(rewrite.path, deps::DependenciesWalker::MaxScannedFileSize, text, reason)) {
        Korvane::Log::warning("[Asset Replacer] Can't read \"%s\" (%s).\n", path.get(), qUtf8Printable(reason));
        return std::nullopt;
    }

    rewrite.text.reserve(text.size());
    int copied = 0;
    deps::forEachGuidToken(text.constData(), size_t(text.size()), [&](const Korvane::KGUID &guid, size_t offset) {
        const auto to = replacements_.find(guid);
        if (to == replacements_.end())
            return;
        rewrite.text.append(text.constData() + copied, int(offset) - copied);
        rewrite.text.append(to.value().makeString().get(), int(deps::GuidTextLength));
        copied = int(offset + deps::GuidTextLength);
    });
    if (copied == 0)
        return std::nullopt;
    rewrite.text.append(text.constData() + copied, text.size() - copied);
    return rewrite;
}

bool AssetReplaceWorker::write(const Rewrite &rewrite)
{
    if (!Korvane::mayWriteFile(rewrite.path, "[Asset Replacer]"))
        return false;
    QString reason;
    if (!Korvane::writeWholeFile(rewrite.path, rewrite.text, reason)) {
        Korvane::Log::warning("[Asset Replacer] Can't write \"%s\" (%s).\n", qUtf8Printable(rewrite.path),
                              qUtf8Printable(reason));
        return false;
    }
    return true;
}

} // namespace as_deps
