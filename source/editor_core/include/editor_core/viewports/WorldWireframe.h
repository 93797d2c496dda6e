#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>

#include <optional>
#include <utility>

class QPainter;
class ViewportCamera;

// Draws the open world as a scene viewport shows it without a renderer: a ground grid in the
// X/Y plane (the world's Z axis is up) with the X axis red and the Y axis green, and one
// wireframe box per node that the editor shows (enabled, not hidden in the editor, nor under a
// node that is), placed by the node's world transform; selected nodes are highlighted.
// A mesh object's or decal's box is the box around its surfaces' geometry; other nodes get the
// unit box around their origin, which the node's scale stretches. Picking and rectangle
// selection go by the same boxes.
class WorldWireframe
{
public:
    struct Options
    {
        bool grid = true;
        // Node names beside their origins; a name that would overlap one drawn before is left out.
        bool names = true;
    };

    // Draws on a painter over a viewport of that size; returns how many node boxes showed at
    // least in part.
    static int draw(QPainter &painter, const ViewportCamera &camera, const QSizeF &viewport,
                    const QSet<int> &selected_ids, const Options &options);

    // The shown node under a point: of the nodes whose box covers it on screen, the one whose box
    // covers the least; empty when there is none.
    static Korvane::Ptr<Korvane::Node> nodeAt(const ViewportCamera &camera, const QSizeF &viewport,
                                              const QPointF &point);
    // The shown nodes whose box shows in the rectangle on screen, in world order.
    static Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodesIn(const ViewportCamera &camera, const QSizeF &viewport,
                                                                const QRectF &rect);

    // The box around a unit box at every shown node's origin; empty when the world shows none.
    // Scales stay out: a ground stretched far would leave everything else small.
    static std::optional<std::pair<Korvane::Math::dvec3, Korvane::Math::dvec3>> bounds();
};
