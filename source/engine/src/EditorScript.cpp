#include "EditorScript.h"

#include "Track.h"
#include "TrackEditor.h"

#include <korvane/KorvaneGui.h>
#include <korvane/KorvaneInterpreter.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneNode.h>

#include <QLabel>
#include <QPointer>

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

// The track editor as the editor's tracker window shows it, and the viewport it works in.
struct TrackerSession
{
    Ptr<WidgetCustom> editor;
    QPointer<TrackEditorPanel> panel;
    // The viewport's GUI carries a line with the track's time.
    Ptr<Gui> viewport_gui;
    Ptr<WidgetCustom> viewport_label;
    // What the viewport looks through.
    Ptr<Player> viewport_player;
};

TrackerSession &session()
{
    static TrackerSession *tracker = new TrackerSession;
    return *tracker;
}

// The button a value holds, or an empty handle.
Ptr<WidgetButton> buttonOf(const Variable &value)
{
    return Ptr<WidgetButton>(dynamic_cast<WidgetButton *>(value.getWidget().raw()));
}

// The track editor shows and has a viewport to work in.
bool isEditing()
{
    const TrackerSession &tracker = session();
    return tracker.viewport_gui && tracker.panel && tracker.panel->isVisible();
}

void hideViewportLabel()
{
    if (session().viewport_label)
        session().viewport_label->setHidden(true);
}

void showTrackChanged()
{
    if (session().panel)
        session().panel->reload();
    // The time shows again once the next track is posed.
    hideViewportLabel();
}

void setViewportGui(const Ptr<Gui> &gui)
{
    TrackerSession &tracker = session();
    if (tracker.viewport_gui && tracker.viewport_label)
        tracker.viewport_gui->removeChild(Ptr<Widget>(tracker.viewport_label));
    hideViewportLabel();
    tracker.viewport_gui = gui;
    if (!isEditing())
        return;
    // The nodes were given their own transforms back while there was no viewport.
    tracker.panel->markPoseChanged();
    // The label goes with the viewport it was last on.
    if (!tracker.viewport_label || !tracker.viewport_label->getQWidget()) {
        auto *label = new QLabel;
        label->setObjectName(QStringLiteral("track_time"));
        label->setStyleSheet(QStringLiteral("color: white; background: rgba(0, 0, 0, 128); padding: 2px 6px;"));
        tracker.viewport_label = WidgetCustom::create(label);
    }
    gui->addChild(Ptr<Widget>(tracker.viewport_label));
    hideViewportLabel();
}

// Poses the track at the editor's time when it changed, and shows the time on the viewport;
// while the editor is hidden or has no viewport the nodes keep their own transforms.
void updateTracker(Track &track)
{
    TrackerSession &tracker = session();
    if (!isEditing()) {
        track.reset();
        return;
    }
    if (!tracker.panel->takePoseChanged() || !track.isLoaded())
        return;
    track.set(tracker.panel->getTime());
    if (auto *label = qobject_cast<QLabel *>(tracker.viewport_label ? tracker.viewport_label->getQWidget() : nullptr)) {
        label->setText(TrackEditorPanel::tr("Track time: %1")
                           .arg(QString::number(double(tracker.panel->getTime()), 'f', 2)));
        label->show();
    }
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
        {"tracker_init", 4,
         [&track](const Variable *args) {
             TrackerSession &tracker = session();
             auto *panel = new TrackEditorPanel(track, buttonOf(args[1]), buttonOf(args[2]), buttonOf(args[3]));
             tracker.panel = panel;
             tracker.editor = WidgetCustom::create(panel);
             return Variable(Ptr<Widget>(tracker.editor));
         }},
        {"load_track", 1,
         [&track](const Variable *args) {
             std::string error;
             if (!track.load(args[0].getString(), error)) {
                 Log::error("Tracker: %s\n", error.c_str());
                 return Variable(0);
             }
             showTrackChanged();
             return Variable(1);
         }},
        {"save_track", 1,
         [&track](const Variable *args) {
             if (!track.save(args[0].getString()))
                 Log::error("Tracker: can't save the track \"%s\"\n", args[0].getString());
             return Variable();
         }},
        {"clear_track", 0, none([&track] {
             track.clear();
             showTrackChanged();
         })},
        {"set_viewport_gui", 1,
         [](const Variable *args) {
             setViewportGui(args[0].getGui());
             return Variable();
         }},
        {"set_viewport_player", 1,
         [](const Variable *args) {
             session().viewport_player = args[0].getPlayer();
             return Variable();
         }},
        {"tracker_update", 0, none([&track] { updateTracker(track); })},
        {"tracker_shutdown", 0, none([&track] {
             track.clear();
             session() = TrackerSession();
         })},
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
    session() = TrackerSession();
}

} // namespace Korvane::detail
