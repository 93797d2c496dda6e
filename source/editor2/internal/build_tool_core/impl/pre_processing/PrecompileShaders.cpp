#include "PrecompileShaders.h"

#include <editor_core/jobs/MainThreadRunner.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneThread.h>
#include <korvane/KorvaneTime.h>

#include <cstdint>

namespace build {

namespace {

// How long one GUI-thread visit may work, in milliseconds; the material being handled when it
// runs out is finished first.
constexpr double kSliceMs = 10.0;
constexpr int kRunnerPollMs = 100;

bool sliceSpent(uint64_t start)
{
    return double(Korvane::Time::get() - start) * 1000.0 * 1e-6 > kSliceMs;
}

// Whether a GUI-thread visit that began at `start` ends after the material just handled.
using VisitEnds = bool (*)(uint64_t start);
using MaterialStep = void (*)(Korvane::Material &material);

// One GUI-thread visit: handles materials from `index` on until the list ends or the visit
// ends after a material. Leaves `index` at the last material handled, so the worker's next
// pass moves past it.
void visitMaterials(int &index, core::ProgressListener *listener, MaterialStep handle, VisitEnds ends)
{
    const uint64_t start = Korvane::Time::get();
    while (index < Korvane::Materials::getNumMaterials()) {
        const Korvane::Ptr<Korvane::Material> material = Korvane::Materials::getMaterial(index);
        KORVANE_ASSERT(!material.isNull());
        handle(*material.get());
        if (ends(start) || listener->isInterrupted())
            return;
        ++index;
    }
}

// Runs one visit on the GUI thread and waits for it.
void visitOnGuiThread(int &index, core::ProgressListener *listener, MaterialStep handle, VisitEnds ends)
{
    core::MainThreadRunner::runWait(
        [&index, listener, handle, ends] {
            visitMaterials(index, listener, handle, ends);
            return 0;
        },
        kRunnerPollMs);
}

} // namespace

int PrecompileShaders::priority() const
{
    return -1;
}

bool PrecompileShaders::execute(core::ProgressListener *listener, PostOperationQueue &)
{
    // The material count is asked again on every pass: materials may come while this runs.
    int count = 0;
    for (int i = 0; i < (count = Korvane::Materials::getNumMaterials()); ++i) {
        const int value = (i * 100 / count) / 10;
        listener->setDescription(tr("Create Materials - %1%.").arg(value));
        if (!listener->setValue(100, value))
            return false;
        visitOnGuiThread(
            i, listener, [](Korvane::Material &material) { material.createRenderMaterials(); }, sliceSpent);
    }

    for (int i = 0; i < (count = Korvane::Materials::getNumMaterials()); ++i) {
        const int value = i * 90 / count + 10;
        listener->setDescription(tr("Shaders compilation - %1%.").arg(value));
        if (!listener->setValue(100, value))
            return false;
        visitOnGuiThread(
            i, listener, [](Korvane::Material &material) { material.createShaderCache(false); },
            [](uint64_t start) { return Korvane::Materials::isShadersCompiling() || sliceSpent(start); });
        // Polled without sleeping, so the end of the compilation or a cancel is seen at once.
        while (Korvane::Materials::isShadersCompiling() && !listener->isInterrupted())
            Korvane::Thread::sleep(0);
    }

    Korvane::Materials::flushShadersCompiling();
    return listener->setValue(100, 100);
}

} // namespace build
