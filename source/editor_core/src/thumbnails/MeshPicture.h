#pragma once

#include <korvane/KorvaneGUID.h>

#include <QImage>

class NodeRenderer;

// Draws the mesh file of `file_guid` with the node renderer, framed as the renderer frames its
// previews, into a square picture of `size` pixels, top row first. Null when the file holds no
// mesh that can be drawn, or when the picture shows nothing but the background. GUI thread:
// the renderer draws there.
QImage drawMeshPicture(NodeRenderer &renderer, const Korvane::KGUID &file_guid, int size);
