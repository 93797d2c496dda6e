/*
 * Wraps the path dialogs in asset-aware choosers. Each opens in the folder of a given GUID's file,
 * or in the data folder, and checks the chosen paths before passing them on. Directory and
 * multi-path choosers drop paths an optional Filter rejects and log each one. Asset choosers map a
 * file of the right extension to its project asset GUID. Saving a track writes it through a caller
 * function, then imports or reimports it so the caller gets the asset GUID. confirm shows the
 * collected messages and refuses when any of them is an error.
 */
#include <editor_core/dialogs/Dialogs.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/Collection.h>
#include <editor_core/assets/Filter.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/dialogs/PathDialogs.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>

#include <korvane/KorvaneLog.h>

#include <QFileInfo>

#include <algorithm>

namespace {

// Where a chooser opens: the folder of the GUID's file, else the data folder.
QString startFolder(const Korvane::KGUID &guid)
{
    // realPath is only asked for valid GUIDs, and an empty result also falls back to the data
    // folder.
    const QString file = guid.isValid() ? fs::realPath(guid) : QString();
    return file.isEmpty() ? fs::getDataPath() : core::getDirectoryPath(file);
}

bool isAccepted(const std::shared_ptr<as::Filter> &filter, const QString &path)
{
    // With no filter, every path is accepted.
    if (!filter || filter->isAcceptable(path))
        return true;
    Korvane::Log::message("Dialogs: \"%s\" cannot be chosen here\n", path.toUtf8().constData());
    return false;
}

} // namespace

void Dialogs::browseDirectory(const std::function<void(const QString &)> &callback,
                              const std::shared_ptr<as::Filter> &filter, const QString &title,
                              const Korvane::KGUID &guid, DialogMode)
{
    core::PathDialogs::openDirectory(
        [&callback, &filter](const QString &path) {
            if (callback && isAccepted(filter, path))
                callback(path);
        },
        title, startFolder(guid));
}

void Dialogs::browseAssetTrack(const std::function<void(const Korvane::KGUID &)> &callback,
                               const Korvane::KGUID &guid, DialogMode)
{
    browseAssetOfType(callback, tr("Select Track"), tr("Tracks (*.track)"), QStringLiteral("track"), guid);
}

void Dialogs::browseAssetMaterial(const std::function<void(const Korvane::KGUID &)> &callback,
                                  const Korvane::KGUID &guid, DialogMode)
{
    browseAssetOfType(callback, tr("Select Material"), tr("Materials (*.mat)"), QStringLiteral("mat"), guid);
}

void Dialogs::browseAssetOfType(const std::function<void(const Korvane::KGUID &)> &callback, const QString &title,
                                const QString &filter, const QString &extension, const Korvane::KGUID &guid)
{
    core::PathDialogs::openFile(
        [&callback, &extension](const QString &path) {
            const as::AssetManager *assets = depr::g.asset_manager;
            // The suffix check ignores case, so "Intro.TRACK" counts as a track.
            const bool of_type = QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0;
            // Without an asset manager, or with the wrong suffix, the GUID stays invalid and the
            // choice is rejected with a warning.
            const Korvane::KGUID chosen = assets && of_type ? assets->asset(path).getGUID() : Korvane::KGUID();
            if (!chosen.isValid()) {
                Korvane::Log::warning("Dialogs: \"%s\" is no %s asset of the project\n", path.toUtf8().constData(),
                                      extension.toUtf8().constData());
                return;
            }
            if (callback)
                callback(chosen);
        },
        title, startFolder(guid), filter);
}

void Dialogs::saveAssetTrack(const std::function<void(const QString &)> &save,
                             const std::function<void(const Korvane::KGUID &)> &saved, const Korvane::KGUID &guid,
                             DialogMode)
{
    core::PathDialogs::saveFile(
        [&save, &saved](const QString &path) {
            if (save)
                save(path);
            as::AssetManager *assets = depr::g.asset_manager;
            // Stops when there is no asset manager or the save function left no file at the path.
            if (!assets || !QFileInfo::exists(path))
                return;
            const Korvane::KGUID known = assets->asset(path).getGUID();
            // A path already known as an asset is reimported under its GUID; a new file is
            // imported.
            const Korvane::KGUID asset =
                known.isValid() ? assets->reimportSync(known, as::Collection()) : assets->importSync(path, as::Collection());
            if (asset.isValid() && saved)
                saved(asset);
        },
        tr("Save Track"), startFolder(guid), tr("Tracks (*.track)"), {}, QStringLiteral("track"));
}

void Dialogs::browsePaths(const std::function<void(const QStringList &)> &callback,
                          const std::shared_ptr<as::Filter> &filter, const QString &title,
                          const Korvane::KGUID &guid, DialogMode)
{
    // Both the data folder and the project folder are offered as roots.
    const QStringList roots{fs::getDataPath(), fs::getProjectPath()};
    core::PathDialogs::openPaths(
        [&callback, &filter](const QStringList &paths) {
            QStringList accepted;
            std::copy_if(paths.begin(), paths.end(), std::back_inserter(accepted),
                         [&filter](const QString &path) { return isAccepted(filter, path); });
            // The callback is skipped when every chosen path was rejected.
            if (callback && !accepted.isEmpty())
                callback(accepted);
        },
        title, startFolder(guid), QString(), roots);
}

bool Dialogs::confirm(QWidget *parent, const Korvane::Vector<as::MessageInfo> &messages)
{
    QStringList paragraphs;
    bool hasError = false;
    for (const as::MessageInfo &message : messages) {
        paragraphs << message.text;
        // One error among the messages is enough to turn the dialog into a refusal.
        hasError = hasError || message.level == as::MessageInfo::Level::Error;
    }
    const QString text = paragraphs.join(QStringLiteral("\n\n"));
    // With an error, only a critical notice is shown and false is returned without asking.
    if (hasError) {
        core::MessageBox::critical(parent, tr("Operation Not Possible"), text);
        return false;
    }
    // Cancel is the default button, so only an explicit Yes returns true.
    return core::MessageBox::question(parent, tr("Confirm Operation"), text,
                                      QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::Cancel),
                                      QMessageBox::Cancel)
           == QMessageBox::Yes;
}
