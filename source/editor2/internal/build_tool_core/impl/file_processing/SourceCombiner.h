#pragma once

#include <build_tool_core/PipelineStages.h>

namespace build {

// Runs every files source of a build and merges their lists into one in which each destination
// (compared lower-cased) occurs once. Of two pairs for one destination with the same content
// one stays silently; otherwise an earlier system pair beats a later one, a system ("project")
// pair beats a user pair, and between two user pairs the user chooses in the collision dialog.
// A source that breaks the file-list rules fails the build with a log line naming it.
class SourceCombiner : public FilesSource
{
public:
    // The system sources run first, then the other (user) sources, each in its list's order.
    SourceCombiner(FilesSources system_sources, FilesSources other_sources);
    ~SourceCombiner() override;

    // `out` holds the merged list on success and is empty on failure.
    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;

private:
    // Declared in this order so that the other sources go first, then the system sources.
    FilesSources system_sources_;
    FilesSources other_sources_;
};

} // namespace build
