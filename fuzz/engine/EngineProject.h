#pragma once

#include "InputFolder.h"

#include <korvane/testing/EngineScope.h>

#include <QStringList>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

// The sample project copied into a folder of this process's own, with the engine running on it
// while the process lives: documents are read as the editor reads them, through the project's
// file system, with the sample's meshes, materials and node files to refer to. The engine log
// goes nowhere, so millions of refused inputs fill no disk.
class EngineProject
{
public:
    explicit EngineProject(const std::string &source = KORVANE_SOURCE_DIR "/examples/Showcase")
    {
        if (folder_.copyFolder(source, "project"))
            engine_ = std::make_unique<Korvane::testing::EngineScope>(
                QString::fromStdString(folder_.path("project")),
                QStringList{"-video_app", "null", "-engine_log", "/dev/null"});
    }
    EngineProject(const EngineProject &) = delete;
    EngineProject &operator=(const EngineProject &) = delete;

    bool isRunning() const { return engine_ && engine_->engine(); }

    // The absolute path of `name` in the copy's data folder.
    std::string dataPath(const std::string &name) const { return folder_.path("project/data/" + name); }

    // Writes the input to the data folder's file `name` with a modification time of its own:
    // the engine keeps what it read of a file until its time changes, and inputs come faster
    // than the clock moves.
    bool write(const std::string &name, const uint8_t *data, size_t size)
    {
        return folder_.write("project/data/" + name, data, size) && touch(name);
    }

    // Gives the file a modification time no earlier write had.
    bool touch(const std::string &name)
    {
        const timespec times[2] = {{0, UTIME_OMIT}, {std::time_t(++writes_), 0}};
        return utimensat(AT_FDCWD, dataPath(name).c_str(), times, 0) == 0;
    }

private:
    InputFolder folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
    int64_t writes_ = 0;
};
