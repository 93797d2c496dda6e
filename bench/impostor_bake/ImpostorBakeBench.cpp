// An impostor bake of a generated asymmetric mesh of 500 triangles: resolution 2048, 8 x 4
// views, aspect 1, supersampling 2, padding 8, the creator window's default maps (albedo,
// vegetation normal, shading and vegetation translucence as .tiff, depth and opacity as
// .texture) into a temporary project. Side by side:
//  (a) BM_WholeBake: fit, grabs, saves and imports, as the master runs them;
//  (b) BM_RendersOnly/8: the fit and the same grabs into the same atlases, no files (/0: the
//      same without dilation);
//  (s) BM_EngineSaves: the engine writing those atlases in the master's formats;
//  (c) BM_QImageBmp: QImage writing the same atlases as BMP (uncompressed).

#include <support/GeneratedProject.h>

#include <tools/impostor_grabber/GrabThreadTemplate.h>
#include <tools/impostor_grabber/ImpostorGrabberCameraSetup.h>
#include <tools/impostor_grabber/ImpostorHelpers.h>
#include <tools/impostor_grabber/MasterThread.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/globals/EditorGlobals.h>

#include <korvane/KorvaneObject.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Resolution = 2048;
constexpr int NumPhi = 8;
constexpr int NumTheta = 4;
// Types and files of the window's default maps.
const std::vector<std::pair<int, const char *>> Maps = {
    {3, "bake_alb.tiff"}, {5, "bake_n.tiff"},         {7, "bake_sh.tiff"},
    {11, "bake_t.tiff"},  {12, "bake_depth.texture"}, {13, "bake_opacity.texture"},
};

// A bent tube of 25 segments by 10 rings (500 triangles), wider on one side towards its top.
bool writeMesh(const QByteArray &data, int)
{
    constexpr int Segments = 25, Rings = 10;
    QByteArray vertices, indices;
    for (int r = 0; r <= Rings; ++r) {
        const double z = 0.5 * r;
        for (int s = 0; s < Segments; ++s) {
            const double a = 2.0 * M_PI * s / Segments;
            const double radius = 1.0 + 0.6 * std::max(0.0, std::cos(a)) * r / Rings;
            vertices += QByteArray::number(radius * std::cos(a) + 0.05 * r * r, 'f', 4) + ' ' +
                        QByteArray::number(radius * std::sin(a), 'f', 4) + ' ' + QByteArray::number(z, 'f', 4) + ' ';
        }
    }
    for (int r = 0; r < Rings; ++r) {
        for (int s = 0; s < Segments; ++s) {
            const int a = r * Segments + s, b = r * Segments + (s + 1) % Segments;
            const int c = a + Segments, d = b + Segments;
            for (int i : {a, b, d, a, d, c})
                indices += QByteArray::number(i) + ' ';
        }
    }
    if (!QDir().mkpath(QString::fromUtf8(data + "meshes")))
        return false;
    QFile file(QString::fromUtf8(data + "meshes/bake.mesh"));
    return file.open(QIODevice::WriteOnly) &&
           file.write("<mesh version=\"2.19.0.3\">\n\t<surface name=\"tube\" color=\"0.4 0.6 0.3 1\"><vertices>" +
                      vertices.trimmed() + "</vertices><indices>" + indices.trimmed() +
                      "</indices></surface>\n</mesh>\n") > 0;
}

struct Bake
{
    std::unique_ptr<bench::GeneratedProject> project;
    Korvane::Ptr<Korvane::ObjectMeshStatic> node;
    Impostors::GrabParams params;
    std::vector<Korvane::Ptr<Korvane::Image>> atlases;
};

// Lives as a child of the application, so the engine goes before Qt does.
class BakeHolder : public QObject
{
public:
    BakeHolder()
        : QObject(QCoreApplication::instance())
    {
        bake.project = std::make_unique<bench::GeneratedProject>(
            0, writeMesh, QStringList{QStringLiteral("-video_app"), QStringLiteral("software")});
        depr::g.asset_manager = &bake.project->assetManager();
        bake.node = Korvane::ObjectMeshStatic::create("meshes/bake.mesh");
    }
    ~BakeHolder() override { depr::g.asset_manager = nullptr; }

    Bake bake;
};

Bake &bake()
{
    static BakeHolder *holder = new BakeHolder;
    return holder->bake;
}

// The camera fit and the grab record it gives.
Impostors::GrabParams fit(const Korvane::Ptr<Korvane::Node> &node, int padding = 8)
{
    Impostors::ImpostorGrabberCameraSetup setup;
    setup.node = node;
    setup.numPhi = NumPhi;
    setup.numTheta = NumTheta;
    setup.aspect = 1.0f;
    Impostors::GrabParams params;
    if (!setup.init())
        return params;
    while (setup.state != Impostors::ImpostorGrabberCameraSetup::STATE_DONE)
        setup.update();
    int width = 0, height = 0;
    Impostors::fitAtlasSize(Resolution, float(NumTheta) / float(NumPhi), &width, &height);
    params.node = node;
    params.distance = setup.distance;
    params.projection = setup.projection;
    params.modelviews = setup.modelviews;
    params.cellWidth = width / NumPhi;
    params.cellHeight = height / NumTheta;
    params.supersampling = 2;
    params.numPhi = NumPhi;
    params.numTheta = NumTheta;
    params.padding = padding;
    return params;
}

// Awaits a grab's running atlas copy.
void waitForCopies(Impostors::GrabThreadBase *grab)
{
    if (auto *views = dynamic_cast<Impostors::GrabThreadTemplate *>(grab))
        views->copyJob().waitForFinished();
}

// Awaits the master's running save and its grab's copy.
void waitForCopies(Impostors::MasterThread &master)
{
    master.saver().waitForFinished();
    waitForCopies(master.grabThread());
}

void BM_WholeBake(benchmark::State &state)
{
    Bake &b = bake();
    if (!b.project->isValid()) {
        state.SkipWithError("no project");
        return;
    }
    const QString folder = b.project->projectPath() + QStringLiteral("data/impostors/");
    QDir().mkpath(folder);
    for (auto _ : state) {
        Impostors::MasterThread master(fit(b.node), nullptr);
        for (const auto &[type, name] : Maps)
            master.addTask(type, folder + QLatin1String(name));
        while (master.step() != Impostors::MasterThread::STEP_DONE) {
            waitForCopies(master);
            master.update();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!master.failedPaths().isEmpty())
            state.SkipWithError("a save failed");
    }
}

void BM_RendersOnly(benchmark::State &state)
{
    Bake &b = bake();
    for (auto _ : state) {
        b.atlases.clear();
        const Impostors::GrabParams params = fit(b.node, int(state.range(0)));
        for (const auto &map : Maps) {
            std::unique_ptr<Impostors::GrabThreadBase> grab(Impostors::MasterThread::createGrabThread(map.first, params));
            bool done = false;
            QObject::connect(grab.get(), &FrameThread::finished, [&done] { done = true; });
            while (!done) {
                waitForCopies(grab.get());
                grab->update();
            }
            b.atlases.push_back(grab->takeImage());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_EngineSaves(benchmark::State &state)
{
    Bake &b = bake();
    const QString folder = b.project->projectPath() + QStringLiteral("saves/");
    QDir().mkpath(folder);
    for (auto _ : state) {
        for (size_t i = 0; i < Maps.size() && i < b.atlases.size(); ++i) {
            state.PauseTiming();
            const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create(b.atlases[i]);
            state.ResumeTiming();
            const QString path = folder + QLatin1String(Maps[i].second);
            const int format = Impostors::MasterThread::imageFormatForTask(Maps[i].first, path);
            if (image->getFormat() != format)
                image->convertToFormat(format);
            if (!image->save(path.toUtf8().constData()))
                state.SkipWithError("save failed");
        }
    }
}

void BM_QImageBmp(benchmark::State &state)
{
    Bake &b = bake();
    const QString folder = b.project->projectPath() + QStringLiteral("bmp/");
    QDir().mkpath(folder);
    std::vector<QImage> images;
    for (const Korvane::Ptr<Korvane::Image> &atlas : b.atlases) {
        const Korvane::Ptr<Korvane::Image> rgba = Korvane::Image::create(atlas);
        rgba->convertToFormat(Korvane::Image::FORMAT_RGBA8);
        images.push_back(QImage(rgba->getPixels(), rgba->getWidth(), rgba->getHeight(), rgba->getWidth() * 4,
                                QImage::Format_RGBA8888)
                             .copy());
    }
    for (auto _ : state) {
        for (size_t i = 0; i < images.size(); ++i) {
            if (!images[i].save(folder + QStringLiteral("atlas_%1.bmp").arg(i), "BMP"))
                state.SkipWithError("save failed");
        }
    }
}

// The renders run first: the saves write what they made.
// Padding 8, then 0: what the dilation passes cost.
BENCHMARK(BM_RendersOnly)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WholeBake)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EngineSaves)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QImageBmp)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
