#pragma once

#include <korvane/KorvaneEvent.h>

#include <QString>

namespace build {

class UserOptions;

// Keeps the options file in step with the options: from its start every change is written at
// once. The options only announce the step from clean to dirty, so options that are already
// dirty when the saver starts are saved first; otherwise no later change would announce itself
// and the edits would wait for the end. Whatever is still unsaved at the end is saved too.
// The options must outlive the saver.
class OptionsFileSaver
{
public:
    OptionsFileSaver(UserOptions &options, QString path);
    ~OptionsFileSaver();
    OptionsFileSaver(const OptionsFileSaver &) = delete;
    OptionsFileSaver &operator=(const OptionsFileSaver &) = delete;

    // When the options are dirty: writes the file and clears the mark, even when the write
    // fails (reported by the soft assertion), so the next change tries again.
    void save();

private:
    UserOptions &options_;
    QString path_;
    Korvane::EventConnection connection_;
};

} // namespace build
