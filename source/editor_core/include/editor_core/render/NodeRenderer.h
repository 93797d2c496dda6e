#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneViewport.h>

#include <vector>

// Renders a few nodes, apart from the world, into a texture: a preview of a mesh or material
// seen from a fixed camera in front of them (on their -Y side, looking along +Y at the middle of
// their bound box, upright with the world's Z axis up), lit by a white light from the camera so
// the front faces show their albedo as it is. The nodes need not be in the world and may be
// disabled: they are switched on for the render and back afterwards. GUI thread.
class NodeRenderer
{
public:
    NodeRenderer();
    ~NodeRenderer();
    NodeRenderer(const NodeRenderer &) = delete;
    NodeRenderer &operator=(const NodeRenderer &) = delete;

    // A square RGBA8 render target of `size` pixels with the texture flags; empty for a
    // refused size.
    static Korvane::Ptr<Korvane::Texture> createTexture2D(int size, int flags);

    // How much larger than the picture the front of the nodes' bound box is drawn: 1 fits its
    // larger side exactly, more crops to its middle so that only the surfaces show, less
    // leaves a margin.
    double zoom = 1.0;

    // Starts a new set of nodes to render, remembering how each added node was switched.
    void saveNodes();
    void addNode(const Korvane::Ptr<Korvane::Node> &node);
    // Draws the added nodes into the texture at its size; false without nodes or texture.
    bool renderTexture(const Korvane::Ptr<Korvane::Texture> &texture);
    // Puts back the switches of the added nodes and forgets them.
    void restoreNodes();

private:
    struct Saved
    {
        Korvane::Ptr<Korvane::Node> node;
        bool enabled;
    };

    Korvane::Ptr<Korvane::Viewport> viewport_;
    Korvane::Ptr<Korvane::Node> light_;
    std::vector<Saved> saved_;
};
