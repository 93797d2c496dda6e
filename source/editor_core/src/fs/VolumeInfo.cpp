#include <editor_core/fs/VolumeInfo.h>

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <mutex>

namespace core {

namespace {

std::mutex g_override_mutex;
testing::VolumeOverride *g_override = nullptr;

// QStorageInfo needs an existing path; a file that is about to be written is not there yet.
QString nearestExistingPath(const QString &path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(current)) {
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    return current;
}

} // namespace

VolumeInfo volumeInfo(const QString &path)
{
    {
        std::lock_guard<std::mutex> lock(g_override_mutex);
        if (g_override)
            return g_override->info_;
    }
    VolumeInfo info;
    if (path.isEmpty())
        return info;
    const QStorageInfo storage(nearestExistingPath(path));
    info.valid = storage.isValid();
    info.ready = storage.isReady();
    info.read_only = storage.isReadOnly();
    info.root_path = storage.rootPath();
    info.bytes_available = storage.bytesAvailable();
    return info;
}

namespace testing {

VolumeOverride::VolumeOverride(const VolumeInfo &info)
    : info_(info)
{
    std::lock_guard<std::mutex> lock(g_override_mutex);
    outer_ = g_override;
    g_override = this;
}

VolumeOverride::~VolumeOverride()
{
    std::lock_guard<std::mutex> lock(g_override_mutex);
    // Scopes end in reverse order; anything else would leave a dangling override.
    if (g_override == this)
        g_override = outer_;
}

} // namespace testing

} // namespace core
