#pragma once

#include <build_tool_core/AssetWildcard.h>
#include <build_tool_core/Resolution.h>
#include <build_tool_core/UserOptions.h>

#include <launcher_utils/BuildEnums.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

class AssetWidget;
class CheckBox;
class ComboBox;
class LabelFieldLayout;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ResettableWidget;

namespace as {
class AssetManager;
}

namespace build {

class AssetWildcardsWidget;
class ComboBoxWithCheckboxes;
class CopyRulesWidget;
class EngineInfo;
class PackExcludesWidget;
class ResolutionsModel;

// The "Create Build" form: every build option in accordion sections, and the button that asks
// for a build. It holds no values of its own: each user edit goes out as a change signal with
// the new value, and the owner pushes values in through the setter slots. The slots do not
// silence the widgets, so a setter that changes a combo box or a list re-emits its value.
//
// The form's widgets are made when the window is first shown (or asked for them), and the owner
// is called to fill them: the editor makes the window at start, and few sessions open it. The
// setters need the widgets.
class Window : public QWidget
{
    Q_OBJECT

public:
    using Binary = core_enums::Binary;
    using BuildConfiguration = core_enums::BuildConfiguration;
    using FullscreenMode = core_enums::FullscreenMode;
    using Launcher = core_enums::Launcher;
    using Precision = core_enums::Precision;
    using VideoDebug = core_enums::VideoDebug;

    Window(as::AssetManager *asset_manager, const EngineInfo &engine_info, const AssetWildcardList &default_wildcards,
           QWidget *parent = nullptr);
    ~Window() override;

    // Called once, right after the widgets are made and before the window first shows.
    void setContentCreatedHandler(std::function<void()> handler);
    // Makes the widgets unless they exist.
    void ensureContent();
    bool hasContent() const { return configuration_ != nullptr; }

    void setVisible(bool visible) override;

signals:
    void startBuild();
    void projectNameChanged(QString v);
    void outputPathChanged(QString v);
    void launcherChanged(Launcher v);
    void configurationChanged(BuildConfiguration v);
    void precisionChanged(Precision v);
    void startWorldChanged(Korvane::KGUID v);
    void precompileShadersChanged(bool v);
    void copyRulesChanged(CopyRuleList v);
    void bannerChanged(Korvane::KGUID v);
    void appIconChanged(Korvane::KGUID v);
    void VROpenChanged(bool v);
    void VRVarjoChanged(bool v);
    void VROpenXRChanged(bool v);
    void resolutionsChanged(QVector<Resolution> resolutions);
    void resolutionIndexChanged(int v);
    void fullscreenChanged(FullscreenMode v);
    void videoDebugChanged(VideoDebug v);
    void binaryChanged(Binary v);
    void releaseFileChanged(QString v);
    void devFileChanged(QString v);
    void debugFileChanged(QString v);
    void argumentsChanged(QString v);
    void deleteUnusedChanged(bool v);
    void assetWildcardsChanged(AssetWildcardList v);
    void packEnabledChanged(bool v);
    void packExcludeExtensionsChanged(Korvane::Vector<Korvane::String> v);
    void packExcludeDirsChanged(Korvane::Vector<Korvane::String> v);
    void packExcludeFilesChanged(Korvane::Vector<Korvane::String> v);

public slots:
    void setProjectName(QString v);
    void setOutputPath(QString v);
    void setLauncher(Launcher v);
    void setConfiguration(BuildConfiguration v);
    void setConfigurationEnabled(bool v);
    void setPrecision(Precision v);
    void setPrecisionEnabled(bool v);
    void setPrecisionVisible(bool v);
    void setStartWorld(Korvane::KGUID v);
    void setPrecompileShaders(bool v);
    void setPrecompileShadersVisible(bool v);
    void setCopyRules(CopyRuleList v);
    void setBanner(Korvane::KGUID v);
    void setBannerVisible(bool v);
    void setAppIcon(Korvane::KGUID v);
    void setAppIconVisible(bool v);
    void setVROpen(bool v);
    void setVRVarjo(bool v);
    void setVRVarjoVisible(bool v);
    void setVROpenXR(bool v);
    void setVROpenXRVisible(bool v);
    // Checks the preset rows found in `resolutions` (searched in model order) and makes current
    // the row of the `selected`-th checked resolution; with -1 or a position past the checked
    // ones the current row stays.
    void setResolutions(QVector<Resolution> resolutions, int selected);
    void setFullscreenMode(FullscreenMode v);
    void setVideoDebug(VideoDebug v);
    void setVideoDebugVisible(bool v);
    void setBinary(Binary v);
    void setBinaryEnabled(bool v);
    void setBinaryVisible(bool v);
    void setReleaseFile(QString v);
    void setReleaseFileVisible(bool v);
    void setDevFile(QString v);
    void setDevFileVisible(bool v);
    void setDebugFile(QString v);
    void setDebugFileVisible(bool v);
    void setArguments(QString v);
    void setDeleteUnused(bool v);
    void setAssetWildcards(AssetWildcardList wildcards);
    void setPackEnabled(bool v);
    void setPackExcludeExtensions(Korvane::Vector<Korvane::String> v);
    void setPackExcludeDirs(Korvane::Vector<Korvane::String> v);
    void setPackExcludeFiles(Korvane::Vector<Korvane::String> v);

private:
    using PathGetter = std::function<QString()>;
    using PathSetter = std::function<void(const QString &)>;

    void createSections(QWidget *content, as::AssetManager *asset_manager, const AssetWildcardList &default_wildcards);
    QWidget *createCommonSettings();
    QWidget *createLauncherSettings();
    void setUpResolutions();
    template <typename Enum>
    ComboBox *createEnumCombo(const char *name, std::initializer_list<std::pair<const char *, Enum>> items,
                              void (Window::*changed)(Enum));
    // An asset field for a ".png" texture inside a row with a reset button (stored in `row`).
    AssetWidget *createPngField(const char *name, ResettableWidget *&row);
    QCheckBox *addVRRow(const char *name, const QString &title, const QString &tool_tip, void (Window::*changed)(bool));
    // A read-only path with a browse button; the row's label goes to `label`.
    QLineEdit *addExecutableRow(const char *name, const QString &title, void (Window::*changed)(QString),
                                QWidget *&label);

    void selectBuildFolder();
    void selectExecutable(const PathGetter &getter, const PathSetter &setter);
    void openExecutableDialog(const QString &title, const QString &start_path, const PathSetter &callback);

    QVector<Resolution> checkedResolutions() const;
    int resolutionPosition(int row) const;

    as::AssetManager *asset_manager_;
    AssetWildcardList default_wildcards_;
    std::function<void()> content_created_;
    QString data_dir_path_;
    QString app_dir_path_;
    core_enums::System system_;

    LabelFieldLayout *common_layout_ = nullptr;
    ComboBox *configuration_ = nullptr;
    QLineEdit *project_name_ = nullptr;
    QLineEdit *output_path_ = nullptr;
    AssetWidget *start_world_ = nullptr;
    ComboBox *precision_ = nullptr;
    AssetWidget *app_icon_ = nullptr;
    ResettableWidget *app_icon_row_ = nullptr;
    QCheckBox *precompile_shaders_ = nullptr;

    LabelFieldLayout *launcher_layout_ = nullptr;
    ComboBox *launcher_ = nullptr;
    AssetWidget *banner_ = nullptr;
    ResettableWidget *banner_row_ = nullptr;
    QCheckBox *vr_open_ = nullptr;
    QCheckBox *vr_varjo_ = nullptr;
    QCheckBox *vr_openxr_ = nullptr;
    ComboBoxWithCheckboxes *resolution_ = nullptr;
    ResolutionsModel *resolutions_model_ = nullptr;
    ComboBox *fullscreen_ = nullptr;
    ComboBox *binary_ = nullptr;
    ComboBox *video_debug_ = nullptr;
    QLineEdit *release_file_ = nullptr;
    QWidget *release_label_ = nullptr;
    QLineEdit *dev_file_ = nullptr;
    QWidget *dev_label_ = nullptr;
    QLineEdit *debug_file_ = nullptr;
    QWidget *debug_label_ = nullptr;
    QPlainTextEdit *arguments_ = nullptr;

    CheckBox *delete_unused_ = nullptr;
    AssetWildcardsWidget *wildcards_ = nullptr;
    QPushButton *create_button_ = nullptr;
    CopyRulesWidget *copy_rules_ = nullptr;
    CheckBox *pack_enabled_ = nullptr;
    PackExcludesWidget *pack_excludes_ = nullptr;
};

} // namespace build
