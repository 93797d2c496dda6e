#pragma once

#include <QString>

namespace fs {

// A path of a project file with the questions asked of it about assets.
class FilePath
{
public:
    explicit FilePath(const char *path);
    explicit FilePath(const QString &path);

    const QString &path() const { return path_; }
    // The asset file a runtime file (".runtimes/<aa>/<guid>.<ext>") was made from, found through
    // the runtime's meta; any other file is its own source.
    FilePath toSource() const;
    QString getExtensionLower() const;

private:
    QString path_;
};

} // namespace fs
