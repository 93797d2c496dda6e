#pragma once

#include <cerrno>

namespace Korvane::testing {

// While it lives, Dir::rename works as on a file system without the rename that never replaces
// (renameat2 answering EINVAL, as older kernels and some file systems do), so tests reach the
// way it takes there.
class ScopedRenameWithoutNoReplace
{
public:
    ScopedRenameWithoutNoReplace();
    ~ScopedRenameWithoutNoReplace();
    ScopedRenameWithoutNoReplace(const ScopedRenameWithoutNoReplace &) = delete;
    ScopedRenameWithoutNoReplace &operator=(const ScopedRenameWithoutNoReplace &) = delete;

private:
    bool previous_;
};

// While it lives, the hard link by which Dir::rename claims a file's new name where the rename
// that never replaces is lacking fails with `error`: EPERM, as on a file system without hard
// links (many FUSE and network mounts), or any other answer link(2) may give.
class ScopedLinkRefused
{
public:
    explicit ScopedLinkRefused(int error = EPERM);
    ~ScopedLinkRefused();
    ScopedLinkRefused(const ScopedLinkRefused &) = delete;
    ScopedLinkRefused &operator=(const ScopedLinkRefused &) = delete;

private:
    int previous_;
};

} // namespace Korvane::testing
