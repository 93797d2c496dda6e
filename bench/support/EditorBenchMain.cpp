// The main of benchmark programs that run editor code: an offscreen Qt application, the editor's
// meta types, and the shared job queue shut down at the end as the editor does.

#include <editor_core/jobs/Queue.h>

#include <korvane/KorvaneMetaTypes.h>

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Korvane::registerQtMetaTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tbb::Queue::instance()->shutdown();
    return 0;
}
