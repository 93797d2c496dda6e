// 1280 x 720 renders of the sample city and of generated meshes of 10,000 and 100,000
// triangles, each beside QPainter filling the same front-facing projected triangles (no
// antialiasing) into a QImage of that size. The renderer also writes depth, albedo, normal and
// the lit colour, so the goal is at most 3x the QPainter fill, growing linearly with the
// triangles.

#include "MeshFile.h"

#include <support/ProjectFiles.h>

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneViewport.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/EngineScope.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using Korvane::Ptr;
namespace Math = Korvane::Math;

// Shared by the camera aspect, both renders, the QPainter image and the pixel mapping of
// projectTriangles.
constexpr int Width = 1280;
constexpr int Height = 720;

// A bumpy square grid of about `triangles` triangles, 20 units wide on the ground (X and Y, the
// world's Z axis up), in the mesh file format.
QByteArray gridMesh(int triangles)
{
    // Two triangles per cell in an n by n grid. For example, 10,000 gives n = 70 and 9,800
    // triangles; 100,000 gives n = 223 and 99,458 triangles.
    const int n = int(std::sqrt(triangles / 2.0));
    QByteArray vertices, indices;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            // Vertex (i, j) lies on a regular grid from -10 to 10 on both axes; its height, sin(x)
            // cos(y), stays within [-1, 1].
            const double x = -10.0 + 20.0 * i / n, y = -10.0 + 20.0 * j / n;
            vertices += QByteArray::number(x) + ' ' + QByteArray::number(y) + ' ' +
                        QByteArray::number(std::sin(x) * std::cos(y)) + ' ';
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // For cell (i, j), a is its corner, b is the next vertex along the row, c is the one
            // in the next row, and d is diagonal to a.
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            // Counter-clockwise seen from above (+Z).
            for (int v : {a, b, c, b, d, c})
                indices += QByteArray::number(v) + ' ';
        }
    }
    return "<mesh version=\"2.19.0.3\"><surface name=\"grid\" color=\"0.4 0.6 0.3 1\"><vertices>" + vertices +
           "</vertices><indices>" + indices + "</indices></surface></mesh>";
}

// An upright perspective camera at `eye` looking at `target`.
Ptr<Korvane::Camera> lookAt(const Math::dvec3 &eye, const Math::dvec3 &target)
{
    Ptr<Korvane::Camera> camera = Korvane::Camera::create();
    camera->setModelview(Math::lookAt(eye, target));
    // The aspect matches the 1280 x 720 target.
    camera->setPerspective(60.0f, float(Width) / Height, 0.1f, 500.0f);
    return camera;
}

// The front-facing triangles of the nodes' meshes in front of the camera, in pixels.
std::vector<QPolygonF> projectTriangles(const Korvane::Camera &camera, const std::vector<Ptr<Korvane::Node>> &nodes)
{
    std::vector<QPolygonF> result;
    // Only four entries of p are read below; w is taken as -z, so this follows a symmetric
    // perspective matrix.
    const Math::mat4 p = camera.getProjection();
    for (const Ptr<Korvane::Node> &node : nodes) {
        const Ptr<Korvane::ObjectMesh> object(node);
        // Skips nodes that give no mesh object and disabled nodes; meshes that fail to load are
        // skipped just after.
        if (!object || !node->isEnabled())
            continue;
        const Ptr<Korvane::Mesh> mesh = Korvane::detail::MeshFile::load(object->getMeshPath());
        if (!mesh)
            continue;
        const Math::dmat4 mv = camera.getModelview() * node->getWorldTransform();
        // A negative determinant means the transform mirrors the mesh, which flips the winding
        // that the test below expects.
        const bool mirrored = Math::determinant(mv) < 0.0;
        for (const Korvane::detail::MeshSurface &surface : Korvane::detail::MeshFile::surfaces(*mesh.get())) {
            std::vector<QPointF> screen(size_t(surface.getNumVertices()));
            std::vector<bool> front(screen.size());
            for (size_t v = 0; v < screen.size(); ++v) {
                const Math::dvec3 view = mv * Math::dvec3{surface.positions[v * 3], surface.positions[v * 3 + 1],
                                                         surface.positions[v * 3 + 2]};
                const double x = p.get(0, 0) * view.x + p.get(0, 2) * view.z;
                const double y = p.get(1, 1) * view.y + p.get(1, 2) * view.z;
                const double w = -view.z;
                // Requires a vertex to be more than 0.1 in front of the eye, the same value as the
                // near plane given in lookAt. A triangle with any vertex failing this is dropped
                // whole, not clipped.
                front[v] = w > 0.1;
                if (front[v])
                    screen[v] = QPointF((x / w + 1.0) * 0.5 * Width, (1.0 - y / w) * 0.5 * Height);
            }
            // i + 2 < size skips a trailing partial triangle.
            for (size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
                const uint32_t a = surface.indices[i], b = surface.indices[i + 1], c = surface.indices[i + 2];
                if (!front[a] || !front[b] || !front[c])
                    continue;
                const QPointF &pa = screen[a], &pb = screen[b], &pc = screen[c];
                // Screen y grows downwards, so the front (counter-clockwise) has a negative area.
                const double area = (pb.x() - pa.x()) * (pc.y() - pa.y()) - (pb.y() - pa.y()) * (pc.x() - pa.x());
                // Unmirrored, a negative area is kept; mirrored, a positive one is kept.
                if ((area < 0.0) != mirrored)
                    result.push_back(QPolygonF({pa, pb, pc}));
            }
        }
    }
    return result;
}

class Scene
{
public:
    // Made by the first benchmark that runs; main() lets it go while Qt still runs.
    static Scene &get()
    {
        // Built with new because the constructor is private, which std::make_unique cannot reach.
        if (!instance)
            instance.reset(new Scene);
        return *instance;
    }
    static std::unique_ptr<Scene> instance;

    Ptr<Korvane::Camera> city_camera = lookAt({18.0, -24.0, 14.0}, {0.0, 0.0, 0.0});
    Ptr<Korvane::Camera> grid_camera = lookAt({0.0, -16.0, 12.0}, {0.0, 0.0, 0.0});
    std::vector<Ptr<Korvane::Node>> city;
    std::map<int, Ptr<Korvane::Node>> grids;

private:
    Scene()
    {
        const QString project = folder_.path() + QStringLiteral("/Showcase");
        // Copies the sample project into the temporary folder, so the grid meshes written next
        // land in the copy.
        bench::copyFolder(QStringLiteral(KORVANE_SOURCE_DIR "/examples/Showcase"), project);
        for (int triangles : {10000, 100000}) {
            QFile file(project + QStringLiteral("/data/meshes/grid_%1.mesh").arg(triangles));
            file.open(QIODevice::WriteOnly);
            file.write(gridMesh(triangles));
        }
        // Started only after the grid mesh files exist in the copied data.
        engine_ = std::make_unique<Korvane::testing::EngineScope>(
            project, QStringList{QStringLiteral("-video_app"), QStringLiteral("software")});
        Korvane::World::loadWorld("levels/city.world");
        Korvane::Vector<Ptr<Korvane::Node>> nodes;
        // The city list is taken before the grids are made, so it never includes them.
        Korvane::World::getNodes(nodes);
        for (const Ptr<Korvane::Node> &node : nodes)
            city.push_back(node);
        for (int triangles : {10000, 100000}) {
            const Ptr<Korvane::ObjectMeshStatic> grid = Korvane::ObjectMeshStatic::create(
                QStringLiteral("meshes/grid_%1.mesh").arg(triangles).toUtf8().constData());
            // The grids are taken out of the world at once; grids keeps the references the grid
            // benchmarks render.
            Korvane::World::removeNode(grid);
            grids[triangles] = grid;
        }
    }

    // Declared before engine_, so engine_ is destroyed first and the folder is deleted only after
    // the engine scope ends.
    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
};

std::unique_ptr<Scene> Scene::instance;

void BM_RenderCity(benchmark::State &state)
{
    Scene &scene = Scene::get();
    const Ptr<Korvane::Viewport> viewport = Korvane::Viewport::create();
    const Ptr<Korvane::Texture> texture = Korvane::Texture::create();
    for (auto _ : state)
        viewport->renderTexture2D(scene.city_camera, texture, Width, Height, 0);
    // Counted after the loop, so the projection is not timed.
    state.counters["triangles"] = double(projectTriangles(*scene.city_camera.get(), scene.city).size());
}
BENCHMARK(BM_RenderCity)->Unit(benchmark::kMillisecond);

void fillTriangles(benchmark::State &state, const std::vector<QPolygonF> &triangles)
{
    // The image is allocated once; each iteration's painter ends with its loop body, and the fill
    // overwrites what the last one drew.
    QImage image(Width, Height, QImage::Format_RGBA8888);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        // Close to the grid surface's colour: 100/255, 150/255 and 80/255 are about 0.39, 0.59 and
        // 0.31.
        painter.setBrush(QColor(100, 150, 80));
        for (const QPolygonF &triangle : triangles)
            painter.drawPolygon(triangle);
    }
    state.counters["triangles"] = double(triangles.size());
}

void BM_QPainterCity(benchmark::State &state)
{
    Scene &scene = Scene::get();
    fillTriangles(state, projectTriangles(*scene.city_camera.get(), scene.city));
}
BENCHMARK(BM_QPainterCity)->Unit(benchmark::kMillisecond);

void BM_RenderGrid(benchmark::State &state)
{
    Scene &scene = Scene::get();
    const Ptr<Korvane::Viewport> viewport = Korvane::Viewport::create();
    const Ptr<Korvane::Texture> texture = Korvane::Texture::create();
    texture->create2D(Width, Height, 3);
    // Only the 10000 and 100000 keys exist, matching the Args registered below.
    const Ptr<Korvane::Node> grid = scene.grids[int(state.range(0))];
    for (auto _ : state)
        viewport->renderNodeTexture2D(scene.grid_camera, grid, texture);
    state.counters["triangles"] = double(projectTriangles(*scene.grid_camera.get(), {grid}).size());
}
BENCHMARK(BM_RenderGrid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_QPainterGrid(benchmark::State &state)
{
    Scene &scene = Scene::get();
    // Uses the same camera and node as BM_RenderGrid, so both draw the same triangles.
    fillTriangles(state, projectTriangles(*scene.grid_camera.get(), {scene.grids[int(state.range(0))]}));
}
BENCHMARK(BM_QPainterGrid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object exists, so Qt needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Scene::instance.reset();
    return 0;
}
