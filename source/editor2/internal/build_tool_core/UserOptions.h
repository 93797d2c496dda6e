#pragma once

#include <build_tool_core/AssetWildcard.h>
#include <build_tool_core/Resolution.h>
#include <launcher_utils/BuildEnums.h>
#include <launcher_utils/LauncherParameter.h>

#include <korvane/KorvaneEvent.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

namespace build {

// Extra files copied into a build: (absolute source path, path relative to the build folder).
using CopyRuleList = QVector<QPair<QString, QString>>;

// Every setting a user makes for a project build. Setters mark the options dirty when they
// change a value, and the first change after a clear raises the made-dirty event, which is how
// the options file is kept up to date. A copy keeps the values and the mark, not the listeners.
class UserOptions
{
public:
    class EventInvokerMadeDirty : public Korvane::EventInvoker<>
    {
    };

    UserOptions();
    UserOptions(const UserOptions &other);
    UserOptions &operator=(const UserOptions &) = delete;

    const Korvane::Vector<Korvane::String> &getExcludedContent() const { return values_.excluded_content; }
    const Korvane::String &getBootConfigPath() const { return values_.boot_config_path; }
    const QString &getProjectName() const { return values_.project_name; }
    const QString &getOutputPath() const { return values_.output_path; }
    const Korvane::KGUID &getStartWorld() const { return values_.start_world; }
    const Korvane::KGUID &getBanner() const { return values_.banner; }
    const Korvane::KGUID &getAppIcon() const { return values_.app_icon; }
    const CopyRuleList &getCopyRules() const { return values_.copy_rules; }
    const QVector<Resolution> &getResolutions() const { return values_.resolutions; }
    int getSelectedResolution() const { return values_.selected_resolution; }
    const QString &getReleaseMainPath() const { return values_.release_main_path; }
    const QString &getDevMainPath() const { return values_.dev_main_path; }
    const QString &getDebugMainPath() const { return values_.debug_main_path; }
    const QString &getArguments() const { return values_.arguments; }
    const QVector<LauncherParameter> &getLauncherParameters() const { return values_.launcher_parameters; }
    const QList<core_enums::VRMode> &getVRModes() const { return values_.vr_modes; }
    const AssetWildcardList &getAssetWildcards() const { return values_.asset_wildcards; }
    const Korvane::Vector<Korvane::String> &getPackExcludeExtensions() const { return values_.pack_exclude_extensions; }
    const Korvane::Vector<Korvane::String> &getPackExcludeDirs() const { return values_.pack_exclude_dirs; }
    const Korvane::Vector<Korvane::String> &getPackExcludeFiles() const { return values_.pack_exclude_files; }
    core_enums::System getSystem() const { return values_.system; }
    core_enums::Launcher getLauncher() const { return values_.launcher; }
    core_enums::BuildConfiguration getConfiguration() const { return values_.configuration; }
    core_enums::Precision getPrecision() const { return values_.precision; }
    core_enums::VideoAPI getVideoAPI() const { return values_.video_api; }
    core_enums::VideoDebug getVideoDebug() const { return values_.video_debug; }
    core_enums::Binary getBinary() const { return values_.binary; }
    core_enums::FullscreenMode getFullscreenMode() const { return values_.fullscreen_mode; }
    bool getPrecompileShaders() const { return values_.precompile_shaders; }
    bool getDeleteUnused() const { return values_.delete_unused; }
    bool getPackEnabled() const { return values_.pack_enabled; }
    EventInvokerMadeDirty &getEventMadeDirty() { return event_made_dirty_; }
    bool isDirty() const { return dirty_; }

    void setProjectName(const QString &value);
    void setOutputPath(const QString &value);
    void setStartWorld(const Korvane::KGUID &value);
    void setBanner(const Korvane::KGUID &value);
    void setAppIcon(const Korvane::KGUID &value);
    void setCopyRules(const CopyRuleList &value);
    void setResolutions(const QVector<Resolution> &value);
    void setSelectedResolution(int value);
    void setReleaseMainPath(const QString &value);
    void setDevMainPath(const QString &value);
    void setDebugMainPath(const QString &value);
    void setArguments(const QString &value);
    // Launcher parameters have no equality: every call marks the options dirty.
    void setLauncherParameters(const QVector<LauncherParameter> &value);
    void setVRModes(const QList<core_enums::VRMode> &value);
    void setAssetWildcards(const AssetWildcardList &value);
    void setPackExcludeExtensions(const Korvane::Vector<Korvane::String> &value);
    void setPackExcludeDirs(const Korvane::Vector<Korvane::String> &value);
    void setPackExcludeFiles(const Korvane::Vector<Korvane::String> &value);
    void setSystem(core_enums::System value);
    void setLauncher(core_enums::Launcher value);
    void setConfiguration(core_enums::BuildConfiguration value);
    void setPrecision(core_enums::Precision value);
    void setVideoAPI(core_enums::VideoAPI value);
    void setVideoDebug(core_enums::VideoDebug value);
    void setBinary(core_enums::Binary value);
    void setFullscreenMode(core_enums::FullscreenMode value);
    void setPrecompileShaders(bool value);
    void setDeleteUnused(bool value);
    void setPackEnabled(bool value);

    // Sets the mark; raises the made-dirty event only on the change from clean to dirty.
    void markDirty();
    void clearDirty();

    // The options file's object (keys sorted by Qt; empty texts and GUIDs left out).
    QJsonObject serialize() const;
    // False, with a warning, for an empty object. Otherwise reads every key, each missing or
    // damaged one giving its default (damage with a warning); neither marks the options dirty
    // nor raises the event. The system and the two values without a key stay as they are.
    bool deserialize(const QJsonObject &object);

    // The debug dump of the options.
    void log() const;

private:
    struct Values
    {
        Korvane::Vector<Korvane::String> excluded_content;
        Korvane::String boot_config_path;
        QString project_name;
        QString output_path;
        Korvane::KGUID start_world;
        Korvane::KGUID banner;
        Korvane::KGUID app_icon;
        CopyRuleList copy_rules;
        QVector<Resolution> resolutions;
        int selected_resolution = 0;
        QString release_main_path;
        QString dev_main_path;
        QString debug_main_path;
        QString arguments;
        QVector<LauncherParameter> launcher_parameters;
        QList<core_enums::VRMode> vr_modes;
        AssetWildcardList asset_wildcards;
        Korvane::Vector<Korvane::String> pack_exclude_extensions;
        Korvane::Vector<Korvane::String> pack_exclude_dirs;
        Korvane::Vector<Korvane::String> pack_exclude_files;
        core_enums::System system = core_enums::System::Windows;
        core_enums::Launcher launcher = core_enums::Launcher::BinaryFile;
        core_enums::BuildConfiguration configuration = core_enums::BuildConfiguration::Release;
        core_enums::Precision precision = core_enums::Precision::Double;
        core_enums::VideoAPI video_api = core_enums::VideoAPI::Auto;
        core_enums::VideoDebug video_debug = core_enums::VideoDebug::Disabled;
        core_enums::Binary binary = core_enums::Binary::Release;
        core_enums::FullscreenMode fullscreen_mode = core_enums::FullscreenMode::Disabled;
        bool precompile_shaders = true;
        bool delete_unused = true;
        bool pack_enabled = false;
    };

    template <typename T>
    void assign(T &member, const T &value);

    Values values_;
    EventInvokerMadeDirty event_made_dirty_;
    bool dirty_ = false;
};

} // namespace build
