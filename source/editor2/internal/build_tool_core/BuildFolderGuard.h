#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace build {

class EngineInfo;
class ProjectOptions;

// Keeps a build folder clear of the folders that hold the user's work and the editor itself.
// Building starts by deleting the build folder whole, so a build folder that is, holds or lies
// inside the project, its data, the editor's application or cache folder or the SDK would be
// destroyed with it; so would everything below the user's home folder or a file-system root
// that holds it, and the operating system's own top-level folders ("/usr", "/etc", the Windows
// and Program Files folders; folders below them stay the user's choice). Paths are compared as
// the disk resolves them (links followed, letter case as the file system treats it), never as
// typed.
class BuildFolderGuard
{
public:
    // Resolves the guarded folders on the disk now; empty ones (no data folder, no SDK) guard
    // nothing.
    BuildFolderGuard(const EngineInfo &engine_info, const ProjectOptions *project_options);

    // Why `build_folder` must not be used, translated and naming the folder in the way; nothing
    // when it may.
    std::optional<QString> check(const QString &build_folder) const;

private:
    struct Guarded
    {
        QString shown_path;
        QString resolved_path;
        Qt::CaseSensitivity sensitivity;
        const char *message;
    };

    void add(const QString &path, const char *message);

    QVector<Guarded> guarded_;
    // The operating system's folders, resolved; refused themselves, not what lies below them.
    QVector<Guarded> system_folders_;
};

} // namespace build
