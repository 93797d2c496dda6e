#pragma once

#include <editor_core/material_graph/GraphCallLog.h>

#include <korvane/KorvaneGUID.h>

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

    // After the GUI exists: the windows may be created from now on.
    void postInit();
    // Reopens the graph windows that were open when the project was last closed.
    void restoreWindows();
    void shutdown();
    bool isPostInitialized() const { return post_initialized_; }
    bool windowsRestored() const { return windows_restored_; }
    bool isShutDown() const { return shut_down_; }

    void graphRemoved(const Korvane::KGUID &guid);
    void graphChanged(const Korvane::KGUID &guid);
    void graphMoved(const Korvane::KGUID &guid);

    const MaterialGraph::GraphCallLog &calls() const { return calls_; }

private:
    UIMatGraphManager() = default;

    bool post_initialized_ = false;
    bool windows_restored_ = false;
    bool shut_down_ = false;
    MaterialGraph::GraphCallLog calls_;
};

} // namespace MaterialEditor
