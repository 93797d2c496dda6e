// What reading a large world costs: a generated world of mesh nodes like the sample's (a
// transform and two surfaces each, about 360 bytes a node) of 16 MiB and of just under the
// documents' bound, read as a document (Korvane::Xml::load) and loaded as the world
// (Korvane::World::loadWorld). Counters: the file's size, the most heap held while it is read
// and the heap still held afterwards, each also as a multiple of the file.

#include <support/HeapCounter.h>

#include <korvane/KorvaneWholeFile.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/KorvaneXml.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

// A world of mesh nodes up to `size` bytes; the path of its file, written once.
std::string world(qint64 size)
{
    const QString path = folder().filePath(QStringLiteral("%1.world").arg(size));
    if (QFile::exists(path))
        return path.toStdString();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const QByteArray head = "<world version=\"2.19.0.3\">\n";
    const QByteArray tail = "</world>\n";
    file.write(head);
    qint64 written = head.size() + tail.size();
    QByteArray node;
    for (int id = 1;; ++id) {
        node = "\t<node type=\"36\" id=\"" + QByteArray::number(id) + "\" name=\"crate_" + QByteArray::number(id)
               + "\" mesh=\"guid://5c0000000000000000000000000000000000b031\">\n"
                 "\t\t<transform>1 0 0 0 0 1 0 0 0 0 1 0 "
               + QByteArray::number(id % 1000) + ".25 -" + QByteArray::number(id % 777)
               + ".5 0 1</transform>\n"
                 "\t\t<surface index=\"0\" material=\"guid://5c0000000000000000000000000000000000b021\"/>\n"
                 "\t\t<surface index=\"1\" material=\"guid://5c0000000000000000000000000000000000b022\" "
                 "cast_shadow=\"0\"/>\n"
                 "\t</node>\n";
        if (written + node.size() > size)
            break;
        file.write(node);
        written += node.size();
    }
    file.write(tail);
    return path.toStdString();
}

void report(benchmark::State &state, double file, double peak, double held)
{
    state.counters["file_MiB"] = file / (1 << 20);
    state.counters["peak_MiB"] = peak / (1 << 20);
    state.counters["peak_x"] = peak / file;
    state.counters["held_x"] = held / file;
}

// The document alone: its tree is what stays held.
void BM_ReadDocument(benchmark::State &state)
{
    const std::string path = world(qint64(state.range(0)) << 20);
    double peak = 0;
    double held = 0;
    for (auto _ : state) {
        const int64_t base = bench::resetHeapPeak();
        const Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create();
        if (!xml->load(path.c_str()))
            state.SkipWithError("the document did not load");
        peak = double(bench::heapPeakSince(base));
        held = double(bench::heapInUse() - base);
    }
    report(state, double(QFile(QString::fromStdString(path)).size()), peak, held);
}

// The world made of it: its nodes are what stays held.
void BM_LoadWorld(benchmark::State &state)
{
    const std::string path = world(qint64(state.range(0)) << 20);
    double peak = 0;
    double held = 0;
    for (auto _ : state) {
        const int64_t base = bench::resetHeapPeak();
        if (!Korvane::World::loadWorld(path.c_str()))
            state.SkipWithError("the world did not load");
        peak = double(bench::heapPeakSince(base));
        held = double(bench::heapInUse() - base);
        state.PauseTiming();
        Korvane::World::closeWorld();
        state.ResumeTiming();
    }
    report(state, double(QFile(QString::fromStdString(path)).size()), peak, held);
}

} // namespace

BENCHMARK(BM_ReadDocument)
    ->ArgName("MiB")
    ->Arg(16)
    ->Arg(int(Korvane::MaxDocumentFileSize >> 20))
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_LoadWorld)
    ->ArgName("MiB")
    ->Arg(16)
    ->Arg(int(Korvane::MaxDocumentFileSize >> 20))
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
