#pragma once

#include <launcher_utils/BuildEnums.h>

#include <QString>

#include <memory>

namespace build {

class UserOptions;

// What the build tool knows of the engine the editor runs on: the kind of engine binary, the
// precision and system the editor is built for, and the folders and cache files the engine
// works with. Read once from the running engine; immutable afterwards, so the build job may
// read it from its worker thread.
class EngineInfo
{
public:
    // The editor's own build, fixed when it is compiled, not asked of the engine.
    static constexpr core_enums::Precision EditorPrecision = core_enums::Precision::Double;
#if defined(_WIN32)
    static constexpr core_enums::System EditorSystem = core_enums::System::Windows;
#else
    static constexpr core_enums::System EditorSystem = core_enums::System::Linux;
#endif

    // Reads the running engine, which must exist. An unknown build configuration is logged and
    // taken as Debug.
    static std::unique_ptr<EngineInfo> create();

    // The folders are expected normalised; the application and cache folders and both cache
    // files must be set (hard assertion), the data folder may be empty.
    EngineInfo(core_enums::Binary binary, core_enums::Precision precision, core_enums::System system,
               QString app_dir_path, QString data_dir_path, QString cache_dir, QString system_cache_path,
               QString editor_cache_path);

    core_enums::Binary getBinary() const { return binary_; }
    core_enums::Precision getPrecision() const { return precision_; }
    core_enums::System getSystem() const { return system_; }
    QString getAppDirPath() const { return app_dir_path_; }
    QString getDataDirPath() const { return data_dir_path_; }
    QString getCacheDir() const { return cache_dir_; }
    QString getSystemCachePath() const { return system_cache_path_; }
    QString getEditorCachePath() const { return editor_cache_path_; }

    // The configuration a build made with this engine's own binaries has: Release for Release
    // binaries, Development for Debug and Development ones.
    core_enums::BuildConfiguration getConfiguration() const;

    // Sets the options' system, configuration and precision to this engine's.
    void applyTo(UserOptions &options) const;
    // The debug dump "[Build Tool] Current Engine Info:".
    void log() const;

private:
    core_enums::Binary binary_;
    core_enums::Precision precision_;
    core_enums::System system_;
    QString app_dir_path_;
    QString data_dir_path_;
    QString cache_dir_;
    QString system_cache_path_;
    QString editor_cache_path_;
};

} // namespace build
