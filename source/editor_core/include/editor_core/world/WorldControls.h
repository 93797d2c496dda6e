#pragma once

#include <korvane/KorvaneGUID.h>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

// The editor's hold on the open world: opening, closing and saving it, and whether it has
// changes not saved yet. Steps of the undo history that change the world make it dirty, and
// undoing or redoing back to the state it was saved (or opened) in makes it clean again, unless
// it was also changed outside the history. GUI thread only.
class WorldControls : public QObject
{
    Q_OBJECT

public:
    explicit WorldControls(QObject *parent = nullptr);
    ~WorldControls() override;

    // Follows the undo history when there is one.
    void init();

    // Opens the world file with this GUID (its asset's or its own) once checkSave(true) lets
    // the open world go. False when the user keeps the open world, the GUID names no file or
    // the file is no world or does not fit in memory (logged); the open world then stays, unless
    // its node files were what did not fit, when no world is open.
    bool openWorld(const Korvane::KGUID &guid);
    // Closes the open world once checkSave(true) lets it go; false when the user keeps it.
    bool closeWorld();

    // The open world's render, sound and physics settings: a settings file's GUID, applied to
    // the open world until another world opens. With `save` the world counts as changed, so its
    // next save keeps them; without, the world file stays as it is. False with no world open.
    enum SettingsKind { RenderSettings = 0, SoundSettings = 1, PhysicsSettings = 2 };
    bool setRenderSettings(const Korvane::KGUID &guid, bool save) { return setSettings(RenderSettings, guid, save); }
    bool setSoundSettings(const Korvane::KGUID &guid, bool save) { return setSettings(SoundSettings, guid, save); }
    bool setPhysicsSettings(const Korvane::KGUID &guid, bool save) { return setSettings(PhysicsSettings, guid, save); }
    // Empty until settings of that kind were applied to the open world.
    Korvane::KGUID appliedSettings(SettingsKind kind) const { return applied_settings_[kind]; }
    // Saves the world to its file or, with `save_as`, to a file the user picks (false when the
    // user cancels). A failed save, one that memory had no room for too, is told to the user;
    // false, and the world stays dirty. An exception of what runs with the save (the editor
    // logics' worldSave, once the file is written) goes on after saveFinished, and the world
    // stays dirty.
    bool saveWorld(bool save_as);
    // With changes not saved, asks whether to save them first: Save saves (false when that
    // fails), Discard goes on, Cancel (offered only when `can_cancel`) gives false. True when
    // there is nothing to save.
    bool checkSave(bool can_cancel);

    bool isWorldLoaded() const;
    bool isWorldDirty() const { return dirty_; }
    // True: the world changed outside the undo history (it stays dirty until saved, opened or
    // closed). False: the world as it is now counts as saved.
    void setWorldDirty(bool dirty = true);
    // Whether the world has changes not saved, once edits still in progress are applied (the
    // editor core keeps none).
    bool applyUnfinishedChangesAndGetDirtyState();

    // The open world's asset GUID (its file GUID when it is no asset); empty when none is open.
    Korvane::KGUID getWorldAssetGUID() const;
    // The open world's virtual path without its extension ("levels/city"); empty when none is
    // open.
    static QString getWorldName();

    // New assets in a folder of the editor's asset manager: the path of the new file, or "".
    // An engine script ("YPK") and an empty world.
    QString createYPK(const QString &folder);
    QString createWorld(const QString &folder);

signals:
    // When a listener ends the telling with an exception, the state is told again at the next
    // step that sets it (a history step, a save, an open), so no listener keeps a stale one.
    void dirtyStateChanged(bool dirty);
    // Every aboutToSave is followed by one saveFinished, whether the world was written or not,
    // also when the save ends in an exception.
    void aboutToSave();
    void saveFinished(bool saved);

private:
    bool setSettings(SettingsKind kind, const Korvane::KGUID &guid, bool save);
    bool writeWorld(const QByteArray &path);
    void followHistory();
    void setDirtyState(bool dirty);

    bool dirty_ = false;
    // The dirty state every listener of dirtyStateChanged has heard.
    bool heard_dirty_ = false;
    bool changed_outside_history_ = false;
    // The undo history's name of the world state last saved, opened or closed.
    uint64_t saved_state_ = 0;
    Korvane::KGUID applied_settings_[3];
};
