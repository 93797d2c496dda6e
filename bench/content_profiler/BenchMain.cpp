// The surface profiler benchmarks run under an application, and the engine stops before it goes.

#include "GeneratedScene.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    // The treemap's graphics scene needs a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    GeneratedScene::release();
    benchmark::Shutdown();
    return 0;
}
