#pragma once

#include <korvane/KorvaneGUID.h>

#include <QString>

#include <cstdint>

namespace prof {

// The rendering statistics of one surface of one node (a decal counts as surface 0): one row of
// the surfaces tab. A fresh record is empty: no GUIDs, empty names, zero numbers, false flags
// and node type -1.
struct SurfaceItem
{
    Korvane::KGUID mesh_guid;
    Korvane::KGUID material_guid;
    int surface_index = 0;
    int node_id = 0;
    int node_type = -1;
    QString surface_name;
    QString mesh_name;
    QString node_name;
    double min_visibility = 0.0;
    double max_visibility = 0.0;
    double min_fade = 0.0;
    double max_fade = 0.0;
    uint64_t vram_size = 0;
    uint64_t ram_size = 0;
    uint64_t disk_size = 0;
    // Over every row of the same mesh file and surface index: polygons x draw_count.
    uint64_t sum_polygons = 0;
    // Viewport plus reflection draws in the measured frame; the factor of sum_polygons.
    int64_t draw_count = 0;
    // Over every row of the same mesh file and surface index: dips.
    int sum_dips = 0;
    // Viewport draws; for static mesh objects summed over the rows of the same key.
    int mesh_instances = 0;
    int polygons = 0;
    int viewport_polygons = 0;
    int shadow_polygons = 0;
    int reflection_polygons = 0;
    int lighting_mode = 0;
    int dips = 0;
    int min_parent = 0;
    int max_parent = 0;
    bool intersection = false;
    bool collision = false;
    bool physics_intersection = false;
    bool lightmap = false;
    bool custom_surface_texture = false;
    bool cast_omni_proj_shadows = false;
    bool cast_world_shadows = false;
    bool cast_env_probe_shadows = false;
};

} // namespace prof
