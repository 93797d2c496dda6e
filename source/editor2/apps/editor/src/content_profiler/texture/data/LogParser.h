#pragma once

#include <korvane/KorvaneConsole.h>

#include <QRegularExpression>
#include <QString>
#include <QThread>

#include <cstdint>

namespace tprof {

class TexturesList;

// Reads the output of "render_streaming_textures_list" line by line into a list: lines before
// the header ("--" and the word "texture") are skipped, then every entry line is joined into the
// list. Lines of another level or from another thread than the parser's are ignored.
class LogParser
{
public:
    explicit LogParser(TexturesList *data);

    void onConsoleOutput(const char *text, Korvane::Console::LEVEL level);
    // True when the line was an entry and went to the list.
    bool parseLine(const char *text);
    // A size text such as "1.5KB" in bytes (steps of 1024); 0 for a text that is no size. Sizes
    // beyond the largest 64-bit count saturate.
    uint64_t parseSize(const QString &text) const;

private:
    Qt::HANDLE thread_id_;
    TexturesList *data_;
    QRegularExpression line_regexp_;
    QRegularExpression number_regexp_;
    bool header_found_ = false;
};

} // namespace tprof
