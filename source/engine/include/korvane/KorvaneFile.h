#pragma once

#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneStream.h>
#include <korvane/KorvaneString.h>

#include <cstdint>
#include <cstdio>

namespace Korvane {

// A file on disk, over a C stream. Paths go through the file system (virtual, absolute inside
// a mount, or GUID paths) unless opened as absolute; writing into a read-only mount is refused.
class File : public Stream
{
public:
    static Ptr<File> create();
    // A file opened at once; an empty handle when it does not open.
    static Ptr<File> create(const char *path, const char *mode, bool absolute = false);
    ~File() override;

    // Modes as for fopen: "r", "w" or "a", with "b" and "+" as needed ("rb", "wb", "rb+",
    // "ab"). A virtual path that no mount holds yet is created in the root mount. `absolute`
    // takes the path as it stands, outside the file system. A failure is logged.
    bool open(const char *path, const char *mode, bool absolute = false);
    // False when buffered data could not be written.
    bool close();
    bool isOpened() const { return file_ != nullptr; }
    // The disk path the file was opened at.
    const char *getName() const { return name_.get(); }

    uint64_t getSize() const;
    int64_t tell() const;
    bool seekSet(int64_t offset);
    bool seekCur(int64_t offset);
    // Ends the file at the current position.
    bool truncate();
    bool flush();

    size_t read(void *data, size_t size) override;
    size_t write(const void *data, size_t size) override;

private:
    File() = default;

    // A C stream needs a seek or flush between reading and writing.
    enum class LastAccess { None, Read, Write };

    std::FILE *file_ = nullptr;
    StringStack<256> name_;
    LastAccess last_access_ = LastAccess::None;
};

} // namespace Korvane
