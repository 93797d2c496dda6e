/*
 * Merges the file lists of several sources into one list in which each destination, compared
 * lower-cased, appears once. collect feeds every system source, then every other source, through
 * collectSources, which rejects malformed pairs and passes each good pair to a Merge method. Merge
 * appends new destinations to the output and records each one's index in one of two maps, for
 * system pairs and for user pairs. A later pair for a known destination is then checked against
 * the kept one instead of being appended. On any failure the partly merged list is cleared.
 */
#include "SourceCombiner.h"

#include <build_tool_core/executor/ProgressRepeater.h>
#include <build_tool_core/impl/file_processing/CollisionPrompt.h>
#include <launcher_utils/BuildLog.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneHashMap.h>

#include <QFile>

#include <cstring>
#include <utility>

namespace build {

namespace {

// Lower-cased destination → index of its pair in the merged list (never negative).
using DestinationMap = Korvane::HashMap<QString, int>;

// Starting capacity for one source's pairs; items is reused across sources and cleared for each
// one.
constexpr int kReservedPairs = 1000;
// Two blocks of this size live on the stack at once during a comparison.
constexpr qint64 kCompareBlock = 8192;

// What is wrong with a pair that a source should never have listed, or null.
const char *pairDefect(const FilePair &item)
{
    // The path-shape checks come first and the disk is consulted only at the end. The first defect
    // found is the one reported.
    if (item.relative_dest.isEmpty())
        return "the destination is empty";
    if (item.relative_dest.startsWith(QLatin1Char('/')))
        return "the destination starts with \"/\"";
    if (item.relative_dest.contains(QLatin1String("//")))
        return "the destination contains \"//\"";
    if (item.relative_dest.contains(QLatin1Char('\\')))
        return "the destination contains \"\\\"";
    if (leavesBuildFolder(item.relative_dest))
        return "the destination leaves the build folder through \"..\"";
    if (!QFile::exists(item.source))
        return "the source file does not exist";
    return nullptr;
}

// Whether the two files hold the same bytes. A file that cannot be read counts as different:
// the same content cannot be shown then.
bool sameFiles(const FilePair &left, const FilePair &right)
{
    // The same source path counts as the same content without reading. Different sizes end the
    // check before either file is opened.
    if (left.source == right.source)
        return true;
    QFile left_file(left.source);
    QFile right_file(right.source);
    if (left_file.size() != right_file.size())
        return false;
    if (!left_file.open(QIODevice::ReadOnly) || !right_file.open(QIODevice::ReadOnly))
        return false;
    char left_block[kCompareBlock];
    char right_block[kCompareBlock];
    // Sizes are equal, so both files end together; a short read on either side shows up as unequal
    // counts.
    while (!left_file.atEnd()) {
        const qint64 left_count = left_file.read(left_block, kCompareBlock);
        const qint64 right_count = right_file.read(right_block, kCompareBlock);
        if (left_count < 0 || left_count != right_count
            || std::memcmp(left_block, right_block, size_t(left_count)) != 0)
            return false;
    }
    return true;
}

// The merged list and the destinations already in it, by the kind of source that put them there.
class Merge
{
public:
    explicit Merge(FileList &out)
        : out_(out)
    {
    }

    void addSystemItem(FilePair &&item)
    {
        const QString key = item.relative_dest.toLower();
        // A system pair for a known destination never replaces the kept one, so the earliest
        // system source wins. Differing content is only warned about.
        if (const int index = project_map_.value(key, -1); index >= 0) {
            const FilePair &kept = out_[size_t(index)];
            if (!sameFiles(kept, item)) {
                logWarning("[Build Tool] [internal warning] ", "files are different, must be the same.");
                logWarning("\tFile 1: ", item.source);
                logWarning("\tFile 2: ", kept.source);
                logWarning("\tOutput file: ", item.relative_dest);
            }
            return;
        }
        append(project_map_, key, std::move(item));
    }

    void addUserItem(FilePair &&item)
    {
        const QString key = item.relative_dest.toLower();
        // The project map is consulted first, then the user map. A destination unknown to both is
        // appended as a user pair.
        if (const int index = project_map_.value(key, -1); index >= 0) {
            // A project file is never replaced by a user file, nor asked about.
            if (!sameFiles(out_[size_t(index)], item)) {
                logWarning("[Build Tool] User file can't be copied to the build output folder, as it conflicts with "
                           "one of the project files");
                logWarning("\tUser file: ", item.source);
                logWarning("\tProject file: ", item.relative_dest);
            }
            return;
        }
        if (const int index = user_map_.value(key, -1); index >= 0) {
            FilePair &kept = out_[size_t(index)];
            // The dialog appears only when the contents differ. Choosing Second overwrites the
            // kept slot in place, so the list order and the map index stay valid.
            if (!sameFiles(kept, item) && askUser(kept, item) == DiffFilesWidget::Choice::Second)
                kept = std::move(item);
            return;
        }
        append(user_map_, key, std::move(item));
    }

    // Frees the maps, which hold one key per listed destination, once merging ends.
    void clearMaps()
    {
        project_map_.clear();
        user_map_.clear();
    }

private:
    void append(DestinationMap &map, const QString &key, FilePair &&item)
    {
        // The index is taken before appending, so it is exactly the new pair's position.
        map.insert(key, out_.size());
        out_.append(std::move(item));
    }

    FileList &out_;
    DestinationMap project_map_;
    DestinationMap user_map_;
};

// Runs each source in turn into `items` and merges what it listed with `add`.
template <typename Add>
bool collectSources(FilesSources &sources, ProgressRepeater &progress_wrapper, PostOperationQueue &queue,
                    FileList &items, Add add)
{
    // items is cleared before each source, so every source starts from an empty list and
    // moved-from pairs never carry over.
    for (const auto &source : sources) {
        items.clear();
        // A failing collect or closeStep stops all remaining sources.
        if (!source->collect(&progress_wrapper, queue, items) || !closeStep(progress_wrapper, *source))
            return false;
        for (FilePair &item : items) {
            // A single bad pair fails everything, even after earlier pairs of the same source were
            // merged; collect then clears out.
            if (const char *defect = pairDefect(item)) {
                logLine(Korvane::Log::Error, "[Build Tool] Stage", stageName(*source).c_str(),
                        "listed a file that no build can take:", defect, "- source", item.source, "- destination",
                        item.relative_dest);
                return false;
            }
            add(std::move(item));
        }
    }
    return true;
}

} // namespace

SourceCombiner::SourceCombiner(FilesSources system_sources, FilesSources other_sources)
    : system_sources_(std::move(system_sources))
    , other_sources_(std::move(other_sources))
{
}

SourceCombiner::~SourceCombiner() = default;

bool SourceCombiner::collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out)
{
    // One progress step per source: 2 system and 3 user sources give 5 steps.
    const int max_progress = system_sources_.size() + other_sources_.size();
    // Nothing to collect: the share is done at once.
    if (max_progress == 0)
        return listener->setValue(1, 1);

    ProgressRepeater progress_wrapper(listener, max_progress, 1);
    FileList items;
    items.reserve(kReservedPairs);
    Merge merge(out);
    // Because of &&, user sources run only if every system source succeeded. Both lambdas share
    // one Merge, so user pairs are checked against system destinations.
    const bool collected =
        collectSources(system_sources_, progress_wrapper, queue, items,
                       [&merge](FilePair &&item) { merge.addSystemItem(std::move(item)); })
        && collectSources(other_sources_, progress_wrapper, queue, items,
                          [&merge](FilePair &&item) { merge.addUserItem(std::move(item)); });
    // The maps are cleared on both paths before out may be emptied.
    merge.clearMaps();
    if (!collected) {
        out.clear();
        return false;
    }
    KORVANE_ASSERT(progress_wrapper.getCommonProgress() == max_progress);
    return listener->setValue(max_progress, max_progress);
}

} // namespace build
