#include <launcher_utils/SettingsSerialization.h>

#include <korvane/KorvaneLog.h>

// Every input is a launcher's settings file: it must read or be refused, and what it reads must
// write out a file that reads back to the same settings (written again, the same bytes).

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    build::LauncherSettings settings;
    if (!build::SettingsSerialization::fromJson(QByteArray(reinterpret_cast<const char *>(data), int(size)), settings))
        return 0;
    const QByteArray written = build::SettingsSerialization::toJson(settings);
    build::LauncherSettings again;
    if (!build::SettingsSerialization::fromJson(written, again) || build::SettingsSerialization::toJson(again) != written)
        __builtin_trap();
    return 0;
}
