/*
 * Gives every non-empty path the flags fixed at construction; an empty path soft-asserts and gets
 * default flags.
 */
#include "EverythingExaminer.h"

#include <korvane/Assert.h>

namespace build {

EverythingExaminer::EverythingExaminer(Flags result)
    : result_(result)
{
}

AssetPathExaminer::Flags EverythingExaminer::examine(const QString &virtual_file_path) const
{
    SOFT_ASSERT_RETURN(!virtual_file_path.isEmpty(), Flags());
    return result_;
}

} // namespace build
