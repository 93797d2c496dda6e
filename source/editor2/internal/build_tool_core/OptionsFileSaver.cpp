/*
 * Writes the options file whenever the options are dirty: once at construction, on each
 * clean-to-dirty event, and once more at destruction.
 */
#include "OptionsFileSaver.h"

#include <build_tool_core/OptionsFile.h>
#include <build_tool_core/UserOptions.h>

namespace build {

OptionsFileSaver::OptionsFileSaver(UserOptions &options, QString path)
    : options_(options)
    , path_(std::move(path))
{
    save();
    options_.getEventMadeDirty().connect(connection_, Korvane::MakeCallback([this] { save(); }));
}

OptionsFileSaver::~OptionsFileSaver()
{
    // Disconnects before the final save, so no event can call back into a saver being destroyed.
    options_.getEventMadeDirty().disconnect(&connection_);
    save();
}

void OptionsFileSaver::save()
{
    if (!options_.isDirty())
        return;
    OptionsFile::write(path_, options_.serialize());
    options_.clearDirty();
}

} // namespace build
