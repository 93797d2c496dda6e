#pragma once

#include <cerrno>
#include <functional>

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

// While it lives, the first Dir::rename that has found its new name free calls `step` before it
// takes the name, so that a test lets another writer act in that very moment.
class ScopedBeforeTakingName
{
public:
    explicit ScopedBeforeTakingName(std::function<void()> step);
    ~ScopedBeforeTakingName();
    ScopedBeforeTakingName(const ScopedBeforeTakingName &) = delete;
    ScopedBeforeTakingName &operator=(const ScopedBeforeTakingName &) = delete;

private:
    std::function<void()> step_;
};

// While it lives, Dir::rename looks names up as on a file system that folds case (exFAT, FAT): a
// name nothing has exactly finds the entry of its folder whose name differs only by case. Such a
// file system's rename(2) either gives an entry another case of its name or, where the kernel finds
// one entry by both spellings, answers success and keeps the old one.
enum class CaseRename
{
    GivesNewSpelling,
    KeepsOldSpelling,
};

class ScopedCaseFolding
{
public:
    explicit ScopedCaseFolding(CaseRename rename = CaseRename::GivesNewSpelling);
    ~ScopedCaseFolding();
    ScopedCaseFolding(const ScopedCaseFolding &) = delete;
    ScopedCaseFolding &operator=(const ScopedCaseFolding &) = delete;

private:
    bool previous_;
    bool previousKept_;
};

} // namespace Korvane::testing
