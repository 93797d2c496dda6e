/*
 * Turns the console output of the streaming textures listing into rows of a TexturesList.
 * onConsoleOutput ignores everything up to the header line, then hands each later line to
 * parseLine. parseLine matches the line against one pattern; which capture groups matched decides
 * whether the row is not loaded or loaded. parseSize converts size texts such as "1.5KB" into
 * bytes, using steps of 1024.
 */
#include "LogParser.h"

#include "TexturesList.h"

#include <korvane/Assert.h>

#include <cstring>
#include <limits>

namespace tprof {

namespace {

// "  <path>: not loaded" or "  <path>: RAM:<size> VRAM:<size> (<format> <width>x<height>)".
const QString EntryPattern = QStringLiteral(
    R"(^\s+(.*):\s+(?:not loaded|RAM:([BKMGT\.\d]+)\s+VRAM:([BKMGT\.\d]+)\s+\(((\w+)\s+(\d+)x(\d+))\))\s*$)");
const QString SizePattern = QStringLiteral(R"(^(\d[\.\d]*)([KMGT]*)B+$)");

// Capture group numbers in EntryPattern. Group 4 wraps the format and the size together and is
// never read, so FORMAT is 5.
enum EntryGroup
{
    PATH = 1,
    RAM = 2,
    VRAM = 3,
    FORMAT = 5,
    WIDTH = 6,
    HEIGHT = 7,
};

// Matches a line such as "-- Streaming Textures --": it must start with "--" and contain "texture"
// in any case.
bool isHeader(const char *text)
{
    return std::strncmp(text, "--", 2) == 0 && QByteArray(text).toLower().contains("texture");
}

double unitOf(QChar prefix)
{
    switch (prefix.toLatin1()) {
    case 'K': return 1024.0;
    case 'M': return 1048576.0;
    case 'G': return 1073741824.0;
    case 'T': return 1099511627776.0;
    default: return 1.0;
    }
}

} // namespace

LogParser::LogParser(TexturesList *data)
    : thread_id_(QThread::currentThreadId())
    , data_(data)
    , line_regexp_(EntryPattern)
    , number_regexp_(SizePattern)
{
    KORVANE_ASSERT(data_ && line_regexp_.isValid() && number_regexp_.isValid());
}

void LogParser::onConsoleOutput(const char *text, Korvane::Console::LEVEL level)
{
    // Empty text, levels other than message, and output from other threads are all dropped before
    // the header check.
    if (!text || !*text || level != Korvane::Console::LEVEL_MESSAGE || QThread::currentThreadId() != thread_id_)
        return;
    // header_found_ is never reset, so one parser reads one listing. Lines after the header that
    // do not match are skipped by parseLine.
    if (header_found_)
        parseLine(text);
    else if (isHeader(text))
        header_found_ = true;
}

bool LogParser::parseLine(const char *text)
{
    // The engine prints paths as they are stored: UTF-8.
    const QRegularExpressionMatch match = line_regexp_.match(QString::fromUtf8(text));
    if (!match.hasMatch())
        return false;
    const QString path = match.captured(PATH);
    // The "not loaded" alternative leaves groups 2 to 7 unmatched, so the last captured group is
    // the path.
    if (match.lastCapturedIndex() == PATH) {
        data_->addNotLoaded(path);
        return true;
    }
    // A side beyond int is broken engine output: it counts as 0.
    const int width = match.capturedRef(WIDTH).toInt();
    const int height = match.capturedRef(HEIGHT).toInt();
    data_->addFromLog(path, match.captured(FORMAT), parseSize(match.captured(RAM)),
                      parseSize(match.captured(VRAM)), width, height);
    return true;
}

uint64_t LogParser::parseSize(const QString &text) const
{
    const QRegularExpressionMatch match = number_regexp_.match(text);
    if (!match.hasMatch())
        return 0;
    double value = match.capturedRef(1).toDouble();
    const QStringRef prefix = match.capturedRef(2);
    if (!prefix.isEmpty())
        value *= unitOf(prefix.at(0));
    // 2^64 is exact as a double; anything from there on does not fit.
    constexpr double Limit = 18446744073709551616.0;
    if (value >= Limit)
        return std::numeric_limits<uint64_t>::max();
    return value > 0.0 ? uint64_t(value) : 0;
}

} // namespace tprof
