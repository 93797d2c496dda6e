#pragma once

#include <build_tool_core/EngineInfo.h>
#include <launcher_utils/BuildEnums.h>

#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include <memory>

namespace build {

class UserOptions;

// The settings of the project's "*.project" file that a build needs: the engine SDK it was made
// with (folder and edition), its name, targeted binaries, precision, plug-ins, template, default
// world, graphics API and use of the C# component system. The file is only ever read; a value
// of the wrong type takes the value of a missing one, with a warning.
class ProjectOptions
{
public:
    // The image-generator template and the plug-in libraries it adds, in that order.
    static const QLatin1String ImageGeneratorTemplate;
    static const QStringList ImageGeneratorLibs;
    // The base name of the image generator's HLA client plug-in, whose libraries ship beside it.
    static const QLatin1String HlaClientPlugin;

    // The first usable project file in the parent of the engine's application folder; null when
    // there is none (each rejected candidate logged).
    static std::unique_ptr<ProjectOptions> create(const QString &app_dir_path);
    // The first "*.project" file of `folder` that readJson accepts, in directory order, with the
    // line "[Build Tool] Project file is found (<path>)."; an empty document when none is.
    static QJsonDocument findFile(const QString &folder);
    // The file parsed, when it is a regular file of at most Korvane::MaxSettingsFileSize bytes
    // holding a non-empty "sdk" object; otherwise an empty document and one log line saying why.
    static QJsonDocument readJson(const QString &path);
    // The values of an accepted document.
    static ProjectOptions fromJson(const QJsonDocument &document);

    // Empty texts and lists, edition Unknown, Release, Double, no component system.
    ProjectOptions() = default;

    const QString &getSdkPath() const { return sdk_path_; }
    const QString &getName() const { return name_; }
    const QStringList &getPlugins() const { return plugins_; }
    const QStringList &getImageGeneratorLibs() const { return image_generator_libs_; }
    const QString &getDefaultWorld() const { return default_world_; }
    const QString &getApi() const { return api_; }
    core_enums::SDKEdition getEdition() const { return edition_; }
    core_enums::BuildConfiguration getConfiguration() const { return configuration_; }
    core_enums::Precision getPrecision() const { return precision_; }
    bool isComponentSystem() const { return component_system_; }

    // The SDK folder holds "bin/" and "bin/development/" with the engine libraries of `edition`
    // for `system` (checkSdkLibraries); read from the disk at every call. The first missing
    // piece is logged.
    bool isSdkValid(core_enums::SDKEdition edition, core_enums::System system = EngineInfo::EditorSystem) const;
    // A project exists and its SDK, of the project's own edition, is valid.
    static bool hasValidSdk(const ProjectOptions *project);

    // Seeds fresh options: name, precision, configuration, start world, and the main
    // executables that lie in the engine's application folder.
    void applyTo(const EngineInfo &engine_info, UserOptions &options) const;
    // The debug dump "[Build Tool] Project Options:".
    void log() const;

private:
    QString sdk_path_;
    QString name_;
    QStringList plugins_;
    QStringList image_generator_libs_;
    QString default_world_;
    QString api_;
    core_enums::SDKEdition edition_ = core_enums::SDKEdition::Unknown;
    core_enums::BuildConfiguration configuration_ = core_enums::BuildConfiguration::Release;
    core_enums::Precision precision_ = core_enums::Precision::Double;
    bool component_system_ = false;
};

} // namespace build
