#pragma once

#include <editor_core/material_graph/GraphCallLog.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QHash>
#include <QPointer>

#include <functional>

class UserProjectSettings;
class QWidget;

namespace MaterialEditor {

// Keeps the material graph editor windows: it follows the graphs they show (a removed graph
// closes its window) and reopens the windows of the last session. One per program, made on
// first use.
class UIMatGraphManager
{
public:
    static UIMatGraphManager *get();
    static void destroySingleton();
    static bool hasInstance();

    // Once the viewports exist. A graph window's preview needs the GPU to itself now and then:
    // it pauses the editor's viewports through `pause` (true) and starts them again (false).
    void init(std::function<void(bool paused)> pause);
    void setViewportsPaused(bool paused);

    // Opens the editor window of a graph (its file GUID) and remembers it among the open ones;
    // a graph whose window is open gets it raised. False when the GUID names no file.
    bool openWindow(const Korvane::KGUID &graph);
    // The graph's window while it is open; null otherwise.
    QWidget *window(const Korvane::KGUID &graph) const { return windows_.value(graph); }

    // Reopens the graph windows that were open when the project was last closed; saveWindows
    // remembers the open ones in the project's user settings.
    void restoreWindows(UserProjectSettings *settings);
    void saveWindows(UserProjectSettings *settings) const;
    // The runtime GUIDs of the graphs whose windows are open, in the order they were opened.
    const Korvane::Vector<Korvane::KGUID> &openWindows() const { return open_windows_; }
    void shutdown();
    bool isShutDown() const { return shut_down_; }

    // A removed graph closes its window.
    void graphRemoved(const Korvane::KGUID &guid);
    void graphChanged(const Korvane::KGUID &guid);
    void graphMoved(const Korvane::KGUID &guid);

    const MaterialGraph::GraphCallLog &calls() const { return calls_; }

private:
    UIMatGraphManager() = default;

    std::function<void(bool)> pause_;
    Korvane::Vector<Korvane::KGUID> open_windows_;
    QHash<Korvane::KGUID, QPointer<QWidget>> windows_;
    bool shut_down_ = false;
    MaterialGraph::GraphCallLog calls_;
};

} // namespace MaterialEditor
