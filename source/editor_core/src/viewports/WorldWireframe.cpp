/*
 * Draws the loaded world as a wireframe with a QPainter and answers screen queries against the
 * same picture. Each query starts from shownNodes, which keeps only nodes whose whole parent or
 * possessor chain is enabled and shown in the editor. Each node's box becomes eight world corners,
 * and its twelve edges are projected and clipped by ViewportCamera::projectSegment. The convex
 * hull of the surviving edge ends is the node's outline on screen. draw paints grid, edges and
 * labels, nodeAt and nodesIn test outlines against a point or a rectangle, and bounds gives a
 * world box around the shown nodes' origins.
 */
#include <editor_core/viewports/WorldWireframe.h>

#include <editor_core/viewports/ViewportCamera.h>

#include <korvane/KorvaneWorld.h>

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using Korvane::Math::dvec3;
using Korvane::Node;

namespace {

// Grid lines run at each whole unit from -20 to 20 along both axes, 41 per axis.
const int gridHalfExtent = 20;
// Every fifth line, counted from the origin, is drawn brighter.
const int gridMajorStep = 5;

// Corner indices from boxCorners; the two ends of each edge differ in exactly one index bit, so
// the bottom (0 to 3) is at min z and the top (4 to 7) at max z.
const std::array<std::pair<int, int>, 12> boxEdges = {{
    {0, 1}, {1, 3}, {3, 2}, {2, 0},  // bottom
    {4, 5}, {5, 7}, {7, 6}, {6, 4},  // top
    {0, 4}, {1, 5}, {2, 6}, {3, 7},  // sides
}};

bool isHiddenInEditor(Korvane::Ptr<Node> n)
{
    // A node shows only while it and every node above it (parents, and the reference that
    // loaded it) are enabled and not hidden in the editor.
    while (n) {
        if (!n->isEnabled() || !n->isShowInEditorEnabled())
            return true;
        Korvane::Ptr<Node> parent = n->getParent();
        // The walk moves to the possessor only for a node with no parent, and ends as shown once
        // neither exists.
        n = parent ? parent : n->getPossessor();
    }
    return false;
}

Korvane::Vector<Korvane::Ptr<Node>> shownNodes()
{
    Korvane::Vector<Korvane::Ptr<Node>> nodes;
    Korvane::Vector<Korvane::Ptr<Node>> shown;
    // With no world loaded the list is empty, so draw paints only the grid, nodeAt finds nothing
    // and bounds has no value.
    if (!Korvane::World::isLoaded())
        return shown;
    Korvane::World::getNodes(nodes);
    for (const Korvane::Ptr<Node> &node : nodes) {
        if (!isHiddenInEditor(node))
            shown.append(node);
    }
    return shown;
}

// The box around the node's surfaces, or the unit box around its origin for a node without
// geometry, under its world transform.
std::array<dvec3, 8> boxCorners(const Node &node)
{
    const Korvane::Math::dmat4 transform = node.getWorldTransform();
    Korvane::Math::BoundBox box = node.getBoundBox();
    if (!box.valid)
        box = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, true};
    std::array<dvec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks min or max on one axis: bit 0 for x, bit 1 for y, bit 2 for z;
        // corner 5 (binary 101) is (max.x, min.y, max.z).
        const dvec3 local{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                          (i & 4) ? box.max.z : box.min.z};
        corners[size_t(i)] = transform * local;
    }
    return corners;
}

double turn(const QPointF &o, const QPointF &a, const QPointF &b)
{
    // Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn in x-right,
    // y-up terms, zero when collinear; o (0,0), a (1,0), b (1,1) gives 1·1 − 0·1 = 1.
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// The convex hull, counter-clockwise (Andrew's monotone chain).
QPolygonF convexHull(std::vector<QPointF> points)
{
    // Sorting by x, then by y, gives the order both hull passes walk.
    std::sort(points.begin(), points.end(),
              [](const QPointF &a, const QPointF &b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    // With fewer than three points there is nothing to wrap, so the sorted points, possibly none,
    // come back as they are.
    if (points.size() < 3)
        return QPolygonF(QVector<QPointF>(points.begin(), points.end()));
    // Room for 2n points covers both passes keeping every point.
    std::vector<QPointF> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Pops while the last two hull points and the new one fail to turn strictly left, so
        // collinear points drop out of the hull.
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0.0)
            --k;
        hull[k++] = points[i];
    }
    // The upper pass walks back from the right end; lower = k + 1 keeps it from popping into the
    // finished lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0)
            --k;
        hull[k++] = points[i - 1];
    }
    // The last point pushed is the first sorted point again, so only k − 1 are kept; the corners
    // (0,0), (0,1), (1,0), (1,1) give a four-point hull.
    return QPolygonF(QVector<QPointF>(hull.begin(), hull.begin() + long(k) - 1));
}

// Shoelace sum over each edge, closing from the last point back to the first; the absolute value
// makes winding irrelevant, and fewer than three points give 0.
double area(const QPolygonF &polygon)
{
    double twice = 0.0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF &a = polygon[i];
        const QPointF &b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2.0;
}

// The visible parts of the node's box edges on screen.
std::vector<QLineF> screenEdges(const Node &node, const ViewportCamera &camera, const QSizeF &viewport)
{
    const std::array<dvec3, 8> corners = boxCorners(node);
    std::vector<QLineF> lines;
    for (const auto &edge : boxEdges) {
        // An edge with no visible part yields an empty result and adds no line.
        const auto line = camera.projectSegment(corners[size_t(edge.first)], corners[size_t(edge.second)], viewport);
        if (line)
            lines.push_back(*line);
    }
    return lines;
}

// The outline on screen of the visible part of a box, from its edges; empty when none shows.
QPolygonF outline(const std::vector<QLineF> &edges)
{
    // Only the clipped ends of visible edges take part, so a box cut by the view's border gets an
    // outline within the view.
    std::vector<QPointF> points;
    for (const QLineF &line : edges) {
        points.push_back(line.p1());
        points.push_back(line.p2());
    }
    return convexHull(std::move(points));
}

QPolygonF screenShape(const Node &node, const ViewportCamera &camera, const QSizeF &viewport)
{
    return outline(screenEdges(node, camera, viewport));
}

// Whether the outline shows in the rectangle; a flat box (a decal, say) has an empty outline
// yet shows, so the outline is widened by a pixel.
bool meets(const QPolygonF &shape, const QRectF &rect)
{
    // The test uses the outline's bounding rectangle, not the hull itself, so a thin diagonal
    // outline can meet a rectangle that only touches that rectangle's corner.
    return !shape.isEmpty() && rect.intersects(shape.boundingRect().adjusted(-1.0, -1.0, 1.0, 1.0));
}

// Checks run in this order, so a node that is both a light and another kind is yellow; a node
// matching none is green.
QColor colorOf(const Node &node)
{
    if (node.isLight())
        return QColor(0xf0, 0xd0, 0x50);
    if (node.isPlayer())
        return QColor(0x60, 0xc8, 0xe8);
    if (node.isObject() || node.isDecal())
        return QColor(0xc8, 0xc8, 0xc8);
    return QColor(0x80, 0xd0, 0x80);
}

void drawGrid(QPainter &painter, const ViewportCamera &camera, const QSizeF &viewport)
{
    for (int i = -gridHalfExtent; i <= gridHalfExtent; ++i) {
        QColor color = i % gridMajorStep == 0 ? QColor(0x60, 0x60, 0x60) : QColor(0x44, 0x44, 0x44);
        const double e = gridHalfExtent;
        // The ground is the X/Y plane: the world's Z axis is up.
        const std::array<std::pair<dvec3, dvec3>, 2> lines = {{
            {{double(i), -e, 0.0}, {double(i), e, 0.0}},
            {{-e, double(i), 0.0}, {e, double(i), 0.0}},
        }};
        for (size_t axis = 0; axis < lines.size(); ++axis) {
            // The lines through the origin are the axes: Y green, X red.
            QColor line_color = color;
            if (i == 0)
                line_color = axis == 0 ? QColor(0x50, 0xb0, 0x50) : QColor(0xd0, 0x50, 0x50);
            if (auto line = camera.projectSegment(lines[axis].first, lines[axis].second, viewport)) {
                painter.setPen(QPen(line_color, 1.0));
                painter.drawLine(*line);
            }
        }
    }
}

// A node's name beside its origin, unless it would overlap a name drawn before: nodes at the
// same spot on screen would otherwise pile their names up into an unreadable smudge.
void drawLabel(QPainter &painter, const QPointF &at, const QString &name, std::vector<QRectF> &drawn)
{
    // fontMetrics gives a rectangle relative to the text baseline, the same point drawText takes,
    // so translating by at gives the area the text will cover.
    const QRectF box = QRectF(painter.fontMetrics().boundingRect(name)).translated(at);
    const auto overlaps = [&box](const QRectF &other) { return other.intersects(box); };
    // Earlier names win, so labels follow the order in which draw meets the nodes.
    if (std::any_of(drawn.begin(), drawn.end(), overlaps))
        return;
    painter.drawText(at, name);
    drawn.push_back(box);
}

} // namespace

// Paints the grid, then each shown node's box edges with its own pen, and returns how many nodes'
// outlines meet the viewport; edges of other nodes are still handed to the painter.
int WorldWireframe::draw(QPainter &painter, const ViewportCamera &camera, const QSizeF &viewport,
                         const QSet<int> &selected_ids, const Options &options)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (options.grid)
        drawGrid(painter, camera, viewport);

    const QRectF visible(QPointF(0.0, 0.0), viewport);
    int drawn = 0;
    std::vector<QRectF> labels;
    for (const Korvane::Ptr<Node> &node : shownNodes()) {
        const bool selected = selected_ids.contains(node->getID());
        // A selected node gets a thicker orange pen whatever its kind.
        painter.setPen(QPen(selected ? QColor(0xff, 0x90, 0x20) : colorOf(*node.get()), selected ? 2.5 : 1.2));
        const std::vector<QLineF> edges = screenEdges(*node.get(), camera, viewport);
        for (const QLineF &line : edges)
            painter.drawLine(line);
        // Only nodes whose outline meets the viewport are counted and labelled.
        if (!meets(outline(edges), visible))
            continue;
        ++drawn;
        // A node whose name is empty gets no label.
        if (options.names && node->getName()[0] != '\0') {
            // The label sits 4 pixels right of and above the projected origin; without a projected
            // point no label is drawn.
            if (auto origin = camera.project(node->getWorldPosition(), viewport))
                drawLabel(painter, *origin + QPointF(4.0, -4.0), QString::fromUtf8(node->getName()), labels);
        }
    }
    return drawn;
}

// Takes the shown node whose outline contains the point and covers the least screen area, so a
// small node inside a large one wins: with areas 400 and 90 under the point, the 90 one is
// returned; ties keep the earlier node, and null means no outline contains it.
Korvane::Ptr<Node> WorldWireframe::nodeAt(const ViewportCamera &camera, const QSizeF &viewport, const QPointF &point)
{
    Korvane::Ptr<Node> best;
    double best_area = 0.0;
    for (const Korvane::Ptr<Node> &node : shownNodes()) {
        const QPolygonF shape = screenShape(*node.get(), camera, viewport);
        const double covered = area(shape);
        if (shape.containsPoint(point, Qt::OddEvenFill) && (!best || covered < best_area)) {
            best = node;
            best_area = covered;
        }
    }
    return best;
}

// A node is taken when the widened bounding rectangle of its outline meets rect, in shownNodes
// order.
Korvane::Vector<Korvane::Ptr<Node>> WorldWireframe::nodesIn(const ViewportCamera &camera, const QSizeF &viewport,
                                                           const QRectF &rect)
{
    Korvane::Vector<Korvane::Ptr<Node>> nodes;
    for (const Korvane::Ptr<Node> &node : shownNodes()) {
        if (meets(screenShape(*node.get(), camera, viewport), rect))
            nodes.append(node);
    }
    return nodes;
}

// A box around the shown nodes' origins, each widened by half a unit per axis rather than by its
// geometry; empty when none is shown. Origins (0,0,0) and (4,2,-1) give (-0.5,-0.5,-1.5) to
// (4.5,2.5,0.5).
std::optional<std::pair<dvec3, dvec3>> WorldWireframe::bounds()
{
    std::optional<std::pair<dvec3, dvec3>> result;
    for (const Korvane::Ptr<Node> &node : shownNodes()) {
        const dvec3 p = node->getWorldPosition();
        const dvec3 low = p - dvec3{0.5, 0.5, 0.5};
        const dvec3 high = p + dvec3{0.5, 0.5, 0.5};
        // The first node seeds the box; later ones only widen it.
        if (!result) {
            result.emplace(low, high);
            continue;
        }
        result->first = {std::min(result->first.x, low.x), std::min(result->first.y, low.y),
                         std::min(result->first.z, low.z)};
        result->second = {std::max(result->second.x, high.x), std::max(result->second.y, high.y),
                          std::max(result->second.z, high.z)};
    }
    return result;
}
