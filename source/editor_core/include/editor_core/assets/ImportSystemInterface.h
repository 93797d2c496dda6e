#pragma once

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/Collection.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace as {

// The kind of work a step of the asset pipeline does, as progress reports name it.
enum class ActionType : int
{
    Index = 0,
    Validate,
    Import,
    Reimport,
    SetCustomParameters,
    Restore,
    Copy,
    CopyRuntimeAsAsset,
    Move,
    Remove,
    MoveDir,
    RemoveDirs,
    Convert,
    Migrate,
};

// One file that a migration looks at: its absolute path and what happened to it.
struct FileEvent
{
    enum Type : int { Added = 0, Changed = 1, Removed = 2 };

    QString path;
    int type = Added;
};
using FileEvents = QVector<FileEvent>;

// The asset pipeline: the operations that change the project's files. Each runs later, on the
// pipeline's own queue; its outcome comes back as a ...Succeeded or ...Failed signal on the GUI
// thread, naming the path it was given first. `begin` comes before the first operation of a
// burst and `end` after its last one. Operations that return bool give false when they refuse
// the request (nothing runs and no outcome follows). Paths are absolute.
class ImportSystemInterface : public QObject
{
    Q_OBJECT

public:
    enum MigrationFlags : int { MigrateNone = 0, MigrateAll = 1, MigrateCheckOnly = 2 };

    explicit ImportSystemInterface(QObject *parent = nullptr);

    // Starts every waiting operation now, whether or not the run predicate allows it.
    virtual void flush() = 0;
    // Checks that the asset's runtimes exist and rewrites the missing ones from its source;
    // `reimport_all` rewrites all of them.
    virtual bool validate(const QString &path, const Asset &asset, bool reimport_all) = 0;
    virtual void validateAsync(const QStringList &paths, const Korvane::Vector<Asset> &assets) = 0;
    // Makes a meta and the runtimes for a file that has none.
    virtual bool import(const QString &path, const Collection &params) = 0;
    // Copies an outside file to `target` in the project, then imports it there.
    virtual bool importExternal(const QString &source, const QString &target, const Collection &params) = 0;
    // Rewrites the runtimes of an asset with its parameters changed by `params`.
    virtual bool reimport(const QString &path, const Collection &params) = 0;
    // Stores the custom parameters of one runtime of the asset at `path`.
    virtual bool setCustomParameters(const QString &path, const Korvane::KGUID &runtime, const Collection &params) = 0;
    // Rewrites the runtimes of the asset at `path` that are missing.
    virtual bool restore(const QString &path) = 0;
    // A copy of the asset at `target` with new GUIDs; mode 2 makes the copy derive from the
    // original (its meta parent, and a material's parent reference).
    virtual bool copy(const QString &path, const QString &target, int mode) = 0;
    // A new asset at `target` made from one runtime file of an asset.
    virtual bool copyRuntimeAsAsset(const QString &runtime_path, const QString &target) = 0;
    virtual bool move(const QString &path, const QString &target) = 0;
    // Deletes the asset file, its meta and its runtimes.
    virtual bool remove(const QString &path) = 0;
    virtual bool moveDir(const QString &path, const QString &target) = 0;
    // Deletes the folders with everything in them.
    virtual bool removeDirs(const QStringList &paths) = 0;
    // Saves the asset's source in the format of `target`'s extension and imports it there.
    virtual bool convert(const QString &path, const QString &target) = 0;
    // Lets go of a mounted package.
    virtual bool unmount(const QString &path) = 0;
    virtual void migrate(const FileEvents &events, MigrationFlags flags, bool reimport) = 0;

signals:
    void pipelineStarted(as::ActionType type, const QString &text);
    void pipelineEnded(as::ActionType type, const QString &text);
    void begin();
    void end();
    // Per cent of the current burst.
    void progress(int value);

    void validateSucceeded(const QString &path, const as::Asset &asset);
    void validateFailed(const QString &path, const as::Asset &asset);
    void migrateSucceeded(const as::FileEvents &events);
    void migrateFailed(const as::FileEvents &events);
    void importSucceeded(const QString &path, const Korvane::KGUID &asset);
    void importFailed(const QString &path);
    void reimportSucceeded(const QString &path);
    void reimportFailed(const QString &path);
    void setCustomParametersSucceeded(const QString &path);
    void setCustomParametersFailed(const QString &path);
    void restoreSucceeded(const QString &path);
    void restoreFailed(const QString &path);
    void copySucceeded(const QString &path, const QString &target, const Korvane::KGUID &asset);
    void copyFailed(const QString &path);
    void copyRuntimeAsAssetSucceeded(const QString &runtime_path, const QString &target);
    void copyRuntimeAsAssetFailed(const QString &runtime_path);
    void moveSucceeded(const QString &path, const QString &target);
    // The reason first, then the path.
    void moveFailed(const QString &error, const QString &path);
    void removeSucceeded(const QString &path);
    void removeFailed(const QString &error, const QString &path);
    void moveDirSucceeded(const QString &path, const QString &target);
    void moveDirFailed(const QString &error, const QString &path);
    void removeDirSucceeded(const QString &path);
    void removeDirFailed(const QString &path);
    void convertSucceeded(const QString &path, const QString &target);
    void convertFailed(const QString &path);
};

} // namespace as

Q_DECLARE_METATYPE(as::ActionType)
Q_DECLARE_METATYPE(as::FileEvents)
