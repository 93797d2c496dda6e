#pragma once

#include <QString>

// Writes a project whose one world holds about `surfaces` mesh surfaces, as a large level has
// them: objects of the mesh kinds (static, cluster, clutter) and decals spread over 400 meshes
// of 1 to 9 surfaces, nested three deep under group nodes, a third of them inside node files
// that the world references. The project goes to `project_path` (an existing empty folder);
// its world is "levels/generated.world". About 20,000 objects give 100,000 surfaces.
struct GeneratedWorld
{
    bool ok = false;
    int objects = 0;
    int surfaces = 0;
};

GeneratedWorld generateProfilerWorld(const QString &project_path, int surfaces);
