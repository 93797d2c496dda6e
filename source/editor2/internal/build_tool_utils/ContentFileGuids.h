#pragma once

#include <build_tool_core/AssetPathExaminer.h>

#include <editor_core/deps/DependenciesWalker.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace core {
class ProgressListener;
} // namespace core

namespace build {

// One project file a build carries.
struct ContentFileGuid
{
    Korvane::KGUID guid;
    // deps::FileDependencies::Kind: 0 a file, 1 a primary runtime, 2 another runtime.
    uint8_t kind = 0;
};

// The project files a build must carry: what the used files search finds from the examiner's
// roots, and the files that the project's C++ and script sources (the "source" folder beside
// the data folder) name in quoted strings, by virtual path or, for a property, by its name.
// Runs on the build's worker thread.
class ContentFileGuids
{
    Q_DECLARE_TR_FUNCTIONS(ContentFileGuids)

public:
    // Reads a whole source file; empty when it cannot be read.
    using FileReader = std::function<QByteArray(const QString &path)>;

    // `deps_walker` is the prototype each run copies. Both are required (hard assertion).
    ContentFileGuids(std::unique_ptr<deps::DependenciesWalker> deps_walker,
                     std::shared_ptr<const AssetPathExaminer> root_files_selector);

    // Fills `used_files` (no GUID twice); left as it was when the walk gave no record. False when
    // the build was cancelled.
    bool run(core::ProgressListener *listener, Korvane::Vector<ContentFileGuid> &used_files);

    // Lets tests see which source files are read.
    void setFileReader(FileReader reader);

private:
    std::unique_ptr<deps::DependenciesWalker> deps_walker_;
    std::shared_ptr<const AssetPathExaminer> root_files_selector_;
    FileReader read_file_;
};

} // namespace build
