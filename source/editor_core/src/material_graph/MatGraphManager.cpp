/*
 * Lazily created singleton that tracks its lifecycle with two flags, set by init and postInit and
 * both cleared by shutdown. It counts update calls and appends every graph and subgraph event to
 * calls_ as a name and GUID pair, in arrival order. Creating a graph or subgraph is handed to the
 * asset file writers together with the global asset manager, and their result is returned as is.
 */
#include <editor_core/material_graph/MatGraphManager.h>

#include <editor_core/creation/AssetFileWriters.h>
#include <editor_core/globals/EditorGlobals.h>

#include <memory>

namespace MaterialGraph {

namespace {

std::unique_ptr<MatGraphManager> &instance()
{
    static std::unique_ptr<MatGraphManager> manager;
    return manager;
}

} // namespace

MatGraphManager *MatGraphManager::get()
{
    // Made on first get and kept until destroySingleton; a get after that creates a new instance.
    if (!instance())
        instance().reset(new MatGraphManager());
    return instance().get();
}

void MatGraphManager::destroySingleton()
{
    instance().reset();
}

bool MatGraphManager::hasInstance()
{
    return instance() != nullptr;
}

void MatGraphManager::init()
{
    initialized_ = true;
}

void MatGraphManager::postInit()
{
    post_initialized_ = true;
}

void MatGraphManager::shutdown()
{
    initialized_ = false;
    // Both flags drop together, so after shutdown the manager needs init and postInit again.
    post_initialized_ = false;
}

void MatGraphManager::update()
{
    ++update_count_;
}

void MatGraphManager::graphAdded(const Korvane::KGUID &guid)
{
    // Events are appended with no check for duplicates: the same GUID reported twice appears
    // twice.
    calls_.append({QStringLiteral("graphAdded"), guid});
}

void MatGraphManager::graphRemoved(const Korvane::KGUID &guid)
{
    calls_.append({QStringLiteral("graphRemoved"), guid});
}

void MatGraphManager::graphChanged(const Korvane::KGUID &guid)
{
    calls_.append({QStringLiteral("graphChanged"), guid});
}

void MatGraphManager::graphMoved(const Korvane::KGUID &guid)
{
    calls_.append({QStringLiteral("graphMoved"), guid});
}

void MatGraphManager::subgraphAdded(const Korvane::KGUID &guid)
{
    calls_.append({QStringLiteral("subgraphAdded"), guid});
}

void MatGraphManager::subgraphRemoved(const Korvane::KGUID &guid)
{
    calls_.append({QStringLiteral("subgraphRemoved"), guid});
}

void MatGraphManager::subgraphChanged(const Korvane::KGUID &guid)
{
    calls_.append({QStringLiteral("subgraphChanged"), guid});
}

void MatGraphManager::subgraphMoved(const Korvane::KGUID &guid)
{
    calls_.append({QStringLiteral("subgraphMoved"), guid});
}

QString MatGraphManager::createGraph(const QString &folder)
{
    return creation::createMaterialGraph(depr::g.asset_manager, folder);
}

QString MatGraphManager::createSubgraph(const QString &folder)
{
    return creation::createMaterialSubgraph(depr::g.asset_manager, folder);
}

} // namespace MaterialGraph
