#include <editor_core/migration/Migration.h>

#include <editor_core/migration/MigrationUtils.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneFileSystem.h>

#include <QDir>

// The scripts are compiled into this static library; a resource in a static library is only
// registered when something asks for it, and Q_INIT_RESOURCE must be used outside a namespace.
static void registerMigrationScripts()
{
    Q_INIT_RESOURCE(migration);
}

namespace migration {

namespace {

QString &scriptsDirOverride()
{
    static QString dir;
    return dir;
}

QString scriptsDir()
{
    static const bool registered = (registerMigrationScripts(), true);
    Q_UNUSED(registered)
    return scriptsDirOverride().isEmpty() ? QStringLiteral(":/migration/") : scriptsDirOverride();
}

} // namespace

bool Migration::hasMigrateScripts()
{
    return !QDir(scriptsDir()).entryList(QDir::Files).isEmpty();
}

bool Migration::checkCoreAssets(Korvane::String &version)
{
    version.clear();
    const Korvane::StringStack<256> path = Korvane::FileSystem::getAbsolutePath("core/korvane.ypk.meta");
    Korvane::AssetMeta meta;
    if (path.empty() || !meta.load(path.get()))
        return false;
    const QByteArray found = meta.version.toUtf8();
    version.assign(found.constData(), found.size());
    return version == utils::getCurrentVersion();
}

namespace testing {

void setScriptsDir(const QString &dir)
{
    scriptsDirOverride() = dir;
}

} // namespace testing

} // namespace migration
