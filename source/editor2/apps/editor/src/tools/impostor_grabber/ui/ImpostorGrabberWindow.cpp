/*
 * The impostor creator's panel, built the first time it is shown or used. It holds a check box,
 * postfix and extension row for each map, radio pairs after the albedo, normal and translucence
 * rows, and six settings combos, all saved and restored in the editor settings by object name.
 * Create is enabled only when exactly one node with a nonzero bound radius is selected and at
 * least one row is checked. Create asks for a save path, fills a `GrabberTool`'s parameters from
 * the widgets, starts it, and follows it with a progress dialog. On finish or out of memory it
 * reports the outcome and lets the tool go.
 */
#include <tools/impostor_grabber/ui/ImpostorGrabberWindow.h>

#include <tools/impostor_grabber/GrabberTool.h>

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/widgets/CheckBox.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/FormScrollArea.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/windows/View.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneWorld.h>

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Where the window's inputs are kept in the editor settings.
const QString FORM_KEY = QStringLiteral("tools/impostor_creator");

// One map row of the Textures group. The `*_name` fields are object names, which the settings use
// as keys. A `texture_only` row offers only ".texture".
struct MapRow
{
    const char *text;
    const char *name;
    bool checked;
    const char *postfix_name;
    const char *postfix;
    const char *extension_name;
    bool texture_only;
    const char *tooltip;
    const char *postfix_tooltip;
};

// A row's index here is the index used by `RowTypes`, `RowPair` and `Pairs::after_row`, so
// reordering rows means updating those tables too.
const MapRow Rows[] = {
    {QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "Final Image"), "final", false, "final_postfix", "_final", "final_ext",
     false,
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Enables generation of the final image (model as is) for the impostor.</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Postfix for the final image name.</p>")},
    {QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "Albedo"), "albedo", true, "albedo_postfix", "_alb", "albedo_ext", false,
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Enables generation of the albedo texture for the impostor.</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Postfix for the albedo texture name.</p>")},
    {QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "Normal"), "normal", true, "normal_postfix", "_n", "normal_ext", false,
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Enables generation of the normal texture for the impostor.</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Postfix for the normals texture name.</p>")},
    {QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "Shading"), "shading", true, "shading_postfix", "_sh", "shading_ext",
     false,
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Enables generation of the shading texture for the impostor.</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Postfix for the shading texture name.</p>")},
    {QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "Baked AO"), "ao", false, "ao_postfix", "_baked_ao", "ao_ext", false,
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Enables generation of the baked AO texture for the impostor.</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Postfix for the baked ambient occlusion texture name.</p>")},
    {QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "SSAO"), "ssao", false, "ssao_postfix", "_ao", "ssao_ext", false,
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Enables generation of the SSAO texture (not ray-traced SSAO)  for the impostor.</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Postfix for the SSAO (not ray-traced SSAO) texture name.</p><p><b>Notice:</b> <em>SSAO "
                       "texture is automatically applied in the material if there is no baked AO texture.</em></p>")},
    {QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "Translucence"), "translucence", true, "translucence_postfix", "_t",
     "translucence_ext", false,
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Enables generation of the translucence texture for the impostor.</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Postfix for the translucence texture name.</p>")},
    {QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "Depth"), "depth", true, "depth_postfix", "_depth", "depth_ext", true,
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Specifies if the depth texture should be generated for the impostor.</p><p>This texture "
                       "significantly improves the look of grabbed impostors so you can keep \"fake\" trees at a "
                       "closer range at a little cost (useful for vegetation).</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Postfix for the depth texture name.</p>")},
    {QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "Opacity Lerp Map"), "opacity", true, "opacity_postfix", "_opacity",
     "opacity_ext", true,
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Specifies if an additional texture should be generated for the impostor. This texture is "
                       "used for smooth linear interpolation when the camera rotates around the object avoiding "
                       "abrupt switching between the sprites.</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Postfix for the opacity lerp map name.</p>")},
};
constexpr int NumRows = int(sizeof(Rows) / sizeof(Rows[0]));

// A radio pair placed after row `after_row`; its first button selects column 0 of that row's
// `RowTypes` entry.
struct ChoicePair
{
    int after_row;
    const char *first_text, *first_name, *first_tooltip;
    const char *second_text, *second_name, *second_tooltip;
};

// The order here gives the pair index that `RowPair` stores, and the `after_row` values rise, so
// `radio_pairs_` is filled in this same order.
const ChoicePair Pairs[] = {
    {1, QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "With SSAO"), "albedo_with_ssao",
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Grabbed albedo texture stores color values multiplied by the SSAO coefficient.</p><p>Makes "
                       "it possible to improve the relief effect of the impostor.</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "Without SSAO"), "albedo_without_ssa",
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Grabbed albedo texture simply stores color values from the albedo buffer.</p><p>When "
                       "selected, generated impostors look brighter.</p>")},
    {2, QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "For Vegetation"), "normal_vegetation",
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Grabbed normal texture will look rounded (i.e. it differs from the normal data stored in "
                       "the normal buffer).</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "For Other Objects"), "normal_simple",
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Grabbed normal texture simply stores values from the normal buffer.</p>")},
    {6, QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "For Vegetation"), "translucence_vegetation",
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Grabbed translucence texture stores information on vegetation translucence. It imitates "
                       "translucency of a tree crown at the edges.</p>"),
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "For Other Objects"), "translucence_simple",
     QT_TRANSLATE_NOOP("ImpostorGrabberWindow",
                       "<p>Grabbed translucence texture simply stores data from the translucence buffer.</p>")},
};

// Task types of the rows; rows 1, 2 and 6 take the first when their pair's first button is on.
constexpr int RowTypes[NumRows][2] = {{0, 0}, {3, 2}, {5, 4}, {7, 7}, {8, 8}, {9, 9}, {11, 10}, {12, 12}, {13, 13}};
// The pair of each row, or -1 for none. For example, Normal (row 2) with "For Other Objects"
// checked reads pair 1's second button, which gives task type 4.
constexpr int RowPair[NumRows] = {-1, 0, 1, -1, -1, -1, 2, -1, -1};

// These are offered on every row that is not texture-only, with ".tiff" chosen by default.
const QStringList ImageExtensions = {".tga", ".png", ".dds", ".psd", ".tiff"};

// For example, `SupersamplingValues` with the pattern "%1x" gives "1x", "2x", "4x", "8x".
QStringList numbers(const std::vector<QVariant> &values, const QString &pattern = QStringLiteral("%1"))
{
    QStringList texts;
    for (const QVariant &v : values)
        texts.append(pattern.arg(v.toString()));
    return texts;
}

// Combo items are built from these tables in order, so a combo's index is the value's index. The
// initial indices pick 4096, 8, 4, 4, 1.0 and 16, the same values `createImpostor` falls back to.
const std::vector<QVariant> ResolutionValues = {32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384};
const std::vector<QVariant> PhiValues = {4, 8, 16, 32, 64};
const std::vector<QVariant> SupersamplingValues = {1, 2, 4, 8};
const std::vector<QVariant> ThetaValues = {1, 2, 4, 8, 16};
// The entries follow the order of the "1/4" to "4/1" texts in `createSettingsGroup`.
const std::vector<QVariant> AspectValues = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
const std::vector<QVariant> PaddingValues = {8, 16, 32, 64, 128, 256};

// These are only marked for translation here; `tr` translates them where they are used.
const char *const ResolutionTooltip = QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Resolution of the grabbed texture.</p>");
const char *const PhiTooltip = QT_TRANSLATE_NOOP(
    "ImpostorGrabberWindow", "<p>Number of frames to be grabbed into the impostor texture, when the camera rotates "
                             "horizontally around the object.</p>");
const char *const SupersamplingTooltip = QT_TRANSLATE_NOOP(
    "ImpostorGrabberWindow",
    "<p>Number of samples per pixel used for supersampling.</p><p>Grabbed image is rendered in higher resolution "
    "(<em>N</em> times bigger) and than downsampled to the specified size. <em>Higher</em> values provide better "
    "aliasing reduction.</p>");
const char *const ThetaTooltip = QT_TRANSLATE_NOOP(
    "ImpostorGrabberWindow", "<p>Number of frames to be grabbed into the impostor texture, when the camera rotates "
                             "vertically around the object.</p>");
const char *const AspectTooltip = QT_TRANSLATE_NOOP(
    "ImpostorGrabberWindow",
    "<p>Aspect ratio (width/height) of the grabbed textures.</p><p>This parameter affects the size of the impostor "
    "texture cell that stores each grabbed frame.</p><p><ul><li>If you grab impostors for an object having its "
    "height significantly greater than width (e.g. pine tree, lamp post, etc.), use <b>4/1</b> aspect.</li><li>Vice "
    "versa, for horizontal objects (e.g. fallen pine tree) the value of <b>1/4</b>  should be used.</li><li>If the "
    "original object's width and height are almost the same (e.g. spherical or cuboid-shaped objects), use the "
    "aspect of <b>1/1</b>.</li></ul></p>");
const char *const PaddingTooltip =
    QT_TRANSLATE_NOOP("ImpostorGrabberWindow", "<p>Texture padding.</p><p>The recommended value is <b>256</b>.</p>");

// The table value at a combo's current item; `fallback` without one (a restore that matched no
// item).
QVariant valueOf(const ComboBox *combo, const std::vector<QVariant> &values, const QVariant &fallback)
{
    // A restore that matched no item leaves the index at -1, which gives `fallback`.
    const int index = combo->currentIndex();
    return index >= 0 && size_t(index) < values.size() ? values[size_t(index)] : fallback;
}

} // namespace

ImpostorGrabberWindow::ImpostorGrabberWindow(QWidget *parent)
    : QWidget(parent)
{
    // The panel is not built here; `ensurePanel` builds it on first show or on `createImpostor`.
    setObjectName(QStringLiteral("ImpostorGrabberWindow"));
    setWindowTitle(tr("Impostors Creator"));
    setGeometry(0, 0, 334, 500);
}

ImpostorGrabberWindow::~ImpostorGrabberWindow() = default;

void ImpostorGrabberWindow::setVisible(bool visible)
{
    // The panel is built before the widget becomes visible, so the first show already has content.
    if (visible)
        ensurePanel();
    QWidget::setVisible(visible);
}

void ImpostorGrabberWindow::ensurePanel()
{
    // `create_button_` is set only by `createCreateButton`, so a non-null button means the panel
    // exists.
    if (create_button_)
        return;
    auto *scroll = new FormScrollArea(this);
    scroll->setWidget(createPanel());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);

    // Ticking a row, like a selection change, can switch Create on or off.
    for (const TextureRow &row : texture_rows_)
        connect(row.check_box, &QAbstractButton::toggled, this, &ImpostorGrabberWindow::updateCreateButton);
    // Without a selection instance, only row toggles and restores refresh the button.
    if (KorvaneEditor::Selection *selection = KorvaneEditor::Selection::instance())
        connect(selection, &KorvaneEditor::Selection::changed, this, &ImpostorGrabberWindow::updateCreateButton);
    connect(create_button_, &QPushButton::clicked, this, &ImpostorGrabberWindow::onCreateClicked);
    // The settings are restored only if `restoreSettings` ran before the panel existed. They
    // override the defaults the rows and combos were built with.
    if (settings_)
        settings_->restoreForm(this, FORM_KEY);
    // This is called explicitly so that the button matches the restored state and the current
    // selection.
    updateCreateButton();
}

QWidget *ImpostorGrabberWindow::createPanel()
{
    auto *panel = new QWidget;
    panel->setGeometry(0, 0, 300, 610);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createTexturesGroup());
    layout->addWidget(createSettingsGroup());
    layout->addWidget(createCreateButton());
    layout->addStretch();
    widgets::factory::createHelpButton(QStringLiteral("editor2/tools/impostors_creator/"), create_button_, false);
    return panel;
}

QWidget *ImpostorGrabberWindow::createTexturesGroup()
{
    auto *group = new QGroupBox(tr("Textures"));
    group->setObjectName(QStringLiteral("textures_group"));
    auto *form = new QFormLayout(group);
    for (int row = 0; row < NumRows; ++row) {
        // Each pair is inserted right after its row; for example, the Albedo row is followed by
        // "With SSAO" / "Without SSAO".
        createTextureRow(form, row);
        for (int pair = 0; pair < int(sizeof(Pairs) / sizeof(Pairs[0])); ++pair) {
            if (Pairs[pair].after_row == row)
                createRadioPair(form, pair);
        }
    }
    return group;
}

void ImpostorGrabberWindow::createTextureRow(QFormLayout *form, int row)
{
    const MapRow &entry = Rows[row];
    auto *check_box = new CheckBox(tr(entry.text), this);
    check_box->setChecked(entry.checked);
    check_box->setToolTip(tr(entry.tooltip));
    // The object name is the key under which `saveForm` and `restoreForm` keep this box.
    check_box->setObjectName(QLatin1String(entry.name));
    auto *postfix = new QLineEdit(QLatin1String(entry.postfix), this);
    postfix->setToolTip(tr(entry.postfix_tooltip));
    postfix->setObjectName(QLatin1String(entry.postfix_name));
    auto *extension = new ComboBox(this);
    extension->addItems(entry.texture_only ? QStringList{QStringLiteral(".texture")} : ImageExtensions);
    extension->setCurrentText(entry.texture_only ? QStringLiteral(".texture") : QStringLiteral(".tiff"));
    extension->setToolTip(tr("Texture file format"));
    extension->setObjectName(QLatin1String(entry.extension_name));
    auto *fields = new QHBoxLayout;
    fields->addWidget(postfix, 1);
    fields->addWidget(extension);
    form->addRow(check_box, fields);
    // `texture_rows_` is filled in row order, so `createImpostor` indexes it by row.
    texture_rows_.push_back({check_box, postfix, extension});
}

void ImpostorGrabberWindow::createRadioPair(QFormLayout *form, int pair)
{
    const ChoicePair &entry = Pairs[pair];
    auto *first = new QRadioButton(tr(entry.first_text), this);
    first->setToolTip(tr(entry.first_tooltip));
    first->setObjectName(QLatin1String(entry.first_name));
    // The first button starts checked, so a row with a pair defaults to column 0 of its task
    // types.
    first->setChecked(true);
    auto *second = new QRadioButton(tr(entry.second_text), this);
    second->setToolTip(tr(entry.second_tooltip));
    second->setObjectName(QLatin1String(entry.second_name));
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 0, 0);
    buttons->addWidget(first);
    buttons->addWidget(second);
    form->addRow(buttons);
    // The exclusive group keeps exactly one button of the pair checked.
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(first);
    group->addButton(second);
    radio_pairs_.push_back({first, second, group});
}

QWidget *ImpostorGrabberWindow::createSettingsGroup()
{
    auto *group = new QGroupBox(tr("Settings"));
    group->setObjectName(QStringLiteral("settings_group"));
    auto *grid = new QGridLayout(group);
    // Columns 1 and 3 hold the combos, so they take the extra width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    const QStringList aspect_texts = {QStringLiteral("1/4"), QStringLiteral("1/2"), QStringLiteral("1/1"),
                                      QStringLiteral("2/1"), QStringLiteral("4/1")};
    // The grid places labels at columns 0 and 2 and each combo one column to the right of its
    // label.
    const struct
    {
        const char *label;
        const char *name;
        QStringList texts;
        int initial;
        const char *tooltip;
        int row, column;
        ComboBox **combo;
    } parameters[] = {
        {QT_TR_NOOP("Resolution"), "resolution", numbers(ResolutionValues), 7, ResolutionTooltip, 0, 0, &resolution_combo_},
        {QT_TR_NOOP("Phi"), "phi", numbers(PhiValues), 1, PhiTooltip, 0, 2, &phi_combo_},
        {QT_TR_NOOP("Supersampling"), "supersampling", numbers(SupersamplingValues, QStringLiteral("%1x")), 2,
         SupersamplingTooltip, 1, 0, &supersampling_combo_},
        {QT_TR_NOOP("Theta"), "theta", numbers(ThetaValues), 2, ThetaTooltip, 1, 2, &theta_combo_},
        {QT_TR_NOOP("Aspect"), "aspect", aspect_texts, 2, AspectTooltip, 2, 0, &aspect_combo_},
        {QT_TR_NOOP("Padding"), "padding", numbers(PaddingValues), 1, PaddingTooltip, 2, 2, &padding_combo_},
    };
    for (const auto &p : parameters) {
        auto *combo = new ComboBox(this);
        combo->setObjectName(QLatin1String(p.name));
        combo->setToolTip(tr(p.tooltip));
        combo->addItems(p.texts);
        combo->setCurrentIndex(p.initial);
        grid->addWidget(new QLabel(tr(p.label)), p.row, p.column);
        grid->addWidget(combo, p.row, p.column + 1);
        *p.combo = combo;
    }
    return group;
}

QPushButton *ImpostorGrabberWindow::createCreateButton()
{
    create_button_ = new QPushButton(tr("Create"));
    create_button_->setToolTip(tr("<p>Create impostor for the selected object.</p>"));
    create_button_->setObjectName(QStringLiteral("create"));
    return create_button_;
}

void ImpostorGrabberWindow::restoreSettings(EditorSettings &settings)
{
    // Only a pointer is kept, so the settings object must outlive the window if the panel is built
    // later.
    settings_ = &settings;
    // Before the panel exists there are no widgets to restore; `ensurePanel` restores them when it
    // builds them.
    if (!create_button_)
        return;
    settings.restoreForm(this, FORM_KEY);
    updateCreateButton();
}

void ImpostorGrabberWindow::saveSettings(EditorSettings &settings) const
{
    // A window never shown changed nothing of what is kept.
    if (create_button_)
        settings.saveForm(this, FORM_KEY);
}

Korvane::Ptr<Korvane::Node> ImpostorGrabberWindow::selectedNode()
{
    const KorvaneEditor::SelectorNodes *selector = KorvaneEditor::Selection::getSelectorNodes();
    // Anything other than exactly one selected node gives an empty pointer.
    if (!selector || selector->getNodes().size() != 1)
        return {};
    return selector->getNodes()[0];
}

void ImpostorGrabberWindow::updateCreateButton()
{
    bool enabled = false;
    if (const Korvane::Ptr<Korvane::Node> node = selectedNode()) {
        // Spatial data is updated before the world bound sphere is read.
        Korvane::World::updateSpatial();
        // A node whose bound radius is at most 1e-6 keeps Create disabled, however many rows are
        // checked.
        if (node->getWorldBoundSphere().radius > double(1e-6f)) {
            for (const TextureRow &row : texture_rows_)
                enabled = enabled || row.check_box->isChecked();
        }
    }
    create_button_->setEnabled(enabled);
}

void ImpostorGrabberWindow::onCreateClicked()
{
    // Without an asset presenter, the click does nothing.
    if (!depr::g.asset_presenter)
        return;
    // The path chosen in the save dialog is passed to `createImpostor` split into its directory
    // and its base name.
    depr::g.asset_presenter->showSaveDialog(
        [this](const QString &path) { createImpostor(core::pathname(path), core::getBasename(path)); }, QString(),
        QStringList(), nullptr, QString(), Korvane::KGUID(), true, false);
}

int ImpostorGrabberWindow::taskType(int row) const
{
    const int pair = RowPair[row];
    const bool first = pair < 0 || radio_pairs_[size_t(pair)].first->isChecked();
    // A row without a pair uses column 0. For example, Albedo with "Without SSAO" checked gives
    // type 2, and with "With SSAO" checked gives type 3.
    return RowTypes[row][first ? 0 : 1];
}

void ImpostorGrabberWindow::createImpostor(const QString &directory, const QString &name)
{
    SOFT_ASSERT(!name.isEmpty());
    // The parameters are read from the panel's widgets, so it must exist even if the window was
    // never shown.
    ensurePanel();
    const Korvane::Ptr<Korvane::Node> node = selectedNode();
    // The selection is read again here, since it may have changed while the save dialog was open.
    if (!node)
        return;

    auto *tool = new Impostors::GrabberTool(this);
    tool->setNode(node);
    Impostors::GrabberTool::Params &params = tool->params();
    params.directory = directory;
    // Each fallback matches its combo's initial value.
    params.resolution = valueOf(resolution_combo_, ResolutionValues, 4096).toInt();
    params.supersampling = valueOf(supersampling_combo_, SupersamplingValues, 4).toInt();
    params.numPhi = valueOf(phi_combo_, PhiValues, 8).toInt();
    params.numTheta = valueOf(theta_combo_, ThetaValues, 4).toInt();
    params.aspect = valueOf(aspect_combo_, AspectValues, 1.0f).toFloat();
    params.padding = valueOf(padding_combo_, PaddingValues, 16).toInt();
    for (int row = 0; row < NumRows; ++row) {
        const TextureRow &texture = texture_rows_[size_t(row)];
        if (texture.check_box->isChecked()) {
            // The output name is the base name, the trimmed postfix and the extension. For
            // example, "pine" with Albedo's defaults and "With SSAO" gives "pine_alb.tiff" under
            // task type 3.
            params.outputs[size_t(taskType(row))] =
                name + texture.postfix_edit->text().trimmed() + texture.extension_combo->currentText();
        }
    }
    // The dialog follows a bake that runs: a tool that cannot start goes at once.
    if (!tool->start()) {
        delete tool;
        return;
    }

    // The dialog is parented to the main window, not to this panel.
    auto *dialog = new QProgressDialog(depr::gui.main_window);
    dialog->setWindowTitle(tr("Impostor Creator"));
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog->setLabelText(tr("Grabbing Impostor Textures..."));
    dialog->setRange(0, 100);
    dialog->open();
    // Progress arrives in [0, 1] and is scaled to the dialog's range of 0 to 100.
    connect(tool, &Impostors::GrabberTool::progress, dialog, [dialog](float v) { dialog->setValue(int(v * 100.0f)); });
    // A cancel deletes the tool later and shows no report.
    connect(dialog, &QProgressDialog::canceled, this, [this, tool, dialog] {
        tool->cancel();
        tool->deleteLater();
        dialog->hide();
        dialog->deleteLater();
        activateWindow();
        raise();
    });
    const auto close_dialog = [this, dialog] {
        dialog->hide();
        dialog->deleteLater();
        activateWindow();
        raise();
    };
    // The outcome is read while the signal is delivered; the `deleteLater` connected below takes
    // effect only after control returns to the event loop.
    connect(tool, &Impostors::GrabberTool::finished, this, [this, tool, close_dialog] {
        close_dialog();
        reportOutcome(*tool);
    });
    connect(tool, &Impostors::GrabberTool::failedOutOfMemory, this, [this, tool, close_dialog] {
        close_dialog();
        reportOutOfMemory(*tool);
    });
    connect(tool, &Impostors::GrabberTool::finished, tool, &QObject::deleteLater);
    connect(tool, &Impostors::GrabberTool::failedOutOfMemory, tool, &QObject::deleteLater);
}

void ImpostorGrabberWindow::reportOutOfMemory(const Impostors::GrabberTool &tool)
{
    QString text = tr("Memory ran out, so the impostor bake stopped. No impostor material or node was made and "
                      "the world is as it was. A lower resolution or supersampling needs less memory.");
    // Files written before the stop are listed so the user knows they exist on disk.
    const QStringList &saved = tool.outcome().savedBeforeFailure;
    if (!saved.isEmpty()) {
        text += QStringLiteral("\n\n") +
                tr("These textures had been written when it stopped:\n%1").arg(saved.join(QLatin1Char('\n')));
    }
    core::MessageBox::warning(this, tr("Impostor Creator"), text);
}

void ImpostorGrabberWindow::reportOutcome(const Impostors::GrabberTool &tool)
{
    const Impostors::GrabberTool::Outcome &outcome = tool.outcome();
    QStringList problems;
    if (!outcome.failedSaves.isEmpty()) {
        problems.append(tr("These textures could not be written, so they were not imported:\n%1")
                            .arg(outcome.failedSaves.join(QLatin1Char('\n'))));
    }
    if (outcome.materialFailed) {
        problems.append(tr("The impostor material could not be made, so no impostor node was added. Check that "
                           "the engine's impostor base materials are in the project and that the folder can be "
                           "written."));
    }
    // A bake with no failed save and a material that was made shows no message.
    if (!problems.isEmpty())
        core::MessageBox::warning(this, tr("Impostor Creator"), problems.join(QStringLiteral("\n\n")));
}
