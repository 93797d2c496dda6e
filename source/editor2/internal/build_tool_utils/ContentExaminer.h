#pragma once

#include <build_tool_utils/AssetExtensionExaminer.h>
#include <build_tool_utils/AssetWildcardExaminer.h>

namespace build {

// Which project files a build wants for their own sake: an asset or package file as far as a
// wildcard selects it, any other file (a text file, a library, the user's own data) always,
// with its runtime. Reads the asset manager's extensions and the engine's package extensions
// when made (GUI thread); asked afterwards from one thread at a time.
class ContentExaminer : public AssetPathExaminer
{
public:
    explicit ContentExaminer(const AssetWildcardList &wildcards);

    Flags examine(const QString &virtual_file_path) const override;

private:
    AssetExtensionExaminer extension_examiner_;
    AssetWildcardExaminer wildcard_examiner_;
};

} // namespace build
