#include "EditorProject.h"

#include <content_profiler/texture/data/LogParser.h>
#include <content_profiler/texture/data/TexturesList.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/Collection.h>
#include <editor_core/fs/FileUtils.h>

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneString.h>

#include <QFile>
#include <QHash>

#include <cmath>

// Every input is what the engine console prints while the texture profiler reads its list: one
// console line per input line, read into the profiler's list as the profiler reads it (its parser
// listening while the console output is flushed). The project holds a texture with a name that
// is not ASCII. After the list's header, every line in the engine's form for a project texture
// ("  <virtual path>: not loaded", the path in UTF-8 as the engine prints it) gives a row of that
// asset. The rows, printed back in the engine's form, read back as the same rows (sizes within
// the rounding of the engine's size text).

namespace {

using tprof::TextureItem;
using tprof::TexturesList;

// The console keeps at most 10,000 lines between two flushes.
constexpr int LinesPerFlush = 1000;

void readLines(const QList<QByteArray> &lines, TexturesList &list)
{
    Korvane::Console::flush();
    tprof::LogParser parser(&list);
    Korvane::EventConnection connection;
    Korvane::Console::getEventOutput().connect(connection, Korvane::MakeCallback(&parser, &tprof::LogParser::onConsoleOutput));
    for (int i = 0; i < lines.size(); ++i) {
        Korvane::Log::message("%s\n", lines[i].constData());
        if ((i + 1) % LinesPerFlush == 0)
            Korvane::Console::flush();
    }
    Korvane::Console::flush();
}

bool isHeader(const QByteArray &line)
{
    return line.startsWith("--") && line.toLower().contains("texture");
}

QByteArray engineLine(const TextureItem &item)
{
    const QByteArray path = "  " + item.path.toUtf8() + ": ";
    // A loaded row has a format: the engine's form gives one of at least one letter.
    if (item.format.isEmpty())
        return path + "not loaded";
    return path + "RAM:" + Korvane::String::memory(item.ram_usage).get() + " VRAM:"
        + Korvane::String::memory(item.vram_usage).get() + " (" + item.format.toUtf8() + " "
        + QByteArray::number(item.texture_width) + "x" + QByteArray::number(item.texture_height) + ")";
}

// The engine's size text keeps two decimals of its unit: within half a percent.
bool sameSize(uint64_t a, uint64_t b)
{
    return std::fabs(double(a) - double(b)) <= 0.005 * std::max(double(a), double(b)) + 1.0;
}

bool sameItem(const TextureItem &a, const TextureItem &b)
{
    return a.guid == b.guid && a.path == b.path && a.extension == b.extension && a.format == b.format
        && a.texture_width == b.texture_width && a.texture_height == b.texture_height && a.is_core == b.is_core
        && sameSize(a.ram_usage, b.ram_usage) && sameSize(a.vram_usage, b.vram_usage);
}

// The asset of each project texture's "not loaded" line.
QHash<QByteArray, Korvane::KGUID> notLoadedLines(const as::AssetManager &assets)
{
    QHash<QByteArray, Korvane::KGUID> lines;
    for (const as::Asset &asset : assets.assets())
        lines.insert("  " + fs::relDataPath(assets.filePath(asset.getGUID())).toUtf8() + ": not loaded", asset.getGUID());
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static EditorProject project(EditorProject::sample("Showcase"));
    static const bool imported = project.isValid()
        && QFile::copy(project.dataPath() + QStringLiteral("textures/wood_alb.png"),
                       project.dataPath() + QStringLiteral("textures/ёлка_木.png"))
        && project.assetManager()->importSync(project.dataPath() + QStringLiteral("textures/ёлка_木.png"),
                                              as::Collection())
               .isValid();
    static const QHash<QByteArray, Korvane::KGUID> known = imported ? notLoadedLines(*project.assetManager())
                                                                   : QHash<QByteArray, Korvane::KGUID>();
    if (!imported)
        return 0;
    // A console line ends at a NUL, as the log's text does.
    QList<QByteArray> lines = QByteArray(reinterpret_cast<const char *>(data), int(size)).split('\n');
    for (QByteArray &line : lines)
        line.truncate(int(qstrnlen(line.constData(), uint(line.size()))));
    TexturesList list(project.assetManager());
    readLines(lines, list);

    QHash<Korvane::KGUID, int> rows;
    for (int i = 0; i < list.count(); ++i)
        ++rows[list.at(i).guid];
    bool header = false;
    for (const QByteArray &line : lines) {
        header = header || isHeader(line);
        const auto asset = known.constFind(line);
        if (header && asset != known.cend() && rows[asset.value()]-- <= 0)
            __builtin_trap();
    }

    QList<QByteArray> printed{"---- Streaming textures ----"};
    for (int i = 0; i < list.count(); ++i)
        printed.append(engineLine(list.at(i)));
    TexturesList again(project.assetManager());
    readLines(printed, again);
    if (again.count() != list.count())
        __builtin_trap();
    for (int i = 0; i < list.count(); ++i) {
        if (!sameItem(list.at(i), again.at(i)))
            __builtin_trap();
    }
    return 0;
}
