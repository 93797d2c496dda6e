#pragma once

#include <editor_core/assets/ImportSystemInterface.h>

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

namespace apps_utils {

// A guard in front of the real import system while the asset manager indexes a project: it
// lets validation and (check-only) migration through, refuses every operation that would
// change the project's files, and watches what the real system reports. As soon as anything
// touches a path outside the allowed patterns (AllowedPathPattern.h, matched against paths
// relative to the root), it writes a critical message, cuts itself off from the real system
// and emits interruped(), so that a start-up waiting for the asset manager can stop at once.
// Lives on the GUI thread.
class InterruptingImportSystem final : public as::ImportSystemInterface
{
    Q_OBJECT

public:
    // `import_system` is not owned and must outlive the guard; `root` is the data folder (UTF-8).
    InterruptingImportSystem(as::ImportSystemInterface *import_system, const char *root,
                             Korvane::Vector<Korvane::String> allowed_paths);
    ~InterruptingImportSystem() override;

    // Passed on while watching; nothing once interrupted.
    void flush() override;
    bool validate(const QString &path, const as::Asset &asset, bool reimport_all) override;
    void validateAsync(const QStringList &paths, const Korvane::Vector<as::Asset> &assets) override;
    // Passed on as a check only (MigrateCheckOnly), whatever `flags` says.
    void migrate(const as::FileEvents &events, MigrationFlags flags, bool reimport) override;

    // Never carried out: each checks its path (the target for importExternal, none for
    // removeDirs) and returns false.
    bool import(const QString &path, const as::Collection &params) override;
    bool importExternal(const QString &source, const QString &target, const as::Collection &params) override;
    bool reimport(const QString &path, const as::Collection &params) override;
    bool setCustomParameters(const QString &path, const Korvane::KGUID &runtime, const as::Collection &params) override;
    bool restore(const QString &path) override;
    bool copy(const QString &path, const QString &target, int mode) override;
    bool copyRuntimeAsAsset(const QString &runtime_path, const QString &target) override;
    bool move(const QString &path, const QString &target) override;
    bool remove(const QString &path) override;
    bool moveDir(const QString &path, const QString &target) override;
    bool removeDirs(const QStringList &paths) override;
    bool convert(const QString &path, const QString &target) override;
    bool unmount(const QString &path) override;

signals:
    // The spelling is the one callers connect to.
    void interruped();

private:
    // Connects a signal of the wrapped system whose first argument is a path to the path check.
    template <typename... Rest>
    void checkPathOf(void (as::ImportSystemInterface::*signal)(const QString &, Rest...), const char *name);
    // Connects a "...Failed" signal that carries the reason first to an engine log error.
    void logAndCheckPathOf(void (as::ImportSystemInterface::*signal)(const QString &, const QString &),
                           const char *format, const char *name);
    // Interrupts when the path lies outside the allowed patterns, interrupted or not.
    void checkPath(const char *name, const QString &path);
    void interrupt();

    as::ImportSystemInterface *import_system_;
    bool interrupted_ = false;
    Korvane::String root_;
    Korvane::Vector<Korvane::String> allowed_paths_;
};

} // namespace apps_utils
