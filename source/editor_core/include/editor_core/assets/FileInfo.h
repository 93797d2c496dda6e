#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace as {

// What the asset manager knows of one file or folder of the project.
class FileInfo
{
public:
    enum State : int { None = 0, Indexed = 1, ImportPending = 2, Failed = 3 };
    enum Kind : uint8_t { File = 0, Folder = 1, Packed = 2 };

    // The null record: no path.
    FileInfo() = default;
    FileInfo(QString path, uint64_t size, int state, uint8_t flags, uint8_t kind)
        : path_(std::move(path))
        , size_(size)
        , state_(state)
        , flags_(flags)
        , kind_(kind)
    {
    }

    bool isNull() const { return path_.isEmpty(); }
    // Absolute, "/"-separated; a folder's has no trailing "/".
    const QString &filePath() const { return path_; }
    uint64_t size() const { return size_; }
    int state() const { return state_; }
    // Non-zero: hidden from the user.
    uint8_t flags() const { return flags_; }
    uint8_t kind() const { return kind_; }
    bool isDir() const { return kind_ == Folder; }

    friend bool operator==(const FileInfo &a, const FileInfo &b)
    {
        return a.path_ == b.path_ && a.size_ == b.size_ && a.state_ == b.state_ && a.flags_ == b.flags_ && a.kind_ == b.kind_;
    }
    friend bool operator!=(const FileInfo &a, const FileInfo &b) { return !(a == b); }

private:
    QString path_;
    uint64_t size_ = 0;
    int state_ = None;
    uint8_t flags_ = 0;
    uint8_t kind_ = File;
};

} // namespace as

Q_DECLARE_METATYPE(as::FileInfo)
