#pragma once

#include <editor_core/material_graph/GraphCallLog.h>

#include <korvane/KorvaneGUID.h>

#include <QString>

namespace MaterialGraph {

// Keeps the project's material graphs and subgraphs compiled: the asset side tells it about
// every graph that appears, changes, moves or goes. One per program, made on first use.
class MatGraphManager
{
public:
    static MatGraphManager *get();
    static void destroySingleton();
    static bool hasInstance();

    void init();
    void shutdown();
    bool isInitialized() const { return initialized_; }
    // After the first engine frame: the graphs may be compiled in the background from now on.
    void postInit();
    bool isPostInitialized() const { return post_initialized_; }
    // One step of background graph compilation, once per editor frame.
    void update();
    int updateCount() const { return update_count_; }

    void graphAdded(const Korvane::KGUID &guid);
    void graphRemoved(const Korvane::KGUID &guid);
    void graphChanged(const Korvane::KGUID &guid);
    void graphMoved(const Korvane::KGUID &guid);
    void subgraphAdded(const Korvane::KGUID &guid);
    void subgraphRemoved(const Korvane::KGUID &guid);
    void subgraphChanged(const Korvane::KGUID &guid);
    void subgraphMoved(const Korvane::KGUID &guid);

    const GraphCallLog &calls() const { return calls_; }

    // New assets in a folder of the editor's asset manager: the path of the new file, or "".
    QString createGraph(const QString &folder);
    QString createSubgraph(const QString &folder);

private:
    MatGraphManager() = default;

    bool initialized_ = false;
    bool post_initialized_ = false;
    int update_count_ = 0;
    GraphCallLog calls_;
};

} // namespace MaterialGraph
