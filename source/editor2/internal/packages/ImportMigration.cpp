#include <packages/ImportMigration.h>

#include <editor_core/fs/PathUtils.h>
#include <editor_core/migration/MigrationUtils.h>

#include <korvane/KorvaneAssetMeta.h>

#include <QDebug>
#include <QDir>
#include <QDirIterator>

#include <atomic>

namespace pkg {

namespace {

std::atomic<bool> g_enabled_by_test{false};

} // namespace

ImportMigration::~ImportMigration()
{
    cleanup();
}

bool ImportMigration::isEnabled()
{
    return migration::utils::isEnabled() || g_enabled_by_test;
}

bool ImportMigration::init()
{
    const Korvane::String base = migration::utils::getMigrationDir();
    if (base.empty())
        return false;
    const QString dir = core::appendPath(QString::fromUtf8(base.get(), int(base.size())), QStringLiteral("import/"));
    // A folder left by an import that did not end must not mix with this one's files.
    if (QDir(dir).exists() && !QDir(dir).removeRecursively())
        return false;
    if (!QDir().mkpath(dir))
        return false;
    working_dir_ = dir;
    return true;
}

bool ImportMigration::migrate()
{
    QDirIterator it(working_dir_, {QStringLiteral("*.meta")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray path = it.next().toUtf8();
        Korvane::AssetMeta meta;
        if (!meta.load(path.constData()))
            return false;
        meta.version = QString::fromLatin1(Korvane::AssetMeta::CurrentVersion);
        if (!meta.save(path.constData()))
            return false;
    }
    return true;
}

void ImportMigration::cleanup()
{
    if (!working_dir_.isEmpty() && !QDir(working_dir_).removeRecursively())
        QMessageLogger().warning() << "[Package Import] cannot delete the migration folder " << working_dir_ << ".";
    working_dir_.clear();
}

namespace testing {

void setImportMigrationEnabled(bool enabled)
{
    g_enabled_by_test = enabled;
}

} // namespace testing

} // namespace pkg
