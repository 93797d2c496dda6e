#pragma once

#include "EngineAllocator.h"

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneNode.h>

#include <cstdint>
#include <limits>
#include <vector>

// The CPU renderer behind every viewport: an edge-function rasteriser with a depth buffer that
// fills a G-buffer (coverage, albedo, view-space normal, linear depth); the lit colour is
// derived from it and the lights in use, as a deferred composite would.

namespace Korvane::detail {

struct GBuffer
{
    // A light in view space: the unit direction towards it and its colour times intensity.
    struct Light
    {
        float direction[3];
        float color[3];
    };

    // The size of a render is the user's choice: its buffers come from the engine allocator.
    template <typename T>
    using Buffer = std::vector<T, EngineAllocator<T>>;

    int width = 0;
    int height = 0;
    // Row 0 is the bottom row. Linear depth along the view; infinity where nothing was drawn.
    Buffer<float> depth;
    // RGBA8 (red in the low byte); alpha is the coverage.
    Buffer<uint32_t> albedo;
    // The view-space normal, 8 bits per axis as n * 0.5 + 0.5; only meaningful where covered.
    Buffer<uint32_t> normal;
    std::vector<Light> lights;

    // Sized and cleared for a render; memory is kept while the size stays. Throws
    // std::bad_alloc when memory has no room for the size, and is then left empty.
    void reset(int width, int height);
    int size() const { return width * height; }

    bool covered(int i) const { return (albedo[size_t(i)] >> 24) != 0; }
    void readAlbedo(int i, float rgba[4]) const;
    void readNormal(int i, float n[3]) const;
    // 0 where nothing was drawn.
    float linearDepth(int i) const;
    // albedo * (0.2 + the Lambert term of every light).
    void readLit(int i, float rgb[3]) const;
    // The same as RGBA8 (red in the low byte), opaque.
    uint32_t readLitRgba8(int i) const;
    // The pixel of this G-buffer under pixel (x, y) of a picture of another size.
    int sampleIndex(int x, int y, int picture_width, int picture_height) const;
};

// What a render draws: the enabled mesh objects of each hierarchy whose surfaces are enabled
// and share a viewport mask bit with the camera. `white_albedo` draws every surface white.
struct SceneDraw
{
    std::vector<Ptr<Node>> roots;
    bool white_albedo = false;
};

void rasterize(const Camera &camera, const SceneDraw &scene, GBuffer &gbuffer);

// The enabled world lights among the hierarchies, turned into the camera's view space.
void collectLights(const Camera &camera, const std::vector<Ptr<Node>> &roots, std::vector<GBuffer::Light> &lights);

} // namespace Korvane::detail
