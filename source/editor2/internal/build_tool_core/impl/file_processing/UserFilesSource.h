#pragma once

#include <build_tool_core/PipelineStages.h>
#include <build_tool_core/UserOptions.h>

#include <QCoreApplication>
#include <QString>

namespace build {

// Carries out the user's copy rules: a file, a folder or a folder with a name pattern anywhere
// on disk goes to a destination inside the build folder. A rule that yields nothing is logged;
// none fails the build.
class UserFilesSource : public FilesSource
{
    Q_DECLARE_TR_FUNCTIONS(UserFilesSource)

public:
    // Keeps the rules in their order with both paths normalised: "\\" read as "/", repeated "/"
    // folded, "/" alone made empty; destinations further lose "/../" steps and a leading "/".
    explicit UserFilesSource(CopyRuleList rules);

    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;

    static QString normalizeSource(QString path);
    static QString normalizeDestination(QString path);

private:
    void applyRule(const QString &from, const QString &to, FileList &out) const;
    void addFolderOrWarn(const QString &from, const QString &folder, const QString &pattern, const QString &to,
                         FileList &out) const;

    CopyRuleList rules_;
};

} // namespace build
