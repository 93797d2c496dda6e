#pragma once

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

} // namespace Korvane::testing
