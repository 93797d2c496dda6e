#pragma once

#include <korvane/KorvaneGUID.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace as {
class AssetManager;
class FileInfo;
} // namespace as

namespace cs {

// The C# component manager: knows the project's C# sources and component presets, follows
// their changes and keeps the sources that need compiling in a queue that flush() works off
// batch by batch. It runs for projects whose ".project" file turns the component system on
// and that have a ".csproj" beside it. C# paths are kept with native separators, preset paths
// as they were given. GUI thread only.
class Manager : public QObject
{
    Q_OBJECT

public:
    // Sources compiled by one flush().
    static constexpr int FlushBatchSize = 8;
    // What flush() returns.
    enum FlushResult { Finished = 0, Failed = 1, Pending = 2 };

    explicit Manager(as::AssetManager *asset_manager, QObject *parent = nullptr);
    ~Manager() override;

    // Looks at the project: true when its "*.project" file has a non-zero "component_system"
    // and a "*.csproj" lies in the project folder. Then the manager takes the C# sources and
    // presets the asset manager knows.
    bool init();
    bool initialized() const { return initialized_; }
    // The editor is up (called once, after the plug-ins).
    void postInit();
    bool isPostInitialized() const { return post_initialized_; }
    // Forgets everything; initialized() is false afterwards.
    void shutdown();

    // The project's C# project file (absolute); "" unless initialised.
    QString getProjectPath() const { return project_path_; }
    // The folder under which the .NET tool writes the project's programs: "cache/csharp/" in
    // the project folder, which is never committed; "" unless initialised.
    QString getBinaryPath() const;
    // Whether the project's C# code can run: false while the last finished compilation failed,
    // with the reason in `reason` and the sources that could not be compiled, one a line, in
    // `details` (each when given).
    bool isPlayAvailable(QString *reason, QString *details = nullptr) const;
    // A project build replaced what the last one left in the build folder: the C# stage of
    // the next build must compile the programs again instead of reusing them.
    void setDirtyBuild() { dirty_build_ = true; }
    bool isDirtyBuild() const { return dirty_build_; }

    // Each change of a source queues it for compiling; a removed source queues a compilation
    // without it.
    void csharpAssetAdded(const Korvane::KGUID &guid, const QString &path);
    void csharpAssetRemoved(const Korvane::KGUID &guid);
    void csharpAssetMoved(const Korvane::KGUID &guid, const QString &path);
    void csharpAssetChanged(const Korvane::KGUID &guid);
    void presetAdded(const Korvane::KGUID &guid, const QString &path);
    void presetRemoved(const Korvane::KGUID &guid);
    void presetMoved(const Korvane::KGUID &guid, const QString &path);
    void presetChanged(const Korvane::KGUID &guid, const QString &path);
    // Sources and presets below the folder are forgotten / follow it.
    void dirRemoved(const as::FileInfo &info);
    void dirMoved(const QString &old_path, const QString &new_path);

    // Compiles the next batch of queued sources: Pending while more are queued; otherwise the
    // compilation is over, compilationFinished() tells how it went and the result is Finished,
    // or Failed when a source could not be read. Finished at once when nothing is queued.
    int flush();
    // Sources queued and not compiled yet.
    int pendingCount() const { return pending_.size(); }

    // GUID -> current path.
    const QHash<Korvane::KGUID, QString> &csharpAssets() const { return csharp_assets_; }
    const QHash<Korvane::KGUID, QString> &presets() const { return presets_; }

    // A new C# component in a folder: the path of the new file, or "".
    QString createComponent(const QString &folder);

    // Opens the source in the program the editor setting "external_csharp_editor" names, with
    // the file as its one argument; false when none is set or it does not start.
    bool openInExternalEditor(const QString &path) const;
    // Runs the project with a component preset. The stand-in runs nothing: it records the
    // preset, which playProcesses() gives in order.
    void startPlayProcess(const Korvane::KGUID &preset);
    const QList<Korvane::KGUID> &playProcesses() const { return play_processes_; }

signals:
    void compilationFinished(bool success);

private:
    void queue(const Korvane::KGUID &guid);
    // Compiles one source; false when it could not be read.
    bool compile(const Korvane::KGUID &guid) const;
    void readKnownAssets();

    as::AssetManager *asset_manager_;
    bool initialized_ = false;
    bool post_initialized_ = false;
    bool dirty_build_ = false;
    QString project_path_;
    QHash<Korvane::KGUID, QString> csharp_assets_;
    QHash<Korvane::KGUID, QString> presets_;
    QList<Korvane::KGUID> pending_;
    // The sources of the compilation under way that could not be read.
    QStringList failed_sources_;
    // The same for the last finished compilation.
    QStringList last_failed_sources_;
    QList<Korvane::KGUID> play_processes_;
};

} // namespace cs
