/*
 * Picks numbered names made of a prefix, a number and an extension for a run of saved images, with
 * numbers kept below max_files. setDirectory binds the folder and finds a start number. fileName
 * builds the path for the current number. nextNumber advances that number, probing a few numbers
 * against the listed set and the disk before listing the whole folder again. When every number
 * below the limit is taken, it wraps and cycles on from after the newest file, reusing existing
 * numbers.
 */
#include <video_grabber/ImageSequenceNamer.h>

#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

// Folders, files and drives: what QDir lists with the filter value 7.
const QDir::Filters ListedEntries = QDir::Dirs | QDir::Files | QDir::Drives;
// Numbers probed in a row before the folder is listed instead.
constexpr int MaxProbesInARow = 5;

bool startsWithDataPath(const QString &path)
{
    const QString data = fs::getDataPath();
    // An empty data path matches no path.
    return !data.isEmpty() && path.startsWith(data);
}

} // namespace

ImageSequenceNamer::ImageSequenceNamer(const QString &prefix, Korvane::Vector<QString> used_extensions,
                                       int max_files)
    : prefix_(prefix)
    , used_extensions_(std::move(used_extensions))
    , max_files_(max_files)
{
    KORVANE_ASSERT(used_extensions_.size() > 0);
    KORVANE_ASSERT(max_files_ > 0);
}

bool ImageSequenceNamer::setDirectory(const QString &path)
{
    const QString scan_directory = core::cleanPath(path);
    // Files are named in directory_, which is the absolute form for a path under the data path.
    // Existence checks and listings use scan_directory_, the given path after cleaning.
    const QString directory = startsWithDataPath(scan_directory)
                                  ? core::cleanPath(fs::virtualPathAsAbsolute(scan_directory))
                                  : scan_directory;
    // The same folder keeps its current number; a new folder starts over from a fresh listing.
    if (directory == directory_ && scan_directory == scan_directory_)
        return true;
    directory_ = directory;
    scan_directory_ = scan_directory;
    next_number_ = -1;
    return nextNumber();
}

bool ImageSequenceNamer::nextNumber()
{
    // Once wrapped, numbers cycle without probing: with max_files 100, 99 is followed by 0.
    if (wrapped_) {
        next_number_ = (next_number_ + 1) % max_files_;
        return true;
    }
    if (next_number_ == -1) {
        // An unusable folder leaves next_number_ at -1, so the next fileName call tries again.
        if (!isDirectoryUsable()) {
            Korvane::Log::message("VideoGrabber:: cannot create a file to save an image in this directory - %s\n",
                                  directory_.toUtf8().constData());
            return false;
        }
        listNumbers();
        next_number_ = 0;
    } else if (next_number_ >= max_files_) {
        return rescan();
    }
    // Right after a file was written the first probe finds that file: two probes in all.
    int used = 0;
    // With files 0 to 2 present, numbers 0, 1 and 2 are found taken and 3 is returned after four
    // probes. Five taken numbers in a row, or reaching max_files, list the folder and jump to its
    // first gap.
    while (isNumberUsed()) {
        ++next_number_;
        if (++used >= MaxProbesInARow || next_number_ >= max_files_)
            return rescan();
    }
    return true;
}

QString ImageSequenceNamer::fileName(const QString &extension)
{
    KORVANE_ASSERT(used_extensions_.contains(extension));
    // While no number is held, one is sought first. An empty result means the folder is not
    // usable.
    if (next_number_ == -1 && !nextNumber())
        return {};
    return currentFileName(extension);
}

QString ImageSequenceNamer::currentFileName(const QString &extension) const
{
    return core::appendPath(directory_,
                            QStringLiteral("%1%2.%3").arg(prefix_, QString::number(next_number_), extension));
}

QStringList ImageSequenceNamer::nameFilters(const QString &text) const
{
    QStringList filters;
    for (const QString &extension : used_extensions_)
        filters.append(QStringLiteral("%1%2.%3").arg(prefix_, text, extension));
    return filters;
}

bool ImageSequenceNamer::isNumberUsed()
{
    ++probes_;
    // Numbers in the last listing count as used without touching the disk. Other numbers are
    // checked on disk for each extension.
    if (listed_numbers_.count(next_number_) != 0)
        return true;
    const QString number = QString::number(next_number_);
    for (const QString &extension : used_extensions_) {
        if (QFileInfo::exists(scan_directory_ + QLatin1Char('/') + prefix_ + number + QLatin1Char('.') + extension))
            return true;
    }
    return false;
}

bool ImageSequenceNamer::isDirectoryUsable() const
{
    if (directory_.isEmpty())
        return false;
    // A read-only mount refuses files whatever the folder's permissions say.
    if (startsWithDataPath(directory_) && !fs::isWritable(directory_))
        return false;
    const QFileInfo folder(scan_directory_);
    return folder.exists() && folder.isDir() && folder.isWritable();
}

ImageSequenceNamer::Listing ImageSequenceNamer::listNumbers()
{
    Listing listing;
    // Every prefixed entry with a used extension is listed, newest first by modification time, so
    // the front number belongs to the newest entry.
    const QStringList names = QDir(scan_directory_).entryList(nameFilters(QStringLiteral("*")), ListedEntries, QDir::Time);
    for (const QString &name : names) {
        const int number = parseNumber(name, prefix_);
        if (number >= 0)
            listing.numbers.push_back(number);
    }
    listed_numbers_ = std::unordered_set<int>(listing.numbers.begin(), listing.numbers.end());
    if (!listing.numbers.empty())
        listing.newest = listing.numbers.front();
    return listing;
}

int ImageSequenceNamer::parseNumber(const QString &file_name, const QString &prefix)
{
    // The folder's name filters match without regard to case, so "FRAME_7.png" comes too.
    KORVANE_ASSERT_MSG(file_name.startsWith(prefix, Qt::CaseInsensitive), "file_name.startsWith(prefix)");
    const int last_dot_index = file_name.lastIndexOf(QLatin1Char('.'));
    KORVANE_ASSERT(last_dot_index > 0);
    // The dot must come after the prefix. With prefix "frame_", "frame_12.png" gives 12, while
    // "frame_.png" fails to parse and gives -1.
    if (last_dot_index < prefix.size())
        return -1;
    bool ok = false;
    const int number = file_name.midRef(prefix.size(), last_dot_index - prefix.size()).toInt(&ok, 10);
    return ok ? number : -1;
}

int ImageSequenceNamer::firstFreeNumber(const std::vector<int> &sorted)
{
    const int count = int(sorted.size());
    // An empty list, or one not starting at 0, has 0 free. A list running from 0 to count-1
    // without gaps has count free.
    if (count == 0 || sorted[0] != 0)
        return 0;
    if (sorted[count - 1] == count - 1)
        return count;
    // The used numbers start as 0, 1, 2, ...: find the last index that still holds its own
    // number; the next number is free.
    int low = 0;
    // For [0, 1, 2, 5, 6], index 1 holds 1 and its neighbour 2, so the search moves up. Index 2
    // holds 2, but its neighbour holds 5, not 3, so 3 is returned.
    int high = count - 2;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (sorted[middle] != middle)
            high = middle - 1;
        else if (sorted[middle + 1] != middle + 1)
            return middle + 1;
        else
            low = middle + 1;
    }
    KORVANE_ASSERT_MSG(false, "false && \"What is a case?\"");
    return count;
}

bool ImageSequenceNamer::rescan()
{
    next_number_ = -1;
    Listing listing = listNumbers();
    std::vector<int> &numbers = listing.numbers;
    std::sort(numbers.begin(), numbers.end());
    // Duplicates, such as one number saved under two extensions, are dropped so that gaps can be
    // found by index.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const int free_number = firstFreeNumber(numbers);
    if (free_number >= 0 && free_number <= max_files_ - 1) {
        next_number_ = free_number;
        wrapped_ = false;
    } else {
        // With no gap, naming continues after the newest file. For example, max_files 10 with all
        // of 0 to 9 present and 4 the newest gives 5. No listed number, or a newest number out of
        // range, gives 0.
        next_number_ = (listing.newest < 0 || listing.newest > max_files_ - 1) ? 0 : (listing.newest + 1) % max_files_;
        wrapped_ = true;
    }
    return true;
}
