#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace as {
class AssetManager;
} // namespace as

// A project as the editor holds it, for the programs that fuzz editor code working on one: an
// offscreen application, the engine on a copy of the project in a folder of this process's own
// (its log going nowhere), the project's asset manager initialised once, dialogs answered by
// declining them and shell requests refused (a fuzz run has nobody to ask and opens nothing).
// Made once per process, on the main thread.
class EditorProject
{
public:
    // `source` is a project folder: examples/<name> or tests/data/projects/<name>;
    // `read_only_mounts` are folders of the project mounted read-only after its data folder.
    explicit EditorProject(const QString &source, const QStringList &read_only_mounts = {});
    ~EditorProject();
    EditorProject(const EditorProject &) = delete;
    EditorProject &operator=(const EditorProject &) = delete;

    // The copy, the engine and the asset manager all came up.
    bool isValid() const;
    as::AssetManager *assetManager() const;
    // The project folder of the copy and its data folder; both end in "/".
    QString projectPath() const;
    QString dataPath() const;

    // The project folder of the sample and of a test project of the source tree.
    static QString sample(const char *name);
    static QString testProject(const char *name);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};
