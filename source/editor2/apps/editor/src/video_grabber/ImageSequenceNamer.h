#pragma once

#include <korvane/KorvaneVector.h>

#include <QString>
#include <QStringList>

#include <vector>

// Hands out numbered file names (prefix, number, ".", extension) in one folder so that new
// images never overwrite files already there. A number counts as used when a file has it with
// any of the namer's extensions. The next free number is checked with a probe or two per file;
// the whole folder is listed only when several numbers in a row are taken. When every number
// is in use, numbers are reused in a cycle after the newest file. GUI thread only.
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
    Listing listNumbers() const;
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
    int probes_ = 0;
};
