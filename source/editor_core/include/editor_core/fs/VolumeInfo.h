#pragma once

#include <QString>
#include <QtGlobal>

namespace core {

// What the editor needs to know of the volume a path lies on before it writes there.
struct VolumeInfo
{
    bool valid = false;
    bool ready = false;
    bool read_only = false;
    QString root_path;
    // -1 when unknown.
    qint64 bytes_available = -1;
};

// The volume holding `path` (a file or folder, existing or not: the nearest existing folder
// above it decides). Every free-space check of the editor goes through here, so that one test
// override reaches them all.
VolumeInfo volumeInfo(const QString &path);

namespace testing {

// While it lives, volumeInfo answers `info` for every path, from every thread. Overrides nest:
// the inner one wins, and the outer one holds again when it ends.
class VolumeOverride
{
public:
    explicit VolumeOverride(const VolumeInfo &info);
    ~VolumeOverride();
    VolumeOverride(const VolumeOverride &) = delete;
    VolumeOverride &operator=(const VolumeOverride &) = delete;

private:
    VolumeOverride *outer_;
    VolumeInfo info_;

    friend VolumeInfo core::volumeInfo(const QString &path);
};

} // namespace testing

} // namespace core
