/*
 * Collects the listing by connecting a LogParser to console output and running the listing
 * command. ForceStreamingGuard makes the renderer stream the viewport first and restores the
 * earlier force-streaming state when it goes.
 */
#include "StreamingTexturesList.h"

#include "LogParser.h"

#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneRender.h>

namespace tprof {

namespace {

// The number of engine frames the guard runs after forcing streaming.
constexpr int StreamingFrames = 30;

} // namespace

void loadStreamingTexturesList(TexturesList &list)
{
    // Output queued before the command must not reach the parser.
    Korvane::Console::flush();
    LogParser parser(&list);
    // Declared after the parser, so the connection is destroyed first and no output can reach a
    // parser that is gone.
    Korvane::EventConnection connection;
    Korvane::Console::getEventOutput().connect(connection,
                                               Korvane::MakeCallback(&parser, &LogParser::onConsoleOutput));
    Korvane::Console::run("render_streaming_textures_list");
    // Delivers the command's queued output while the parser is still connected.
    Korvane::Console::flush();
}

ForceStreamingGuard::ForceStreamingGuard()
{
    Korvane::Console::flush();
    was_forced_ = Korvane::Render::isForceStreaming();
    Korvane::Render::memoryClear();
    Korvane::Render::setForceStreaming(true);
    Korvane::Engine *engine = Korvane::Engine::get();
    // Without an engine, no frames are run.
    for (int i = 0; engine && i < StreamingFrames; ++i)
        engine->iterate();
}

ForceStreamingGuard::~ForceStreamingGuard()
{
    Korvane::Render::setForceStreaming(was_forced_);
}

} // namespace tprof
