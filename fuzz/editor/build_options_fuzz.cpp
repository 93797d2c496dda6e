#include "InputFolder.h"

#include <build_tool_core/OptionsFile.h>
#include <build_tool_core/ProjectOptions.h>
#include <build_tool_core/UserOptions.h>

#include <korvane/KorvaneLog.h>

// Every input is read twice: as a project's build options file, and as a "*.project" file.
// Options that read must write an object that reads back to the same object.

namespace {

void readAsOptions(const QString &path)
{
    const QJsonObject stored = build::OptionsFile::read(path);
    build::UserOptions options;
    if (stored.isEmpty() || !options.deserialize(stored))
        return;
    const QJsonObject written = options.serialize();
    build::UserOptions again;
    if (!again.deserialize(written) || again.serialize() != written)
        __builtin_trap();
}

void readAsProject(const QString &path)
{
    const QJsonDocument document = build::ProjectOptions::readJson(path);
    if (!document.isNull())
        build::ProjectOptions::fromJson(document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    static const InputFolder folder;
    static const QString path = QString::fromStdString(folder.path("input.project"));
    if (!folder.write("input.project", data, size))
        return 0;
    readAsOptions(path);
    readAsProject(path);
    return 0;
}
