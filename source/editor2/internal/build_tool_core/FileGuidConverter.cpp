/*
 * Routes a project file's GUID to one of several hooks. addByGuid first asks whether a mounted
 * package holds the file, then takes the file or the runtime route. Each convert step gets the
 * file's absolute and virtual paths from the engine and appends ".meta" for the companion before
 * calling its hook. The hooks here do nothing, so a derived class overrides those it needs. The
 * soft assertions flag a missing meta or a misrouted runtime file but let the call go on.
 */
#include <build_tool_core/FileGuidConverter.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>

#include <QDebug>

namespace build {

// The slashes on both sides make only a whole folder named ".runtimes" match.
const QString RUNTIMES_FOLDER = QStringLiteral("/.runtimes/");

namespace {

const QString MetaSuffix = QStringLiteral(".meta");

template <typename EngineText> QString fromEngine(const EngineText &text)
{
    // The length comes from the engine's string rather than from a terminator.
    return QString::fromUtf8(text.get(), int(text.size()));
}

bool isFileExist(const QString &path)
{
    return Korvane::FileSystem::isFileExist(path.toUtf8().constData());
}

} // namespace

void FileGuidConverter::addByGuid(const Korvane::KGUID &guid, bool as_file)
{
    // A package path wins over `as_file`: a file inside a package hands on the whole package.
    const QString package = fromEngine(Korvane::FileSystem::getPackageAbsolutePath(guid));
    if (!package.isEmpty())
        convertPackage(package, fromEngine(Korvane::FileSystem::getPackageVirtualPath(guid)));
    else if (as_file)
        convertFile(guid);
    else
        convertRuntime(guid);
}

void FileGuidConverter::convertPackage(const QString &abs_path, const QString &virtual_path)
{
    // The GUID is that of the package file itself, looked up by its absolute path.
    const Korvane::KGUID guid = Korvane::FileSystem::getGUID(abs_path.toUtf8().constData());
    if (!guid.isValid()) {
        onPackageWithoutGuid(abs_path, virtual_path);
        return;
    }
    const QString meta_abs_path = abs_path + MetaSuffix;
    // The file model gives every package with a GUID its meta; without one nothing is handed on.
    SOFT_ASSERT(isFileExist(meta_abs_path));
    onPackageWithGuid(abs_path, virtual_path, guid, meta_abs_path, virtual_path + MetaSuffix);
}

// The default hooks do nothing, so a kind of file that no override handles is dropped without a
// message.
void FileGuidConverter::onPackageWithGuid(const QString &, const QString &, const Korvane::KGUID &, const QString &,
                                          const QString &)
{
}

void FileGuidConverter::onPackageWithoutGuid(const QString &, const QString &) { }

void FileGuidConverter::convertFile(const Korvane::KGUID &guid)
{
    const QString abs_path = fromEngine(Korvane::FileSystem::getAbsolutePath(guid));
    const QString virtual_path = fromEngine(Korvane::FileSystem::getVirtualPath(guid));
    // Runtime files take the runtime route; one here would be handed on as an ordinary file.
    SOFT_ASSERT(!abs_path.contains(RUNTIMES_FOLDER));
    const QString meta_abs_path = abs_path + MetaSuffix;
    // Whether the meta exists on disk decides which hook receives the file.
    if (isFileExist(meta_abs_path))
        onFileWithMeta(abs_path, virtual_path, guid, meta_abs_path, virtual_path + MetaSuffix);
    else
        onFileWithoutMeta(abs_path, virtual_path, guid);
}

void FileGuidConverter::onFileWithMeta(const QString &, const QString &, const Korvane::KGUID &, const QString &,
                                       const QString &)
{
}

void FileGuidConverter::onFileWithoutMeta(const QString &, const QString &, const Korvane::KGUID &) { }

void FileGuidConverter::convertRuntime(const Korvane::KGUID &guid)
{
    const QString abs_path = fromEngine(Korvane::FileSystem::getAbsolutePath(guid));
    // Example: "/p/data/.runtimes/ab/cd.bin" gives the relative path ".runtimes/ab/cd.bin",
    // because mid starts after the leading slash; lastIndexOf takes the innermost runtime folder.
    const int index = abs_path.lastIndexOf(RUNTIMES_FOLDER);
    if (index == -1) {
        qWarning() << "[Build Tool] Error: Runtime file was skipped - " << abs_path << ", GUID - "
                   << Korvane::FileSystem::guidToPath(guid).get();
        return;
    }
    const QString rel_path = abs_path.mid(index + 1);
    const QString meta_abs_path = abs_path + MetaSuffix;
    // A runtime file is expected to have its meta; the hook is called even when it is missing.
    SOFT_ASSERT(isFileExist(meta_abs_path));
    onRuntimeFile(abs_path, rel_path, guid, meta_abs_path, rel_path + MetaSuffix);
}

void FileGuidConverter::onRuntimeFile(const QString &, const QString &, const Korvane::KGUID &, const QString &,
                                      const QString &)
{
}

} // namespace build
