/*
 * Stands between a caller and a real import system and decides, for each call and each reported
 * result, whether the work stays inside the allowed paths. The constructor wires the wrapped
 * system's signals to the guard: progress-style signals are re-emitted unchanged, while every
 * signal carrying a path runs checkPath. checkPath resolves the path against root_ and calls
 * interrupt when no pattern matches. interrupt sets interrupted_, drops every connection from the
 * wrapped system to the guard and emits interruped(). From then on the pass-through calls do
 * nothing. The file-changing calls never reach the wrapped system at all, but they still check
 * their path, so they can interrupt again.
 */
#include <apps_utils/InterruptingImportSystem.h>

#include <apps_utils/AllowedPathPattern.h>

#include <korvane/KorvaneLog.h>

#include <QtGlobal>

namespace apps_utils {

// Rest is deduced from the signal's signature, so one template covers path signals with any
// trailing arguments, which the lambda ignores.
template <typename... Rest>
void InterruptingImportSystem::checkPathOf(void (as::ImportSystemInterface::*signal)(const QString &, Rest...),
                                           const char *name)
{
    // With `this` as context object, Qt ends the connection when the guard is destroyed.
    connect(import_system_, signal, this, [this, name](const QString &path, Rest...) { checkPath(name, path); });
}

InterruptingImportSystem::InterruptingImportSystem(as::ImportSystemInterface *import_system, const char *root,
                                                   Korvane::Vector<Korvane::String> allowed_paths)
    : as::ImportSystemInterface(nullptr)
    , import_system_(import_system)
    , root_(root)
    , allowed_paths_(std::move(allowed_paths))
{
    using Wrapped = as::ImportSystemInterface;
    // Forwarded signal to signal, so listeners of the guard see the wrapped system's progress
    // while watching; interrupt cuts these along with every other connection.
    connect(import_system_, &Wrapped::begin, this, &Wrapped::begin);
    connect(import_system_, &Wrapped::end, this, &Wrapped::end);
    connect(import_system_, &Wrapped::pipelineStarted, this, &Wrapped::pipelineStarted);
    connect(import_system_, &Wrapped::pipelineEnded, this, &Wrapped::pipelineEnded);
    connect(import_system_, &Wrapped::progress, this, &Wrapped::progress);
    connect(import_system_, &Wrapped::validateSucceeded, this, &Wrapped::validateSucceeded);
    connect(import_system_, &Wrapped::migrateSucceeded, this, &Wrapped::migrateSucceeded);

    // A failed validation is only logged when its path is allowed; only a path outside the
    // patterns interrupts.
    connect(import_system_, &Wrapped::validateFailed, this, [this](const QString &path, const as::Asset &) {
        qCritical("%s", qUtf8Printable(tr("Interruption. Some assets are not reimported/migrated.")));
        checkPath("validateFailed", path);
    });
    // A failed migration carries no single path to check, so it interrupts in every case.
    connect(import_system_, &Wrapped::migrateFailed, this, [this](const as::FileEvents &) {
        qCritical("%s", qUtf8Printable(tr("Interruption. Some assets are not migrated.")));
        interrupt();
    });
    connect(import_system_, &Wrapped::importFailed, this, [this](const QString &path) {
        qCritical("%s", qUtf8Printable(tr("Interruption. Some assets are not reimported.")));
        checkPath("importFailed", path);
    });
    // The error text fills the format's %s, and the second argument is the path that gets checked.
    logAndCheckPathOf(&Wrapped::removeFailed, "Remove error: %s\n", "removeFailed");
    logAndCheckPathOf(&Wrapped::moveFailed, "Move error: %s\n", "moveFailed");
    logAndCheckPathOf(&Wrapped::moveDirFailed, "MoveDir error: %s\n", "moveDirFailed");

    // Successes and the remaining failures are watched only for where they happen, with no log
    // line of their own.
    checkPathOf(&Wrapped::importSucceeded, "importSucceeded");
    checkPathOf(&Wrapped::reimportSucceeded, "reimportSucceeded");
    checkPathOf(&Wrapped::reimportFailed, "reimportFailed");
    checkPathOf(&Wrapped::setCustomParametersSucceeded, "setCustomParametersSucceeded");
    checkPathOf(&Wrapped::setCustomParametersFailed, "setCustomParametersFailed");
    checkPathOf(&Wrapped::restoreSucceeded, "restoreSucceeded");
    checkPathOf(&Wrapped::restoreFailed, "restoreFailed");
    checkPathOf(&Wrapped::copySucceeded, "copySucceeded");
    checkPathOf(&Wrapped::copyFailed, "copyFailed");
    checkPathOf(&Wrapped::copyRuntimeAsAssetSucceeded, "copyRuntimeAsAssetSucceeded");
    checkPathOf(&Wrapped::copyRuntimeAsAssetFailed, "copyRuntimeAsAssetFailed");
    checkPathOf(&Wrapped::moveSucceeded, "moveSucceeded");
    checkPathOf(&Wrapped::removeSucceeded, "removeSucceeded");
    checkPathOf(&Wrapped::moveDirSucceeded, "moveDirSucceeded");
    checkPathOf(&Wrapped::removeDirSucceeded, "removeDirSucceeded");
    checkPathOf(&Wrapped::removeDirFailed, "removeDirFailed");
    checkPathOf(&Wrapped::convertSucceeded, "convertSucceeded");
    checkPathOf(&Wrapped::convertFailed, "convertFailed");
}

InterruptingImportSystem::~InterruptingImportSystem() = default;

void InterruptingImportSystem::logAndCheckPathOf(
    void (as::ImportSystemInterface::*signal)(const QString &, const QString &), const char *format, const char *name)
{
    connect(import_system_, signal, this, [this, format, name](const QString &error, const QString &path) {
        Korvane::Log::error(format, qUtf8Printable(error));
        checkPath(name, path);
    });
}

void InterruptingImportSystem::checkPath(const char *name, const QString &path)
{
    const QByteArray full_path = path.toUtf8();
    // Paths are compared relative to root_, so the patterns are written against the data folder
    // rather than as absolute paths.
    const Korvane::StringStack<256> relative = Korvane::String::relname(root_.get(), full_path.constData());
    // A match returns quietly; anything else interrupts, whether or not the guard is already
    // interrupted.
    if (matchAllowedPatterns(allowed_paths_, relative.get()))
        return;
    qCritical("Interruption. %s. Path: %s", name, full_path.constData());
    interrupt();
}

void InterruptingImportSystem::interrupt()
{
    interrupted_ = true;
    // Disconnects every signal of the wrapped system from this guard, the forwards included, so
    // nothing more is relayed or checked from that side.
    import_system_->disconnect(this);
    // Emitted on every call, so a caller may receive interruped() more than once, for example when
    // a refused operation follows the first interruption.
    emit interruped();
}

void InterruptingImportSystem::flush()
{
    if (!interrupted_)
        import_system_->flush();
}

bool InterruptingImportSystem::validate(const QString &path, const as::Asset &asset, bool reimport_all)
{
    // Once interrupted, returns false without asking the wrapped system.
    return !interrupted_ && import_system_->validate(path, asset, reimport_all);
}

void InterruptingImportSystem::validateAsync(const QStringList &paths, const Korvane::Vector<as::Asset> &assets)
{
    if (!interrupted_)
        import_system_->validateAsync(paths, assets);
}

void InterruptingImportSystem::migrate(const as::FileEvents &events, MigrationFlags, bool reimport)
{
    // The caller's flags are replaced, so the wrapped system is only asked to check.
    if (!interrupted_)
        import_system_->migrate(events, MigrateCheckOnly, reimport);
}

bool InterruptingImportSystem::import(const QString &path, const as::Collection &)
{
    // The refused operations differ only in which path they check; false is returned whether or
    // not the path was allowed.
    checkPath("apps_utils::InterruptingImportSystem::import", path);
    return false;
}

bool InterruptingImportSystem::importExternal(const QString &, const QString &target, const as::Collection &)
{
    checkPath("apps_utils::InterruptingImportSystem::importExternal", target);
    return false;
}

bool InterruptingImportSystem::reimport(const QString &path, const as::Collection &)
{
    checkPath("apps_utils::InterruptingImportSystem::reimport", path);
    return false;
}

bool InterruptingImportSystem::setCustomParameters(const QString &path, const Korvane::KGUID &, const as::Collection &)
{
    checkPath("apps_utils::InterruptingImportSystem::setCustomParameters", path);
    return false;
}

bool InterruptingImportSystem::restore(const QString &path)
{
    checkPath("apps_utils::InterruptingImportSystem::restore", path);
    return false;
}

bool InterruptingImportSystem::copy(const QString &path, const QString &, int)
{
    checkPath("apps_utils::InterruptingImportSystem::copy", path);
    return false;
}

bool InterruptingImportSystem::copyRuntimeAsAsset(const QString &runtime_path, const QString &)
{
    checkPath("apps_utils::InterruptingImportSystem::copyRuntimeAsAsset", runtime_path);
    return false;
}

bool InterruptingImportSystem::move(const QString &path, const QString &)
{
    checkPath("apps_utils::InterruptingImportSystem::move", path);
    return false;
}

bool InterruptingImportSystem::remove(const QString &path)
{
    checkPath("apps_utils::InterruptingImportSystem::remove", path);
    return false;
}

bool InterruptingImportSystem::moveDir(const QString &path, const QString &)
{
    checkPath("apps_utils::InterruptingImportSystem::moveDir", path);
    return false;
}

bool InterruptingImportSystem::removeDirs(const QStringList &)
{
    // No listed directory is checked; an empty path goes to checkPath instead.
    checkPath("apps_utils::InterruptingImportSystem::removeDirs", QString());
    return false;
}

bool InterruptingImportSystem::convert(const QString &path, const QString &)
{
    checkPath("apps_utils::InterruptingImportSystem::convert", path);
    return false;
}

bool InterruptingImportSystem::unmount(const QString &path)
{
    checkPath("apps_utils::InterruptingImportSystem::unmount", path);
    return false;
}

} // namespace apps_utils
