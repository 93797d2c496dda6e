/*
 * Tracks whether the loaded world has unsaved changes and wraps opening, closing and saving it.
 * Dirty combines a flag for changes made outside the undo history with a comparison of the
 * history's world state against the one recorded at the last load or save. followHistory
 * recomputes it on each history change. Opening and closing first call checkSave, which may ask
 * the user to save; saving emits aboutToSave and saveFinished around the engine's write.
 */
#include <editor_core/world/WorldControls.h>

#include <editor_core/creation/AssetFileWriters.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/dialogs/PathDialogs.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/undo/Undo.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFileSystemAssets.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWorld.h>


#include <algorithm>
#include <iterator>

using Korvane::FileSystem;
using Korvane::KGUID;
using Korvane::World;

WorldControls::WorldControls(QObject *parent)
    : QObject(parent)
{
}

WorldControls::~WorldControls() = default;

// Without the undo system, the dirty state follows only setWorldDirty calls.
void WorldControls::init()
{
    if (KorvaneEditor::Undo *undo = KorvaneEditor::Undo::instance()) {
        connect(undo, &KorvaneEditor::Undo::worldModified, this, &WorldControls::followHistory);
        // A group's commit and the history's reset tell only this.
        connect(undo, &KorvaneEditor::Undo::changed, this, &WorldControls::followHistory);
    }
}

void WorldControls::followHistory()
{
    setDirtyState(changed_outside_history_ || KorvaneEditor::Undo::worldState() != saved_state_);
}

// An unknown GUID fails before the user is asked to save. After a successful load, or a failed one
// that left no world open, the world counts as clean and every applied setting is cleared.
bool WorldControls::openWorld(const KGUID &guid)
{
    const Korvane::StringStack<256> path = FileSystem::getVirtualPath(guid);
    if (path.empty()) {
        Korvane::Log::error("WorldControls: no file has the GUID %s\n", guid.makeString().get());
        return false;
    }
    if (!checkSave(true))
        return false;
    const bool loaded = World::loadWorld(path.get());
    // A world refused late (its node files outgrew memory) has closed the open one on its way.
    if (!loaded && World::isLoaded())
        return false;
    setWorldDirty(false);
    std::fill(std::begin(applied_settings_), std::end(applied_settings_), KGUID());
    return loaded;
}

// Fails when no world is loaded; with save set, the world is marked dirty so that the new settings
// get saved.
bool WorldControls::setSettings(SettingsKind kind, const KGUID &guid, bool save)
{
    if (!World::isLoaded())
        return false;
    applied_settings_[kind] = guid;
    if (save)
        setWorldDirty(true);
    return true;
}

bool WorldControls::closeWorld()
{
    if (!checkSave(true))
        return false;
    World::closeWorld();
    setWorldDirty(false);
    return true;
}

// With save_as, the chosen path is used; cancelling the dialog returns false and leaves the dirty
// state as it was.
bool WorldControls::saveWorld(bool save_as)
{
    if (!World::isLoaded())
        return false;
    QString path = QString::fromUtf8(World::getPath());
    if (save_as) {
        QString chosen;
        core::PathDialogs::saveFile([&chosen](const QString &file) { chosen = file; }, tr("Save World As"),
                                    QString::fromUtf8(FileSystem::getAbsolutePath(World::getPath()).get()),
                                    tr("Worlds (*.world)"), {}, QStringLiteral("world"));
        if (chosen.isEmpty())
            return false;
        path = chosen;
    }
    if (!writeWorld(path.toUtf8())) {
        core::MessageBox::critical(nullptr, tr("Save World"),
                                   tr("The world could not be saved to \"%1\". The log tells why.").arg(path));
        return false;
    }
    setWorldDirty(false);
    return true;
}

// The write between aboutToSave and saveFinished.
bool WorldControls::writeWorld(const QByteArray &path)
{
    bool written = false;
    try {
        emit aboutToSave();
        written = World::saveWorld(path.constData());
    } catch (...) {
        // Those who changed something for the save put it back, and the next save starts clean.
        emit saveFinished(false);
        throw;
    }
    emit saveFinished(written);
    return written;
}

// Returns whether the caller may go on: true with no world or no changes, the save's result for
// Save, true for Discard, and false for Cancel.
bool WorldControls::checkSave(bool can_cancel)
{
    if (!isWorldLoaded() || !applyUnfinishedChangesAndGetDirtyState())
        return true;
    QMessageBox::StandardButtons buttons = QMessageBox::Save | QMessageBox::Discard;
    if (can_cancel)
        buttons |= QMessageBox::Cancel;
    const QMessageBox::StandardButton answer = core::MessageBox::question(
        nullptr, tr("Save World"),
        tr("The world \"%1\" has changes that are not saved.\nDo you want to save them?").arg(getWorldName()), buttons,
        QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return saveWorld(false);
    // Without a Cancel button, closing the box cannot keep the world.
    return answer == QMessageBox::Discard || !can_cancel;
}

bool WorldControls::isWorldLoaded() const
{
    return World::isLoaded();
}

// A clean state records the history's current state as the saved one, so undoing back to it later
// counts as clean again.
void WorldControls::setWorldDirty(bool dirty)
{
    changed_outside_history_ = dirty;
    if (!dirty)
        saved_state_ = KorvaneEditor::Undo::worldState();
    setDirtyState(dirty);
}

// dirtyStateChanged fires only when the value differs from the last one emitted.
void WorldControls::setDirtyState(bool dirty)
{
    dirty_ = dirty;
    if (heard_dirty_ == dirty)
        return;
    emit dirtyStateChanged(dirty);
    heard_dirty_ = dirty;
}

bool WorldControls::applyUnfinishedChangesAndGetDirtyState()
{
    return dirty_;
}

// Prefers the asset that the world file resolves to, and falls back to the file's own GUID.
KGUID WorldControls::getWorldAssetGUID() const
{
    if (!World::isLoaded())
        return KGUID();
    const KGUID file = FileSystem::getGUID(World::getPath());
    const KGUID asset = Korvane::FileSystemAssets::resolveAsset(file);
    return asset.isValid() ? asset : file;
}

// The world's path with its extension removed, or an empty string when no world is loaded.
QString WorldControls::getWorldName()
{
    return World::isLoaded() ? core::setExtension(QString::fromUtf8(World::getPath()), QString()) : QString();
}

QString WorldControls::createYPK(const QString &folder)
{
    return creation::createScript(depr::g.asset_manager, folder);
}

QString WorldControls::createWorld(const QString &folder)
{
    return creation::createWorld(depr::g.asset_manager, folder);
}
