// What reading a large document costs: a generated world of mesh nodes like the sample's (a
// transform and two surfaces each, about 360 bytes a node) of 16 MiB and of just under the
// documents' bound, and one of light nodes (an element of three attributes, about 50 bytes) of
// just under the bound, read as a document (Korvane::Xml::load) and loaded as the world
// (Korvane::World::loadWorld); and documents of dense shapes, the most values or elements a
// byte can hold, read by Korvane::Json::load or Korvane::Xml::load. Counters: the file's size,
// the most heap held while it is read and the heap still held afterwards, each also as a
// multiple of the file.

#include <support/HeapCounter.h>

#include <korvane/KorvaneJson.h>
#include <korvane/KorvaneWholeFile.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/KorvaneXml.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

// The file `name` of up to `size` bytes: `head`, as many pieces as fit (the n-th from
// `piece(n)`, with `separator` between them) and `tail`; written once.
std::string document(const QString &name, qint64 size, const QByteArray &head,
                     const std::function<QByteArray(int)> &piece, const QByteArray &separator,
                     const QByteArray &tail)
{
    const QString path = folder().filePath(name);
    if (QFile::exists(path))
        return path.toStdString();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(head);
    qint64 written = head.size() + tail.size();
    QByteArray buffer;
    for (int n = 0;; ++n) {
        const QByteArray next = (n ? separator : QByteArray()) + piece(n);
        if (written + next.size() > size)
            break;
        buffer += next;
        written += next.size();
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
    file.write(tail);
    return path.toStdString();
}

// A world of up to `size` bytes of mesh nodes like the sample's, or of light nodes, each an
// element of a few attributes (`lights`).
std::string world(qint64 size, bool lights)
{
    const auto mesh_node = [](int n) {
        const QByteArray id = QByteArray::number(n + 1);
        return "\t<node type=\"36\" id=\"" + id + "\" name=\"crate_" + id
               + "\" mesh=\"guid://5c0000000000000000000000000000000000b031\">\n"
                 "\t\t<transform>1 0 0 0 0 1 0 0 0 0 1 0 "
               + QByteArray::number((n + 1) % 1000) + ".25 -" + QByteArray::number((n + 1) % 777)
               + ".5 0 1</transform>\n"
                 "\t\t<surface index=\"0\" material=\"guid://5c0000000000000000000000000000000000b021\"/>\n"
                 "\t\t<surface index=\"1\" material=\"guid://5c0000000000000000000000000000000000b022\" "
                 "cast_shadow=\"0\"/>\n"
                 "\t</node>\n";
    };
    const auto light_node = [](int n) {
        const QByteArray id = QByteArray::number(n + 1);
        return "\t<node type=\"11\" id=\"" + id + "\" name=\"lamp_" + id + "\"/>\n";
    };
    return document(QStringLiteral("%1_%2.world").arg(size).arg(lights ? "lights" : "meshes"), size,
                    "<world version=\"2.19.0.3\">\n", lights ? std::function<QByteArray(int)>(light_node) : mesh_node,
                    "", "</world>\n");
}

// The same piece again and again.
std::function<QByteArray(int)> repeated(const QByteArray &piece)
{
    return [piece](int) { return piece; };
}

// Dense shapes: the most values or elements their bytes can hold.
struct Shape
{
    const char *name;
    bool json;
    QByteArray head;
    std::function<QByteArray(int)> piece;
    QByteArray separator;
    QByteArray tail;
};

// Elements a thousand deep, again and again.
QByteArray deepElements()
{
    return QByteArray("<a>").repeated(1000) + QByteArray("</a>").repeated(1000);
}

// An element with 250 attributes of one-letter values.
QByteArray manyAttributes()
{
    QByteArray element = "<a";
    for (int i = 0; i < 250; ++i)
        element += " a" + QByteArray::number(i) + "=\"0\"";
    return element + "/>";
}

const Shape shapes[] = {
    {"json: array of zeros", true, "[", repeated("0"), ",", "]"},
    {"json: empty arrays", true, "[", repeated("[]"), ",", "]"},
    {"json: empty objects", true, "[", repeated("{}"), ",", "]"},
    {"json: small objects", true, "[", repeated("{\"a\":0}"), ",", "]"},
    {"json: empty strings", true, "[", repeated("\"\""), ",", "]"},
    {"json: long keys", true, "{",
     [](int n) { return "\"" + QByteArray(56, 'k') + QByteArray::number(n).rightJustified(8, '0') + "\":0"; }, ",",
     "}"},
    {"json: nested arrays", true, "[", repeated(QByteArray("[").repeated(1000) + QByteArray("]").repeated(1000)), ",",
     "]"},
    {"xml: empty elements", false, "<w>", repeated("<a/>"), "", "</w>"},
    {"xml: many attributes", false, "<w>", repeated(manyAttributes()), "", "</w>"},
    {"xml: deep nesting", false, "<w>", repeated(deepElements()), "", "</w>"},
    {"xml: texts", false, "<w>", repeated("<a>x</a>"), "", "</w>"},
    {"xml: mixed text", false, "<w><a>", repeated("x<b/>"), "", "</a></w>"},
};

void report(benchmark::State &state, double file, double peak, double held)
{
    state.counters["file_MiB"] = file / (1 << 20);
    state.counters["peak_MiB"] = peak / (1 << 20);
    state.counters["peak_x"] = peak / file;
    state.counters["held_x"] = held / file;
}

// Runs `read` once per iteration and reports its peak and what it still holds afterwards;
// `release` runs untimed after each measurement.
void measure(benchmark::State &state, const std::string &path, const std::function<bool()> &read,
             const std::function<void()> &release)
{
    double peak = 0;
    double held = 0;
    for (auto _ : state) {
        const int64_t base = bench::resetHeapPeak();
        if (!read())
            state.SkipWithError("the document did not load");
        peak = double(bench::heapPeakSince(base));
        held = double(bench::heapInUse() - base);
        state.PauseTiming();
        release();
        state.ResumeTiming();
    }
    report(state, double(QFile(QString::fromStdString(path)).size()), peak, held);
}

// The world as a document alone: its tree is what stays held.
void BM_ReadDocument(benchmark::State &state)
{
    const std::string path = world(qint64(state.range(0)) << 20, state.range(1));
    Korvane::Ptr<Korvane::Xml> xml;
    measure(
        state, path,
        [&] {
            xml = Korvane::Xml::create();
            return xml->load(path.c_str());
        },
        [&] { xml.clear(); });
}

// The world made of it: its nodes are what stays held.
void BM_LoadWorld(benchmark::State &state)
{
    const std::string path = world(qint64(state.range(0)) << 20, state.range(1));
    measure(
        state, path, [&] { return Korvane::World::loadWorld(path.c_str()); }, [] { Korvane::World::closeWorld(); });
}

// A dense shape of some MiB: a refusal (with its log line) counts as a read, as its peak is
// what the shape can cost.
void BM_DenseShape(benchmark::State &state)
{
    const Shape &shape = shapes[state.range(0)];
    state.SetLabel(shape.name);
    const QString name =
        QStringLiteral("shape_%1_%2.%3").arg(state.range(0)).arg(state.range(1)).arg(shape.json ? "json" : "xml");
    const std::string path =
        document(name, qint64(state.range(1)) << 20, shape.head, shape.piece, shape.separator, shape.tail);
    Korvane::Ptr<Korvane::Json> json;
    Korvane::Ptr<Korvane::Xml> xml;
    bool loaded = false;
    measure(
        state, path,
        [&] {
            if (shape.json) {
                json = Korvane::Json::create();
                loaded = json->load(path.c_str());
            } else {
                xml = Korvane::Xml::create();
                loaded = xml->load(path.c_str());
            }
            return true;
        },
        [&] {
            json.clear();
            xml.clear();
        });
    state.counters["loaded"] = loaded;
}

} // namespace

BENCHMARK(BM_ReadDocument)
    ->ArgNames({"MiB", "lights"})
    ->Args({16, 0})
    ->Args({int(Korvane::MaxDocumentFileSize >> 20), 0})
    ->Args({int(Korvane::MaxDocumentFileSize >> 20), 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_LoadWorld)
    ->ArgNames({"MiB", "lights"})
    ->Args({16, 0})
    ->Args({int(Korvane::MaxDocumentFileSize >> 20), 0})
    ->Args({int(Korvane::MaxDocumentFileSize >> 20), 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
// Every shape at 16 MiB; the densest JSON and XML, which are refused, at 64 MiB too, where the
// fixed part of what a document may take counts less.
BENCHMARK(BM_DenseShape)
    ->ArgNames({"shape", "MiB"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(shapes)) - 1, 1), {16}})
    ->Args({0, 64})
    ->Args({6, 64})
    ->Args({7, 64})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
