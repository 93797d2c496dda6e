#pragma once

#include <build_tool_core/AssetPathExaminer.h>

#include <korvane/KorvaneHash.h>

#include <QString>

namespace build {

// Answers by the file's extension: a fixed answer for the extensions of its set, neither flag
// for any other.
class AssetExtensionExaminer : public AssetPathExaminer
{
public:
    // `extensions` as core::getExtension gives them, lower case.
    AssetExtensionExaminer(Korvane::Hash<QString> extensions, Flags match_result);

    Flags examine(const QString &virtual_file_path) const override;

private:
    Korvane::Hash<QString> extensions_;
    Flags match_result_;
};

} // namespace build
