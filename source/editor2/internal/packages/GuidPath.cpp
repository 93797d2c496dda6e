/*
 * Names a GUID for messages by its engine file path, or by the GUID's text when that path is
 * empty.
 */
#include <packages/GuidPath.h>

#include <korvane/KorvaneFileSystem.h>

namespace pkg {

QString guidPathText(const Korvane::KGUID &guid)
{
    const Korvane::StringStack<256> path = Korvane::FileSystem::guidToPath(guid);
    return path.empty() ? QString::fromLatin1(guid.makeString().get())
                        : QString::fromUtf8(path.get(), int(path.size()));
}

} // namespace pkg
