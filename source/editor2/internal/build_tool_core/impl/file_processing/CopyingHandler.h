#pragma once

#include <build_tool_core/PipelineStages.h>

#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QCoreApplication>
#include <QSet>
#include <QString>

#include <functional>

namespace build {

// The last stage of a build: puts every pair of the merged list into the build folder. With
// packing off each file is copied; with packing on the data files go into one engine package,
// "data.pkq" in the build's data folder, and the rest is copied: files outside the data folder
// and the data files that the pack exclusions name. Single files that fail are logged and
// passed over, and the stage then fails once the list is done. It ignores cancellation and
// finishes its list.
class CopyingHandler : public FilesCopier
{
    Q_DECLARE_TR_FUNCTIONS(CopyingHandler)

public:
    using Strings = Korvane::Vector<Korvane::String>;

    // `output_path`: the build folder, ending with "/". `output_data_dir`: the build's data
    // folder relative to it, ending with "/" ("data/"). The exclusions compare byte for byte:
    // extensions without the dot, folders relative to the data folder with their trailing "/",
    // files relative to the data folder.
    CopyingHandler(QString output_path, QString output_data_dir, bool pack_enabled, Strings exclude_extensions,
                   Strings exclude_dirs, Strings exclude_files);

    bool copy(const FileList &list, core::ProgressListener *listener, PostOperationQueue &queue) override;

private:
    using Report = std::function<void(const QString &text)>;

    bool copyPairs(const FileList &pairs, const Report &report, int &failed) const;
    bool createDirectories(const QSet<QString> &folders) const;
    void splitForPacking(const FileList &list, FileList &copy_list, FileList &pack_list) const;
    bool isInExcludedDir(const QString &data_relative_path) const;
    bool packFiles(const FileList &pairs, const Report &report, int &failed) const;

    QString output_path_;
    QString output_data_dir_;
    bool pack_enabled_;
    Korvane::Hash<Korvane::String> exclude_extensions_;
    Korvane::Hash<Korvane::String> exclude_dirs_;
    Korvane::Hash<Korvane::String> exclude_files_;
};

} // namespace build
