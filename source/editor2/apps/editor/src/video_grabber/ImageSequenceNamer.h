#pragma once

#include <korvane/KorvaneVector.h>

#include <QString>
#include <QStringList>

#include <unordered_set>
#include <vector>

// Hands out numbered file names (prefix, number, ".", extension) in one folder so that new
// images never overwrite files already there. A number counts as used when a file has it with
// any of the namer's extensions, the prefix and extension in any letter case. The next free
// number is checked with a probe or two per file; the whole folder is listed when the namer
// turns to it and again only when several numbers in a row are taken. When every number is in
// use, numbers are reused in a cycle after the newest file. GUI thread only.
class ImageSequenceNamer
{
public:
    // Numbers run from 0 to `max_files` - 1.
    ImageSequenceNamer(const QString &prefix, Korvane::Vector<QString> used_extensions, int max_files);

    // Points the namer at a folder (a path inside the data folder also names files in its
    // absolute form). The same folder, in any spelling that cleans alike, keeps the number.
    // True when a number is available.
    bool setDirectory(const QString &path);
    // Moves on to a number no file uses yet (or the next of the cycle); false, logged, when
    // the folder cannot take files. Called after each file is written.
    bool nextNumber();
    // The path of the next file with that extension, one of the namer's; empty when the folder
    // cannot take files. Does not move the number on.
    QString fileName(const QString &extension);
    // The same without any check.
    QString currentFileName(const QString &extension) const;

    // The names of `text` (a number, or "*") with each extension.
    QStringList nameFilters(const QString &text) const;
    // The number a listed file name holds after the prefix (in any letter case, as the folder
    // listing matches it); -1 when there is none.
    static int parseNumber(const QString &file_name, const QString &prefix);
    // The smallest number missing from an ascending list of distinct non-negative numbers.
    static int firstFreeNumber(const std::vector<int> &sorted);

    // Folder probes for a used number since construction.
    int probeCount() const { return probes_; }

private:
    struct Listing
    {
        // In use, newest file first.
        std::vector<int> numbers;
        // The number of the newest file; -1 when none.
        int newest = -1;
    };

    bool isNumberUsed();
    bool isDirectoryUsable() const;
    // Lists the folder and remembers the numbers in use.
    Listing listNumbers();
    // Lists the folder and takes the first free number, else starts the cycle. Always true.
    bool rescan();

    QString prefix_;
    Korvane::Vector<QString> used_extensions_;
    int max_files_;
    QString directory_;
    QString scan_directory_;
    // -1: to be found again.
    int next_number_ = 0;
    // Every number is taken: numbers are reused in turn.
    bool wrapped_ = false;
    // The numbers in use at the last listing, whatever the letter case of their names. A probe
    // looks a name up as it is, which on a file system that tells case apart misses
    // "FRAME_3.png"; listing the folder for every probe instead would cost time growing with
    // every frame written. Files named later in their exact case are found by the probe itself.
    std::unordered_set<int> listed_numbers_;
    int probes_ = 0;
};
