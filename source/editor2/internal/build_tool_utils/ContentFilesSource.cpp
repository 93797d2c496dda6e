/*
 * Implements collect, which runs the dependency analysis from the root-file selector and then
 * builds the content list in `out`. First the project's boot configuration among the found files
 * is swapped for an edited temporary copy. Then the excluded files are dropped by GUID, and the
 * remaining GUIDs plus the extra GUIDs go to a ContentFiles registry that appends their files.
 * Last, the registry's database is written as a temporary "guids.db". Every temporary file also
 * gets a removal queued on the post-operation queue. excluded_files_ is reset from the params at
 * each collect and grows while the boot config is edited, so exclusions are applied after
 * addBootConfig.
 */
#include "ContentFilesSource.h"

#include <build_tool_core/impl/file_processing/FileListing.h>
#include <build_tool_utils/ContentFiles.h>
#include <launcher_utils/BuildLog.h>

#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneBootConfig.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneHash.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryFile>

#include <utility>

namespace build {

using Korvane::BootConfig;
using Korvane::KGUID;

namespace {

// A temporary file is its owner's alone; the copier keeps modes, and the built files are
// read by whoever runs the build. By name: the engine saves a document by replacing its file.
bool makeReadable(const QString &path)
{
    // Sets the mode outright rather than adding bits: owner read and write, group and others read.
    // False when Qt cannot change the mode, which callers treat as a failed write.
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther);
}

QString fromEngine(const char *text)
{
    // Engine getters may return null; null reads as an empty string.
    return QString::fromUtf8(text ? text : "");
}

} // namespace

ContentFilesSource::ContentFilesSource(Params params)
    : params_(std::move(params))
{
    // Every collect copies the walker prototype and hands the selector to the analysis, and the
    // title goes into the edited boot config, so a source without them cannot run.
    KORVANE_ASSERT(!params_.window_title.isEmpty() && params_.root_files_selector && params_.deps_walker);
}

void ContentFilesSource::setFileReader(ContentFileGuids::FileReader reader)
{
    read_file_ = std::move(reader);
}

bool ContentFilesSource::collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out)
{
    // Reset at each run: writeEditedBootConfig appends the project's editor script and cache to
    // this copy, so a second collect starts again from the params instead of piling up entries.
    excluded_files_ = params_.excluded_files;
    // Each run analyses with its own copy of the prototype walker, so no state from an earlier run
    // is carried over.
    ContentFileGuids content_guids(std::make_unique<deps::DependenciesWalker>(*params_.deps_walker),
                                   params_.root_files_selector);
    if (read_file_)
        content_guids.setFileReader(read_file_);
    Korvane::Vector<ContentFileGuid> found;
    // Nothing has been appended to `out` yet when the analysis fails.
    if (!content_guids.run(listener, found))
        return false;
    listener->setDescription(tr("Preparing content files."));

    // Must come before applyExclusions, because reading the project's boot config adds its editor
    // files to excluded_files_.
    if (!addBootConfig(queue, out, found))
        return false;
    applyExclusions(found);

    ContentFiles registry(params_.output_data_dir, &out);
    // Found items go first in analysis order, then the extra GUIDs. The registry keeps a GUID's
    // first entry, so an extra GUID the analysis also found keeps its found entry.
    for (const ContentFileGuid &item : found)
        registry.addByGuid(item.guid, item.kind == 0);
    for (const KGUID &guid : params_.extra_guids)
        registry.addByGuid(guid, true);
    const QJsonObject guids_db = registry.toJson();
    // With no entries, no guids.db is written and collect still succeeds.
    return guids_db.isEmpty() || addGuidsDb(guids_db, queue, out);
}

bool ContentFilesSource::addBootConfig(PostOperationQueue &queue, FileList &out, Korvane::Vector<ContentFileGuid> &found)
{
    const char *path = params_.boot_config_path.get();
    // A missing boot config is only a warning: the build goes on without one.
    if (!Korvane::FileSystem::isFileExist(path)) {
        logWarning(tr("[Build Tool] Cannot open %1.").arg(fromEngine(path)));
        return true;
    }
    // The edited copy takes the project file's place.
    const KGUID guid = Korvane::FileSystem::getGUID(path);
    // Only the first found item with the boot config's GUID is dropped.
    for (size_t i = 0; i < size_t(found.size()); ++i) {
        if (found[i].guid == guid) {
            found.removeFast(i);
            break;
        }
    }
    const std::unique_ptr<QTemporaryFile> file = writeEditedBootConfig();
    if (!file)
        return false;
    const QString file_name = file->fileName();
    // The copy lands at the output data folder plus the project file's virtual path, where the
    // original would have gone.
    out.append(FilePair{file_name, params_.output_data_dir + fromEngine(Korvane::FileSystem::getVirtualPath(path).get())});
    // Removal goes by name, because the QTemporaryFile object ends with this function.
    queue.add([file_name] { QFile::remove(file_name); });
    return true;
}

std::unique_ptr<QTemporaryFile> ContentFilesSource::writeEditedBootConfig()
{
    std::unique_ptr<QTemporaryFile> file = createTemporaryFile(QStringLiteral("boot_config_file"), QString());
    if (!file) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Cannot create a temporary file (boot config)."));
        return nullptr;
    }
    const QString file_name = file->fileName();
    // Every error after creation goes through fail, which drops the object, deletes the file by
    // name and returns null.
    auto fail = [&file, &file_name] {
        file.reset();
        QFile::remove(file_name);
        return nullptr;
    };

    // The editor's configuration comes back from its file at the end, so its unsaved values
    // must be on disk before the switch.
    const Korvane::String editor_path(BootConfig::getPath() ? BootConfig::getPath() : "");
    // Without a path the editor's own configuration could not be loaded back after the switch.
    if (editor_path.empty()) {
        logLine(Korvane::Log::Error, tr("[Build Tool] The editor's boot configuration has no file to return to."));
        return fail();
    }
    if (!BootConfig::save()) {
        logLine(Korvane::Log::Error,
                tr("[Build Tool] Cannot save the editor's boot configuration %1.").arg(fromEngine(editor_path.get())));
        return fail();
    }

    // Points the engine at the project's file so load reads it. Every value changed below then
    // belongs to that copy.
    BootConfig::setPath(params_.boot_config_path.get());
    const bool loaded = BootConfig::load();
    bool saved = false;
    if (loaded) {
        // Read before they are cleared: the project's editor files stay out of the content.
        for (const char *editor_file : {BootConfig::getEditorScript(), BootConfig::getEditorCache()}) {
            if (editor_file && *editor_file)
                excluded_files_.append(Korvane::String(editor_file));
        }
        // Repointed before save, so save writes the temporary file and leaves the project's file
        // untouched.
        BootConfig::setPath(file_name.toUtf8().constData());
        BootConfig::setEditorScript(nullptr);
        BootConfig::setEditorCache(nullptr);
        BootConfig::setWindowTitle(params_.window_title.toUtf8().constData());
        BootConfig::setWindowIconPath(params_.window_icon_path.toUtf8().constData());
        saved = BootConfig::save();
    }
    // The editor's configuration is restored whether load or save worked, before any error is
    // reported, so the engine never stays on the project or temporary file.
    BootConfig::setPath(editor_path.get());
    BootConfig::load();

    if (!loaded) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Cannot read the project's boot configuration %1.")
                                         .arg(fromEngine(params_.boot_config_path.get())));
        return fail();
    }
    // The content must be saved and readable by the build's users, or the copy is useless.
    if (!saved || !makeReadable(file_name)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] [Internal error] BootConfig::save."));
        return fail();
    }
    // Closes the handle but hands the object back, so the caller decides its lifetime.
    file->close();
    return file;
}

void ContentFilesSource::applyExclusions(Korvane::Vector<ContentFileGuid> &found) const
{
    // Matching by GUID finds an excluded file whatever path the analysis reached it by.
    Korvane::Hash<KGUID> excluded;
    for (const Korvane::String &path : excluded_files_)
        excluded.insert(Korvane::FileSystem::getGUID(path.get()));
    // Filters into a new vector so the found order is kept.
    Korvane::Vector<ContentFileGuid> kept;
    kept.reserve(found.size());
    for (const ContentFileGuid &item : found) {
        if (!excluded.contains(item.guid))
            kept.append(item);
    }
    found = std::move(kept);
}

bool ContentFilesSource::addGuidsDb(const QJsonObject &guids_db, PostOperationQueue &queue, FileList &out)
{
    const std::unique_ptr<QTemporaryFile> file = createTemporaryFile(QStringLiteral("json_guids_db_file"), QString());
    if (!file) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Cannot create a temporary file (guids db)."));
        return false;
    }
    const QString file_name = file->fileName();
    // Queued right after creation and before writing, so a failed write still leaves its file for
    // removal.
    queue.add([file_name] { QFile::remove(file_name); });
    const QByteArray json = QJsonDocument(guids_db).toJson();
    // A short write counts as a failure, like a failed flush.
    if (file->write(json) != json.size() || !file->flush() || !makeReadable(file_name)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Cannot create a temporary file (guids db)."));
        return false;
    }
    file->close();
    // The database sits at the root of the output data folder.
    out.append(FilePair{file_name, params_.output_data_dir + QStringLiteral("guids.db")});
    return true;
}

} // namespace build
