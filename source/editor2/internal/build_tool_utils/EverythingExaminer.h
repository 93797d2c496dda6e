#pragma once

#include <build_tool_core/AssetPathExaminer.h>

namespace build {

// Wants every project file, with the answer it was made with (a build that keeps unused files
// passes both flags).
class EverythingExaminer : public AssetPathExaminer
{
public:
    explicit EverythingExaminer(Flags result);

    Flags examine(const QString &virtual_file_path) const override;

private:
    Flags result_;
};

} // namespace build
