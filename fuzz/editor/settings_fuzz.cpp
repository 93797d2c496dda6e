#include "InputFolder.h"

#include <editor_core/settings/ConfigFile.h>

#include <korvane/KorvaneLog.h>

#include <QJsonDocument>
#include <QJsonObject>

// Every input is a settings file: it must load or give defaults, and every value in it must read
// as a value or the default, without a crash or an allocation the file can't justify.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The log keeps the lines written before it is opened: opened, they go nowhere.
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    static const InputFolder folder;
    static const QString path = QString::fromStdString(folder.path("input.json"));
    if (!folder.write("input.json", data, size))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const ConfigFile config(path);
    for (const QString &key : QJsonDocument::fromJson(bytes).object().keys()) {
        config.getVariant(key);
        config.getVariantHash(key);
        config.getBytes(key);
    }
    return 0;
}
