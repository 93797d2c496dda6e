// The surface profiler benchmarks run under an application, and the engine stops before it goes.

#include "GeneratedScene.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    GeneratedScene::release();
    benchmark::Shutdown();
    return 0;
}
