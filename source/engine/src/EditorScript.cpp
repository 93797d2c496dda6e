#include "EditorScript.h"

#include "Track.h"

#include <korvane/KorvaneInterpreter.h>
#include <korvane/KorvaneLog.h>

#include <string>
#include <vector>

namespace Korvane::detail {

namespace {

// The track the video grabber plays.
Track &grabberTrack()
{
    static Track *track = new Track; // like the other engine services, never destroyed
    return *track;
}

struct Function
{
    const char *name;
    int num_args;
    Interpreter::Function function;
};

std::vector<Function> videoGrabberFunctions()
{
    Track &track = grabberTrack();
    const auto none = [](auto action) {
        return [action](const Variable *) {
            action();
            return Variable();
        };
    };
    return {
        {"VideoGrabber::init", 0, none([&track] { track.clear(); })},
        {"VideoGrabber::shutdown", 0, none([&track] { track.clear(); })},
        {"VideoGrabber::load_track", 1,
         [&track](const Variable *args) {
             std::string error;
             if (track.load(args[0].getString(), error))
                 return Variable(1);
             // The reason becomes the console's last error.
             Log::error("VideoGrabber: %s\n", error.c_str());
             return Variable(0);
         }},
        {"VideoGrabber::track_is_loaded", 0, [&track](const Variable *) { return Variable(track.isLoaded() ? 1 : 0); }},
        {"VideoGrabber::track_set", 1,
         [&track](const Variable *args) {
             track.set(args[0].getFloat());
             return Variable();
         }},
        {"VideoGrabber::track_get_max_time", 0, [&track](const Variable *) { return Variable(track.getLength()); }},
        {"VideoGrabber::track_get_unit_time", 0, [&track](const Variable *) { return Variable(track.getUnitTime()); }},
        {"VideoGrabber::reset_track", 0, none([&track] { track.clear(); })},
    };
}

// The track the track editor works on.
Track &editedTrack()
{
    static Track *track = new Track;
    return *track;
}

// The track editor's functions the editor's tracker window calls.
std::vector<Function> trackerFunctions()
{
    Track &track = editedTrack();
    const auto none = [](auto action) {
        return [action](const Variable *) {
            action();
            return Variable();
        };
    };
    return {
        {"load_track", 1,
         [&track](const Variable *args) {
             std::string error;
             if (track.load(args[0].getString(), error))
                 return Variable(1);
             Log::error("Tracker: %s\n", error.c_str());
             return Variable(0);
         }},
        {"save_track", 1,
         [&track](const Variable *args) {
             if (!track.save(args[0].getString()))
                 Log::error("Tracker: can't save the track \"%s\"\n", args[0].getString());
             return Variable();
         }},
        {"clear_track", 0, none([&track] { track.clear(); })},
        // The edited track stays posed as the editor shows it.
        {"tracker_update", 0, none([] {})},
        {"tracker_shutdown", 0, none([&track] { track.clear(); })},
    };
}

std::vector<Function> allFunctions()
{
    std::vector<Function> functions = videoGrabberFunctions();
    for (Function &function : trackerFunctions())
        functions.push_back(std::move(function));
    return functions;
}

} // namespace

void EditorScript::load()
{
    for (Function &function : allFunctions())
        Interpreter::addFunction(function.name, function.num_args, std::move(function.function));
}

void EditorScript::unload()
{
    for (const Function &function : allFunctions())
        Interpreter::removeFunction(function.name);
    grabberTrack().clear();
    editedTrack().clear();
}

} // namespace Korvane::detail
