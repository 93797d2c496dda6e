#include <packages/ImportMigration.h>

#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/migration/MigrationUtils.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneProjectBoundary.h>

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <atomic>

namespace pkg {

namespace {

std::atomic<bool> g_enabled_by_test{false};

const char *const LogPrefix = "[Package Import]";

// Whether the folder, named from the data folder, is the project's own: a link on the way down
// would put it, and what it holds, in another folder.
bool isOwnFolder(const QString &folder)
{
    return Korvane::mayRemoveFixedFolder(fs::getDataPath(), folder, LogPrefix);
}

// Removes the folder and what it holds, never through a link.
bool removeFolder(const QString &folder)
{
    return isOwnFolder(folder) && Korvane::Dir::rmdir(folder.toUtf8().constData(), true);
}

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
    // Nothing is made or removed through a link: the folder goes again with cleanup.
    if (!isOwnFolder(dir))
        return false;
    // A folder left by an import that did not end must not mix with this one's files.
    const QFileInfo left(core::cleanPath(dir));
    if ((left.exists() || left.isSymLink()) && !removeFolder(dir))
        return false;
    // The outermost folder made here goes again with cleanup, so the project ends as it began.
    QString created_root = dir;
    for (QString parent = core::getDirectoryPath(dir); !parent.isEmpty() && !QFileInfo::exists(core::cleanPath(parent));
         parent = core::getDirectoryPath(parent))
        created_root = parent;
    if (!QDir().mkpath(dir)) {
        removeFolder(created_root);
        return false;
    }
    working_dir_ = dir;
    created_root_ = created_root;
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
    if (!created_root_.isEmpty() && !removeFolder(created_root_))
        QMessageLogger().warning() << "[Package Import] cannot delete the migration folder " << created_root_ << ".";
    working_dir_.clear();
    created_root_.clear();
}

namespace testing {

void setImportMigrationEnabled(bool enabled)
{
    g_enabled_by_test = enabled;
}

} // namespace testing

} // namespace pkg
