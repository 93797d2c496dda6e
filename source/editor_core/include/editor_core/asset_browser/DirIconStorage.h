#pragma once

#include <QIcon>
#include <QString>

namespace as {

// Whether a folder (absolute, without a trailing "/") is the engine's core folder of the data
// folder `root` or lies inside it: such folders get the core icons.
bool isCoreFolder(const QString &root, const QString &path);

// The folder icons of the asset views: plain or the engine's core content, each with and
// without content. Made once, shared by every view that shows folders.
class DirIconStorage
{
public:
    DirIconStorage();

    const QIcon &folder(bool is_core, bool is_empty) const;

private:
    QIcon folder_;
    QIcon folder_empty_;
    QIcon core_;
    QIcon core_empty_;
};

} // namespace as
