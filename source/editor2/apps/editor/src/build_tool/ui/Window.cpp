/*
 * Builds the Create Build window and relays its fields both ways: each set* method writes a value
 * into a field, and each user edit goes out as a signal carrying the new value, typed as the
 * options are. The content is built lazily: the constructor only stores the asset manager, the
 * wildcards and the engine's paths, and ensureContent, run when the window is first shown, creates
 * the scroll area, the accordion sections and the resolutions model, then calls the
 * content-created handler. The set* methods use the fields directly, so they need the content to
 * exist. Path choices go through core::PathDialogs or a file dialog offered first to
 * core::askResponder.
 */
#include <build_tool/ui/Window.h>

#include <build_tool/models/ResolutionsModel.h>
#include <build_tool/ui/AssetListWindow.h>
#include <build_tool/ui/AssetWildcardsWidget.h>
#include <build_tool/ui/BuildWindowFilters.h>
#include <build_tool/ui/ComboBoxWithCheckboxes.h>
#include <build_tool/ui/CopyRulesWidget.h>
#include <build_tool/ui/PackExcludesWidget.h>
#include <build_tool/ui/PathDelegate.h>

#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/PathRules.h>

#include <editor_core/assets/AssetTypes.h>
#include <editor_core/dialogs/DialogResponder.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/dialogs/PathDialogs.h>
#include <editor_core/widgets/AccordionWidget.h>
#include <editor_core/widgets/AssetWidget.h>
#include <editor_core/widgets/CheckBox.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/ElidedLabel.h>
#include <editor_core/widgets/LabelFieldLayout.h>
#include <editor_core/widgets/ResettableWidget.h>
#include <editor_core/widgets/Styles.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneMetaTypes.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace build {

namespace {

// A form row: the elided title as label, carrying the field's tool-tip.
ElidedLabel *addRow(LabelFieldLayout *form, const QString &title, QWidget *field, const QString &tool_tip)
{
    auto *label = new ElidedLabel(title, Qt::ElideRight);
    label->setToolTip(tool_tip);
    // The same tip goes on the title and the field, so hovering either shows it.
    field->setToolTip(tool_tip);
    form->addRow(label, field);
    return label;
}

QToolButton *createBrowseButton(const QString &tool_tip)
{
    auto *button = new QToolButton();
    button->setToolTip(tool_tip);
    // Equal minimum and maximum sizes pin the button at 16 by 16.
    button->setMinimumSize(16, 16);
    button->setMaximumSize(16, 16);
    button->setIcon(PathDelegate::folderIcon());
    button->setCheckable(false);
    return button;
}

// Makes current the first item whose data is `value` (an item without a number counts as 0);
// nothing when no item carries it.
void selectItemData(QComboBox *combo, int value)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

// The signals name their argument types as the options do; queued connections and signal spies
// find the types by those names.
void registerSignalTypes()
{
    // The lambda runs once per process, on the first Window; later calls only read the flag.
    static const bool registered = [] {
        qRegisterMetaType<core_enums::Launcher>("Launcher");
        qRegisterMetaType<core_enums::BuildConfiguration>("BuildConfiguration");
        qRegisterMetaType<core_enums::Precision>("Precision");
        qRegisterMetaType<core_enums::FullscreenMode>("FullscreenMode");
        qRegisterMetaType<core_enums::VideoDebug>("VideoDebug");
        qRegisterMetaType<core_enums::Binary>("Binary");
        qRegisterMetaType<CopyRuleList>("CopyRuleList");
        qRegisterMetaType<AssetWildcardList>("AssetWildcardList");
        qRegisterMetaType<QVector<Resolution>>("QVector<Resolution>");
        qRegisterMetaType<Korvane::Vector<Korvane::String>>("Korvane::Vector<Korvane::String>");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

// data_dir_path_ is normalized once here, so selectBuildFolder can compare a chosen folder against
// it by prefix.
Window::Window(as::AssetManager *asset_manager, const EngineInfo &engine_info,
               const AssetWildcardList &default_wildcards, QWidget *parent)
    : QWidget(parent)
    , asset_manager_(asset_manager)
    , default_wildcards_(default_wildcards)
    , data_dir_path_(normalizePath(engine_info.getDataDirPath()))
    , app_dir_path_(engine_info.getAppDirPath())
    , system_(engine_info.getSystem())
{
    // Registered before any content exists, so the type names are known by the time a field emits.
    registerSignalTypes();
    setWindowTitle(tr("Create Build"));
    setObjectName(QStringLiteral("AssemblyWindow"));
    resize(600, 800);
}

void Window::setVisible(bool visible)
{
    // Content is built before the widget is shown, so the first show lays out the full form;
    // hiding builds nothing.
    if (visible)
        ensureContent();
    QWidget::setVisible(visible);
}

void Window::setContentCreatedHandler(std::function<void()> handler)
{
    content_created_ = std::move(handler);
}

void Window::ensureContent()
{
    // Builds at most once: once hasContent holds, every later show returns here.
    if (hasContent())
        return;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea();
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The content follows the viewport's width; with the horizontal bar off, the rows narrow and
    // the labels elide rather than scroll.
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);

    auto *content = new QWidget();
    createSections(content, asset_manager_, default_wildcards_);
    scroll->setWidget(content);

    // Comes after createSections, because resolution_ must exist to take the model.
    setUpResolutions();
    // The handler runs once the content exists, the first point at which the set* methods may be
    // called.
    if (content_created_)
        content_created_();
}

Window::~Window()
{
    // The children go after the window: a field that loses the focus then must not report.
    if (project_name_)
        project_name_->disconnect(this);
}

void Window::createSections(QWidget *content, as::AssetManager *asset_manager,
                            const AssetWildcardList &default_wildcards)
{
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    auto *accordion = new AccordionWidget(true);
    accordion->addSection(tr("Common Settings"), createCommonSettings());
    accordion->addSection(tr("Launcher Default Settings"), createLauncherSettings());

    wildcards_ = new AssetWildcardsWidget(asset_manager, default_wildcards);
    // The scrolling form would squeeze the list to one line.
    wildcards_->setMinimumHeight(320);
    // The section starts collapsed with a header checkbox; that checkbox is the Delete Unused
    // switch kept in delete_unused_.
    AccordionSectionWidget *unused = accordion->addSection(tr("Delete Unused Assets"), wildcards_);
    unused->collapse();
    unused->setCheckable(true);
    delete_unused_ = unused->headerCheckbox();
    delete_unused_->setToolTip(
        tr("<p>Enables to specify assets to be included in your final build. For each type of assets in the list you "
           "can specify whether to include a <em>runtime</em> or a <em>source</em> file. </p><p>The Build tool scans "
           "all assets of the types specified as wildcards (including location) in the <b>Force-Include</b> list "
           "(<em>*.world, *.cs, *.fbx, *.prop</em>, etc.), automatically resolving all dependencies.</p><p>Thus, all "
           "assets in your project that are used by the assets of the specified types are collected and included in "
           "the final build.</p>"));

    copy_rules_ = new CopyRulesWidget();
    copy_rules_->setToolTip(
        tr("<p>Enables adding user files to the build folder by filling in the table with two columns:<ul><li><b>From "
           "(Absolute Path)</b> — an absolute path to a source file or folder. Folders can be specified using "
           "wildcards.</li><li><b>To (Relative Path)</b> — path to the destination folder relative to the <b>Build "
           "Folder</b>.</li></ul></p>"));
    accordion->addSection(tr("Copy User Files"), copy_rules_)->collapse();

    pack_excludes_ = new PackExcludesWidget();
    // An empty tip gives the section, and below its header checkbox, no hover text.
    pack_excludes_->setToolTip(QString());
    AccordionSectionWidget *pack = accordion->addSection(tr("Pack data files"), pack_excludes_);
    pack->collapse();
    pack->setCheckable(true);
    pack_enabled_ = pack->headerCheckbox();
    pack_enabled_->setToolTip(QString());
    sections->addWidget(accordion);

    auto *button_row = new QHBoxLayout();
    create_button_ = new QPushButton(tr("Create Build"));
    create_button_->setObjectName(QStringLiteral("create_build"));
    create_button_->setToolTip(tr("<p>Create the final build for your project.</p>"));
    create_button_->setStyleSheet(QStringLiteral("QPushButton { min-width : 120px; }") +
                                  QLatin1String(Styles::GREEN_BUTTON_STYLE));
    button_row->addStretch(0);
    button_row->addWidget(create_button_);
    button_row->addStretch(0);
    sections->addLayout(button_row);
    sections->addSpacing(20);
    // The stretch takes any spare height, so the sections and the button stay at the top.
    sections->addStretch(1);

    connect(create_button_, &QPushButton::clicked, this, &Window::startBuild);
    // A click on the switch both reports it and clears the wildcards' check list; a click on the
    // section header clears the list as well.
    connect(delete_unused_, &QCheckBox::clicked, this, &Window::deleteUnusedChanged);
    connect(delete_unused_, &QCheckBox::clicked, wildcards_, &AssetWildcardsWidget::clearCheckList);
    connect(unused, &AccordionSectionWidget::onClicked, wildcards_, &AssetWildcardsWidget::clearCheckList);
    connect(wildcards_, &AssetWildcardsWidget::wildcardsChanged, this,
            [this] { emit assetWildcardsChanged(wildcards_->wildcards()); });
    // The whole rule list goes out on every change, not just the edited row.
    connect(copy_rules_, &CopyRulesWidget::dataChanged, this, [this] { emit copyRulesChanged(copy_rules_->rules()); });
    connect(pack_enabled_, &QCheckBox::clicked, this, &Window::packEnabledChanged);
    // One signal serves three lists: the type picks the typed signal that carries the list, and
    // any type other than Extensions or Dirs goes out as files.
    connect(pack_excludes_, &PackExcludesWidget::dataChanged, this, [this](int exclude_type) {
        const Korvane::Vector<Korvane::String> &excludes = pack_excludes_->excludes(exclude_type);
        switch (exclude_type) {
        case PackExcludesWidget::Extensions:
            emit packExcludeExtensionsChanged(excludes);
            break;
        case PackExcludesWidget::Dirs:
            emit packExcludeDirsChanged(excludes);
            break;
        default:
            emit packExcludeFilesChanged(excludes);
            break;
        }
    });
}

// Each item's data holds its enum value as an int; on each index change the current data is turned
// back into Enum and emitted through the member signal passed in, so picking the Double item of
// the precision combo emits precisionChanged(Precision::Double).
template <typename Enum>
ComboBox *Window::createEnumCombo(const char *name, std::initializer_list<std::pair<const char *, Enum>> items,
                                  void (Window::*changed)(Enum))
{
    auto *combo = new ComboBox();
    combo->setObjectName(QLatin1String(name));
    for (const auto &item : items)
        combo->addItem(tr(item.first), int(item.second));
    // Connected after the items are added, so filling the combo emits nothing; a later
    // setCurrentIndex from code that changes the row does emit.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, combo, changed] { emit(this->*changed)(Enum(combo->currentData().toInt())); });
    return combo;
}

AssetWidget *Window::createPngField(const char *name, ResettableWidget *&row)
{
    auto *field = new AssetWidget();
    field->setObjectName(QLatin1String(name));
    // Only runtime PNG assets can be picked, as the postfix text states.
    field->setFilter(std::make_shared<PngRuntimeFilter>());
    field->setPostfixText(tr("(.png only)"));
    row = new ResettableWidget();
    row->addWidget(field, 0, Qt::Alignment());
    // Reset stores the empty GUID in the field, clearing the chosen image.
    connect(row, &ResettableWidget::resetClicked, field, [field] { field->changeGUID(Korvane::KGUID::empty); });
    return field;
}

QWidget *Window::createCommonSettings()
{
    auto *widget = new QWidget();
    common_layout_ = new LabelFieldLayout(widget);

    configuration_ = createEnumCombo<BuildConfiguration>(
        "configuration",
        {{QT_TR_NOOP("Release"), BuildConfiguration::Release},
         {QT_TR_NOOP("Development"), BuildConfiguration::Development}},
        &Window::configurationChanged);
    addRow(common_layout_, tr("Build Type"), configuration_,
           tr("<p>Type of the build that defines which binaries are copied:<ul><li><b>Release</b> — optimized "
              "binaries without any additional debug info.</li><li>For the <b>Development</b> build, two types of "
              "binaries are copied:<ul><li><em>development</em> — optimized,  with Microprofile enabled</li><li><em>"
              "debug</em> — unoptimized, with debug information available</li></ul></li></ul></p>"));

    project_name_ = new QLineEdit();
    project_name_->setObjectName(QStringLiteral("project_name"));
    project_name_->setValidator(new AssemblyFileNameValidator(project_name_));
    addRow(common_layout_, tr("Project Name"), project_name_, tr("Name of the output executable (or .bat/.sh file)"));
    // Reported only on editingFinished, that is on Enter or loss of focus, so the receiver gets
    // whole names rather than each keystroke.
    connect(project_name_, &QLineEdit::editingFinished, this, [this] { emit projectNameChanged(project_name_->text()); });

    const QString folder_tip =
        tr("<p>Path to the output folder where the build is going to be stored.</p><p><b>Notice</b>: <ul><li><em>Build "
           "folder shouldn't be inside your project's folder, as it may significantly increase its size.</em></li><li>"
           "<em>Build folder should be empty; otherwise, its contents will be deleted.</em></li></ul></p>");
    output_path_ = new QLineEdit();
    output_path_->setObjectName(QStringLiteral("output_path"));
    // Read-only: the folder changes only through the browse button, which refuses the data
    // directory and anything inside it.
    output_path_->setReadOnly(true);
    output_path_->setToolTip(folder_tip);
    QToolButton *browse_folder = createBrowseButton(tr("Select folder"));
    browse_folder->setObjectName(QStringLiteral("output_path_browse"));
    auto *folder_row = new QHBoxLayout();
    folder_row->setContentsMargins(0, 0, 0, 0);
    folder_row->addWidget(output_path_, 1);
    folder_row->addWidget(browse_folder);
    auto *folder_label = new ElidedLabel(tr("Build Folder"), Qt::ElideRight);
    folder_label->setToolTip(folder_tip);
    // The field here is a layout, so the label gets the tip itself instead of through addRow.
    common_layout_->addRow(folder_label, folder_row);
    connect(browse_folder, &QToolButton::clicked, this, &Window::selectBuildFolder);

    start_world_ = new AssetWidget();
    start_world_->setObjectName(QStringLiteral("start_world"));
    // Only world assets are offered.
    start_world_->setFilter(as::AssetFilter::create(as::WORLD));
    addRow(common_layout_, tr("Default World"), start_world_,
           tr("<p>World to be loaded when the application is started.</p><p>If no world is selected, a black screen "
              "would be displayed when running the application.</p>"));
    connect(start_world_, &AssetWidget::valueChanged, this, [this] { emit startWorldChanged(start_world_->getGUID()); });

    precision_ = createEnumCombo<Precision>(
        "precision", {{QT_TR_NOOP("Float"), Precision::Float}, {QT_TR_NOOP("Double"), Precision::Double}},
        &Window::precisionChanged);
    addRow(common_layout_, tr("Precision"), precision_, tr("Precision to be used"));

    // createPngField also fills app_icon_row_, the row that setAppIconVisible shows and hides.
    app_icon_ = createPngField("app_icon", app_icon_row_);
    const QString icon_tip =
        tr("<p>Set a custom icon for the application.</p><p>A square <b>.png</b> image is expected.</p>");
    app_icon_->setToolTip(icon_tip);
    addRow(common_layout_, tr("Application Icon"), app_icon_row_, icon_tip);
    connect(app_icon_, &AssetWidget::valueChanged, this, [this] { emit appIconChanged(app_icon_->getGUID()); });

    precompile_shaders_ = new QCheckBox();
    precompile_shaders_->setObjectName(QStringLiteral("precompile_shaders"));
    addRow(common_layout_, tr("Precompile Shaders"), precompile_shaders_,
           tr("<p>Generate shaders for the current Video API.</p><p>Shader cache increases performance and reduces "
              "spikes and freezes in the application, which makes it very important for the release build.</p><p>If "
              "shaders have already been precompiled, enabling this option won't affect the build time.</p>"));
    // clicked fires only on a user click, so setPrecompileShaders from code does not report back.
    connect(precompile_shaders_, &QCheckBox::clicked, this, &Window::precompileShadersChanged);
    return widget;
}

QCheckBox *Window::addVRRow(const char *name, const QString &title, const QString &tool_tip,
                            void (Window::*changed)(bool))
{
    auto *box = new QCheckBox();
    box->setObjectName(QLatin1String(name));
    box->setTristate(false);
    addRow(launcher_layout_, title, box, tool_tip);
    // As with the other check boxes, clicked is not fired by setCheckState, so the set* methods
    // stay silent toward these signals.
    connect(box, &QCheckBox::clicked, this, changed);
    return box;
}

QWidget *Window::createLauncherSettings()
{
    auto *widget = new QWidget();
    launcher_layout_ = new LabelFieldLayout(widget);

    launcher_ = createEnumCombo<Launcher>(
        "launcher", {{QT_TR_NOOP("Gui Based"), Launcher::BinaryFile}, {QT_TR_NOOP(".bat"), Launcher::ScriptFile}},
        &Window::launcherChanged);
    addRow(launcher_layout_, tr("Type"), launcher_,
           tr("<p>Launcher type:<ul><li><b>GUI-based</b> — executable file with the &lt;project_name&gt; is created. "
              "Running this file opens the GUI with the default launcher settings.</li><li><b>Script</b> — "
              "&lt;project_name&gt;.bat file (or .sh for Linux) containing the default launcher settings is "
              "created.</li></ul></p>"));

    banner_ = createPngField("banner", banner_row_);
    const QString banner_tip = tr("<p>The image to be displayed in the launcher.</p><p><b>Notice</b>: <em>available "
                                  "for GUI-based launcher only</em>.</p>");
    banner_->setToolTip(banner_tip);
    addRow(launcher_layout_, tr("Banner Image"), banner_row_, banner_tip);
    connect(banner_, &AssetWidget::valueChanged, this, [this] { emit bannerChanged(banner_->getGUID()); });

    vr_open_ = addVRRow("vr_open", tr("Use OpenVR"),
                        tr("<p>Check this box if your project is intended for VR and requires OpenVR support.</p><p>"
                           "This option enables VR-mode selection in the application launcher.</p>"),
                        &Window::VROpenChanged);
    vr_varjo_ = addVRRow("vr_varjo", tr("Use Varjo"),
                         tr("<p>Check this box if your project is intended for VR and requires Varjo HMD support.</p>"
                            "<p>This option enables VR-mode selection in the application launcher.</p>"),
                         &Window::VRVarjoChanged);
    vr_openxr_ = addVRRow("vr_openxr", tr("Use OpenXR"),
                          tr("<p>Check this box if your project is intended for VR and requires OpenXR support.</p>"
                             "<p>This option enables VR-mode selection in the application launcher.</p>"),
                          &Window::VROpenXRChanged);

    // The model installed in setUpResolutions is both the checklist and the list to choose the
    // current resolution from.
    resolution_ = new ComboBoxWithCheckboxes();
    resolution_->setObjectName(QStringLiteral("resolution"));
    addRow(launcher_layout_, tr("Resolution"), resolution_, tr("<p>Application screen resolution.</p>"));

    fullscreen_ = createEnumCombo<FullscreenMode>("fullscreen",
                                                  {{QT_TR_NOOP("Disabled"), FullscreenMode::Disabled},
                                                   {QT_TR_NOOP("Enabled"), FullscreenMode::Enabled},
                                                   {QT_TR_NOOP("Borderless Window"), FullscreenMode::BorderlessWindow}},
                                                  &Window::fullscreenChanged);
    addRow(launcher_layout_, tr("Fullscreen"), fullscreen_,
           tr("<p>Fullscreen mode selector for the application:</p><ul><li><b>Disabled</b> - application shall run in "
              "windowed mode</li><li><b>Enabled</b> - application shall run in fullscreen mode</li><li><b>Borderless "
              "Window</b> - application shall run in fullwindow mode, when an application window is rendered without "
              "decorations</li></ul>"));

    binary_ = createEnumCombo<Binary>(
        "binary", {{QT_TR_NOOP("Development"), Binary::Development}, {QT_TR_NOOP("Debug"), Binary::Debug}},
        &Window::binaryChanged);
    addRow(launcher_layout_, tr("Binary"), binary_,
           tr("<p>Type of the binary to be selected by default in the launcher, if the selected build type is "
              "<b>Development</b> build:<li><b>Development</b> — optimized binary with Microprofile enabled for "
              "performance check</li><li><b>Debug</b> — unoptimized binary with debug information</li></ul></p>"));

    video_debug_ = createEnumCombo<VideoDebug>("video_debug",
                                               {{QT_TR_NOOP("Disabled"), VideoDebug::Disabled},
                                                {QT_TR_NOOP("Messages"), VideoDebug::Messages},
                                                {QT_TR_NOOP("Asserts"), VideoDebug::Asserts}},
                                               &Window::videoDebugChanged);
    addRow(launcher_layout_, tr("Video Debug"), video_debug_,
           tr("<p>Toggling the debug context of the Graphics API.</p><p><b>Notice</b>: <em>available for the "
              "Development build type only</em>.</p>"));

    // Each call returns the row's line edit and stores its label, which the matching set*Visible
    // method hides and shows.
    release_file_ = addExecutableRow("release_file", tr("Release App"), &Window::releaseFileChanged, release_label_);
    dev_file_ = addExecutableRow("dev_file", tr("Development App"), &Window::devFileChanged, dev_label_);
    debug_file_ = addExecutableRow("debug_file", tr("Debug App"), &Window::debugFileChanged, debug_label_);

    const QString arguments_tip = tr("<p>Additional start-up command-line options.</p>");
    auto *arguments_accordion = new AccordionWidget(true);
    arguments_accordion->setToolTip(arguments_tip);
    arguments_ = new QPlainTextEdit();
    arguments_->setObjectName(QStringLiteral("arguments"));
    arguments_->setMaximumHeight(80);
    arguments_->setToolTip(arguments_tip);
    AccordionSectionWidget *arguments_section = arguments_accordion->addSection(tr("Arguments"), arguments_);
    arguments_section->setToolTip(arguments_tip);
    arguments_section->collapse();
    launcher_layout_->addRow(arguments_accordion);
    // Reports the whole text on every change, typing and setPlainText alike.
    connect(arguments_, &QPlainTextEdit::textChanged, this, [this] { emit argumentsChanged(arguments_->toPlainText()); });
    return widget;
}

QLineEdit *Window::addExecutableRow(const char *name, const QString &title, void (Window::*changed)(QString),
                                    QWidget *&label)
{
    const QString tool_tip =
        tr("<p>Path to the binary to be run.</p><p>Defined automatically if the binary is in the <b>bin/</b> folder. "
           "If it was moved elsewhere, the path to the file must be set manually.</p>");
    auto *row_label = new ElidedLabel(title, Qt::ElideRight);
    row_label->setToolTip(tool_tip);
    auto *field = new QWidget();
    field->setToolTip(tool_tip);
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    auto *path = new QLineEdit();
    path->setObjectName(QLatin1String(name));
    path->setReadOnly(true);
    path->setToolTip(tool_tip);
    row->addWidget(path, 1);
    QToolButton *browse = createBrowseButton(tool_tip);
    browse->setObjectName(QLatin1String(name) + QLatin1String("_browse"));
    row->addWidget(browse);
    launcher_layout_->addRow(row_label, field);

    // The getter reads the line edit at click time, so the chooser starts at the shown path; the
    // setter only emits, and the field changes when the matching set*File is called.
    const PathGetter getter = [path] { return path->text(); };
    const PathSetter setter = [this, changed](const QString &chosen) { emit(this->*changed)(chosen); };
    connect(browse, &QToolButton::clicked, this, [this, getter, setter] { selectExecutable(getter, setter); });
    label = row_label;
    return path;
}

// defaultResolutions gives the rows once; setResolutions later only ticks among them and adds
// none.
void Window::setUpResolutions()
{
    resolutions_model_ = new ResolutionsModel(this);
    resolutions_model_->setResolutions(defaultResolutions());
    resolution_->setModel(resolutions_model_);
    // Any model change, a single tick included, sends the full list of ticked resolutions.
    connect(resolutions_model_, &QAbstractItemModel::dataChanged, this, [this] {
        emit resolutionsChanged(checkedResolutions());
        // The selected resolution is stored as a position among the checked ones, which a tick
        // or a clear above it shifts: the shown row's new position goes out with every change.
        emit resolutionIndexChanged(resolutionPosition(resolution_->currentIndex()));
    });
    connect(resolution_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int row) { emit resolutionIndexChanged(resolutionPosition(row)); });
}

// Collects the ticked rows' resolutions in model order; it needs the model, so only after
// setUpResolutions.
QVector<Resolution> Window::checkedResolutions() const
{
    QVector<Resolution> checked;
    for (int row = 0; row < resolutions_model_->rowCount(); ++row) {
        const QModelIndex index = resolutions_model_->index(row);
        if (index.data(Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        const Resolution res = index.data(ResolutionsModel::ResolutionRole).value<Resolution>();
        KORVANE_ASSERT_MSG(res.isValid(), "res.isValid()");
        checked.append(res);
    }
    return checked;
}

// Maps a model row to its position among the ticked resolutions: with rows A, B, C, D and B and D
// ticked, row 3 gives 1, an unticked row such as C is not found and gives 0, and with nothing
// ticked the result is -1.
int Window::resolutionPosition(int row) const
{
    const QVector<Resolution> checked = checkedResolutions();
    if (checked.isEmpty())
        return -1;
    const QModelIndex idx = resolutions_model_->index(row);
    KORVANE_ASSERT_MSG(idx.isValid(), "idx.isValid()");
    const Resolution res = idx.data(ResolutionsModel::ResolutionRole).value<Resolution>();
    KORVANE_ASSERT_MSG(res.isValid(), "res.isValid()");
    return std::max(0, checked.indexOf(res));
}

void Window::selectBuildFolder()
{
    // The loop opens the chooser again whenever the callback sets refused, that is after a folder
    // in the data directory was picked and warned about.
    bool refused = true;
    while (refused) {
        refused = false;
        const QString current = output_path_->text();
        // Starts at the shown folder if it still exists, else at the home directory.
        const QString start = !current.isEmpty() && QDir(current).exists() ? current : QDir::homePath();
        core::PathDialogs::openDirectory(
            [this, &refused](const QString &path) {
                // An empty path, as a cancel gives, leaves refused false, so the loop ends with no
                // change.
                if (path.isEmpty())
                    return;
                const QString folder = normalizePath(path);
                // Both sides are normalized, so the prefix test compares like forms: with the data
                // at /p/data, /p/data/out is refused.
                if (folder.startsWith(data_dir_path_)) {
                    core::MessageBox::warning(this, tr("Error"),
                                              tr("Build Folder cannot be set to the current data directory, or any "
                                                 "of its subdirectories.\nPlease choose another location."),
                                              QMessageBox::Ok);
                    refused = true;
                    return;
                }
                // Only emits; the field shows the folder when setOutputPath is called.
                emit outputPathChanged(folder);
            },
            tr("Select destination path"), start);
    }
}

void Window::selectExecutable(const PathGetter &getter, const PathSetter &setter)
{
    KORVANE_ASSERT_MSG(getter && setter, "getter && setter");
    const QString current = getter();
    // An existing current file is the start, else the application directory.
    const QString start = QFile::exists(current) ? current : app_dir_path_;
    openExecutableDialog(tr("Select an executable file"), start, [setter](const QString &path) {
        // A cancel arrives as an empty path and sets nothing; a chosen path is cleaned of . and ..
        // parts and doubled separators first.
        if (!path.isEmpty())
            setter(QDir::cleanPath(path));
    });
}

// The dialog is built first, then offered to core::askResponder: with no answer it is shown and
// the callback runs when it finishes; a Paths answer calls back at once with the first path; any
// other answer is applied to the dialog, which is rejected if that did not finish it.
void Window::openExecutableDialog(const QString &title, const QString &start_path, const PathSetter &callback)
{
    auto *dialog = new QFileDialog(QApplication::activeWindow(), title, start_path, QString());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The proxy model below only works with Qt's own dialog, since native dialogs do not use it.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // The proxy is given system_ for filtering the listing, and the dialog as its parent.
    dialog->setProxyModel(new ExecutableFileFilterProxyModel(system_, dialog));
    // The answer comes once, whether the user, the responder or a cancel gives it.
    const auto answered = std::make_shared<bool>(false);
    connect(dialog, &QFileDialog::finished, dialog, [dialog, callback, answered](int result) {
        *answered = true;
        // A rejected dialog calls back with an empty path, which the callers treat as no choice.
        callback(result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString());
    });
    // The deletion is queued, so the handler above still reads selectedFiles before the dialog
    // goes.
    connect(dialog, &QFileDialog::finished, dialog, &QObject::deleteLater);
    dialog->setModal(true);

    core::DialogRequest request;
    request.kind = core::DialogKind::OpenFile;
    request.title = title;
    request.startDir = start_path;
    request.objectName = dialog->objectName();
    request.dialog = dialog;
    const std::optional<core::DialogAnswer> answer = core::askResponder(request);
    if (!answer) {
        dialog->show();
        return;
    }
    if (answer->type() == core::DialogAnswer::Type::Paths) {
        *answered = true;
        // The dialog was never shown or finished, so it is deleted here and finished never fires.
        dialog->deleteLater();
        callback(answer->pathList().value(0));
        return;
    }
    // applyTo may finish the dialog, which sets answered through the finished handler; otherwise
    // the reject below runs the callback with an empty path and deletes the dialog.
    answer->applyTo(dialog);
    if (!*answered)
        dialog->reject();
}

void Window::setProjectName(QString v)
{
    // setText does not fire editingFinished, so this does not report back.
    project_name_->setText(v);
}

void Window::setOutputPath(QString v)
{
    output_path_->setText(v);
}

void Window::setLauncher(Launcher v)
{
    // A value no item carries leaves the current item; a different row is reported back through
    // launcherChanged by the combo's connection.
    selectItemData(launcher_, int(v));
}

void Window::setConfiguration(BuildConfiguration v)
{
    selectItemData(configuration_, int(v));
}

void Window::setConfigurationEnabled(bool v)
{
    configuration_->setEnabled(v);
}

void Window::setPrecision(Precision v)
{
    selectItemData(precision_, int(v));
}

void Window::setPrecisionEnabled(bool v)
{
    precision_->setEnabled(v);
}

void Window::setPrecisionVisible(bool v)
{
    // Keyed by the field widget, as it was passed to addRow.
    common_layout_->setVisibleRow(precision_, v);
}

void Window::setStartWorld(Korvane::KGUID v)
{
    start_world_->changeGUID(v);
}

void Window::setPrecompileShaders(bool v)
{
    precompile_shaders_->setChecked(v);
}

void Window::setPrecompileShadersVisible(bool v)
{
    common_layout_->setVisibleRow(precompile_shaders_, v);
}

void Window::setCopyRules(CopyRuleList v)
{
    copy_rules_->setRules(v);
}

void Window::setBanner(Korvane::KGUID v)
{
    banner_->changeGUID(v);
}

void Window::setBannerVisible(bool v)
{
    // Keyed by the ResettableWidget row, the widget that addRow placed, not the asset field inside
    // it.
    launcher_layout_->setVisibleRow(banner_row_, v);
}

void Window::setAppIcon(Korvane::KGUID v)
{
    app_icon_->changeGUID(v);
}

void Window::setAppIconVisible(bool v)
{
    common_layout_->setVisibleRow(app_icon_row_, v);
}

void Window::setVROpen(bool v)
{
    vr_open_->setCheckState(v ? Qt::Checked : Qt::Unchecked);
}

void Window::setVRVarjo(bool v)
{
    vr_varjo_->setCheckState(v ? Qt::Checked : Qt::Unchecked);
}

void Window::setVRVarjoVisible(bool v)
{
    launcher_layout_->setVisibleRow(vr_varjo_, v);
}

void Window::setVROpenXR(bool v)
{
    vr_openxr_->setCheckState(v ? Qt::Checked : Qt::Unchecked);
}

void Window::setVROpenXRVisible(bool v)
{
    launcher_layout_->setVisibleRow(vr_openxr_, v);
}

// Ticks the rows whose resolutions appear in `resolutions`, matched in order: the search resumes
// after the last match, so each entry ticks at most one row. With rows A, B, C, D, resolutions {B,
// D} and selected 1, B is ticked as position 0 and D as position 1, so row 3 becomes current; {D,
// B} ticks only B.
void Window::setResolutions(QVector<Resolution> resolutions, int selected)
{
    const int rows = resolutions_model_->rowCount();
    // Stays -1 when `selected` is negative or past the ticked rows, and then the current row is
    // left as it was.
    int selected_row = -1;
    {
        // Blocked so the per-row setData calls do not each fire the handler that emits
        // resolutionsChanged; one dataChanged over all rows follows the block.
        const QSignalBlocker blocker(resolutions_model_);
        int from = 0;
        int checked = 0;
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = resolutions_model_->index(row);
            const QVariant v = index.data(ResolutionsModel::ResolutionRole);
            KORVANE_ASSERT_MSG(v.isValid(), "v.isValid()");
            const Resolution res = v.value<Resolution>();
            KORVANE_ASSERT_MSG(res.isValid(), "res.isValid()");
            const int found = resolutions.indexOf(res, from);
            resolutions_model_->setData(index, found >= 0 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            if (found < 0)
                continue;
            from = found + 1;
            // checked counts the rows ticked so far; the one at position `selected` becomes the
            // current row.
            if (checked++ == selected)
                selected_row = row;
        }
    }
    // Sent after the blocker is gone, so the view repaints and the handler reports the new ticks
    // and position once.
    emit resolutions_model_->dataChanged(resolutions_model_->index(0), resolutions_model_->index(rows - 1),
                                         {Qt::CheckStateRole});
    // `selected` is a position among the checked resolutions, as resolutionIndexChanged gives it.
    if (selected_row >= 0)
        resolution_->setCurrentIndex(selected_row);
}

void Window::setFullscreenMode(FullscreenMode v)
{
    selectItemData(fullscreen_, int(v));
}

void Window::setVideoDebug(VideoDebug v)
{
    selectItemData(video_debug_, int(v));
}

void Window::setVideoDebugVisible(bool v)
{
    launcher_layout_->setVisibleRow(video_debug_, v);
}

void Window::setBinary(Binary v)
{
    selectItemData(binary_, int(v));
}

void Window::setBinaryEnabled(bool v)
{
    binary_->setEnabled(v);
}

void Window::setBinaryVisible(bool v)
{
    launcher_layout_->setVisibleRow(binary_, v);
}

void Window::setReleaseFile(QString v)
{
    release_file_->setText(v);
}

void Window::setReleaseFileVisible(bool v)
{
    launcher_layout_->setVisibleRow(release_label_, v);
}

void Window::setDevFile(QString v)
{
    dev_file_->setText(v);
}

void Window::setDevFileVisible(bool v)
{
    launcher_layout_->setVisibleRow(dev_label_, v);
}

void Window::setDebugFile(QString v)
{
    debug_file_->setText(v);
}

void Window::setDebugFileVisible(bool v)
{
    launcher_layout_->setVisibleRow(debug_label_, v);
}

void Window::setArguments(QString v)
{
    // setPlainText announces even an equal text; only a change is an edit.
    if (arguments_->toPlainText() != v)
        arguments_->setPlainText(v);
}

void Window::setDeleteUnused(bool v)
{
    // setChecked does not fire clicked, so deleteUnusedChanged is not sent back.
    delete_unused_->setChecked(v);
}

void Window::setAssetWildcards(AssetWildcardList wildcards)
{
    wildcards_->setWildcards(wildcards);
}

void Window::setPackEnabled(bool v)
{
    // As with the other header checkbox, setChecked leaves packEnabledChanged silent.
    pack_enabled_->setChecked(v);
}

void Window::setPackExcludeExtensions(Korvane::Vector<Korvane::String> v)
{
    // setExcludes is silent, so the list is not sent back through packExcludeExtensionsChanged.
    pack_excludes_->setExcludes(PackExcludesWidget::Extensions, v);
}

void Window::setPackExcludeDirs(Korvane::Vector<Korvane::String> v)
{
    pack_excludes_->setExcludes(PackExcludesWidget::Dirs, v);
}

void Window::setPackExcludeFiles(Korvane::Vector<Korvane::String> v)
{
    pack_excludes_->setExcludes(PackExcludesWidget::Files, v);
}

} // namespace build
