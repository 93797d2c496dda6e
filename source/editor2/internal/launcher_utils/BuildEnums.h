#pragma once

#include <QMetaEnum>
#include <QObject>

// Every closed choice of the build tool. Files store these by key name, never by number, so the
// keys are part of the file formats: renaming one breaks every saved options and launcher file.
// `DEFAULT` aliases the default value and `SIZE` counts the real values; both are keys for
// reading, but a value always converts back to its first key.

namespace build {

namespace core_enums {
Q_NAMESPACE

enum class System : quint8 { Windows = 0, Linux = 1 };
Q_ENUM_NS(System)

enum class BuildConfiguration : quint8 { Release = 0, Development = 1, DEFAULT = Release };
Q_ENUM_NS(BuildConfiguration)

enum class Precision : quint8 { Double = 0, Float = 1, DEFAULT = Double };
Q_ENUM_NS(Precision)

enum class VideoAPI : quint8 { Auto = 0, DX11 = 1, DX12 = 2, Vulkan = 3, DEFAULT = Auto };
Q_ENUM_NS(VideoAPI)

enum class VRMode : quint8 { Disabled = 0, OpenVR = 1, Varjo = 2, OpenXR = 3, SIZE = 4, DEFAULT = Disabled };
Q_ENUM_NS(VRMode)

enum class VideoDebug : quint8 { Disabled = 0, Messages = 1, Asserts = 2, SIZE = 3, DEFAULT = Disabled };
Q_ENUM_NS(VideoDebug)

enum class FullscreenMode : quint8 { Disabled = 0, Enabled = 1, BorderlessWindow = 2, SIZE = 3, DEFAULT = Disabled };
Q_ENUM_NS(FullscreenMode)

enum class Binary : quint8 { Debug = 0, Development = 1, Release = 2, DEFAULT = Release };
Q_ENUM_NS(Binary)

enum class SDKEdition : quint8 {
    Unknown = 0,
    Brindle = 1,
    Marrowen = 2,
    Vellor = 3,
    Tavish = 4,
    Corvath = 5,
    Ostrand = 6,
    Quellin = 7
};
Q_ENUM_NS(SDKEdition)

enum class Launcher : quint8 { ScriptFile = 0, BinaryFile = 1, DEFAULT = BinaryFile };
Q_ENUM_NS(Launcher)

} // namespace core_enums

namespace launcher_enums {
Q_NAMESPACE

enum class LauncherParameterType : quint8 { None = 0, Choice = 1, Check = 2 };
Q_ENUM_NS(LauncherParameterType)

} // namespace launcher_enums

} // namespace build
