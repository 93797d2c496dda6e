/*
 * Builds and drives the similar-assets tab. The constructor connects the searcher's finish, the
 * editor selection and the per-frame update, while the widgets wait for the first widget() call,
 * so each handler that touches widgets either checks them or is reachable only through them.
 * Refresh copies the widgets into the settings and saves them. It then hands the searcher the
 * directory, the threshold, both resolutions as numbers and the chosen types, and starts the
 * search. onFrame advances the search and the progress bar, and the finish turns the result groups
 * into tree rows.
 */
#include <cleaner/ui/SimilarTab.h>
#include <cleaner/ui/ToolButton.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/dialogs/Dialogs.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/widgets/LabelFieldLayout.h>
#include <editor_core/widgets/SpinBox.h>
#include <editor_core/widgets/TreeItemView.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <korvane/KorvaneString.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cleaner {

namespace {

// The threshold's spin box and slider both use this range, and a stored threshold outside it is
// clamped by the spin box.
constexpr int MinThreshold = 60;
constexpr int MaxThreshold = 100;
constexpr int ButtonWidth = 200;

// A stored index limited to the list; a negative one takes the default entry.
int comboIndex(int stored, int count, int fallback)
{
    // For example, a stored index of 5 in a list of four entries gives 3, and a stored index of -1
    // gives the fallback.
    return stored < 0 ? fallback : std::min(stored, count - 1);
}

} // namespace

// Members are built in declaration order, so settings_ has loaded its values before filter_
// receives its address.
SimilarTab::SimilarTab(as::AssetManager *asset_manager, Thumbnails *thumbnails)
    : asset_manager_(asset_manager)
    , filter_(&settings_)
    , searcher_(asset_manager)
    , model_(asset_manager, thumbnails)
{
    connect(&searcher_, &SimilarSearcher::finished, this, &SimilarTab::onSearchFinished);
    if (KorvaneEditor::Selection *selection = KorvaneEditor::Selection::instance())
        connect(selection, &KorvaneEditor::Selection::changed, this, &SimilarTab::onEditorSelectionChanged);
    // Without an editor logic no frames arrive, and onFrame never runs.
    if (depr::g.editor)
        connect(depr::g.editor, &EditorLogic::onUpdate, this, &SimilarTab::onFrame);
}

SimilarTab::~SimilarTab()
{
    // widget_ is made without a parent, so the tab owns it. Deleting it here, before the members
    // are destroyed, removes the tree view while model_ still exists.
    delete widget_;
}

QWidget *SimilarTab::widget()
{
    if (!widget_)
        createWidget();
    return widget_;
}

void SimilarTab::createWidget()
{
    // The child widgets below are made without parents, and widget_ takes them over when the
    // layouts are installed in it.
    widget_ = new QWidget;
    widget_->setObjectName(QStringLiteral("similar_assets_tab"));
    refresh_button_ = new QPushButton(tr("Refresh"));
    cancel_button_ = new QPushButton(tr("Cancel"));
    directory_edit_ = new QLineEdit(QString::fromUtf8(settings_.dir_.get()));
    directory_edit_->setObjectName(QStringLiteral("directory"));
    threshold_spin_ = new SpinBox;
    threshold_spin_->setObjectName(QStringLiteral("threshold"));
    threshold_spin_->setRange(MinThreshold, MaxThreshold);
    compared_resolution_combo_ = new QComboBox;
    compared_resolution_combo_->setObjectName(QStringLiteral("compared_resolution"));
    compared_resolution_combo_->addItems({QStringLiteral("32"), QStringLiteral("64"), QStringLiteral("128"),
                                          QStringLiteral("256")});
    preview_resolution_combo_ = new QComboBox;
    preview_resolution_combo_->setObjectName(QStringLiteral("preview_resolution"));
    preview_resolution_combo_->addItems({QStringLiteral("256"), QStringLiteral("512"), QStringLiteral("1024")});

    tree_view_ = new TreeItemView;
    tree_view_->setModel(&model_);
    tree_view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_view_->setContextMenuPolicy(Qt::CustomContextMenu);
    tree_view_->header()->hide();
    // The view creates its selection model in setModel, so this connection has to come after that
    // call.
    connect(tree_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SimilarTab::onTreeSelectionChanged);
    connect(tree_view_, &QWidget::customContextMenuRequested, this, &SimilarTab::showContextMenu);

    icon_size_slider_ = new QSlider(Qt::Horizontal);
    icon_size_slider_->setRange(32, 256);
    // The connection is made before the value is set, so setValue(128) reaches the view. The
    // slider starts at its minimum of 32, and 128 differs, so valueChanged fires.
    connect(icon_size_slider_, &QAbstractSlider::valueChanged, tree_view_,
            [this](int value) { tree_view_->setIconSize(QSize(value, value)); });
    icon_size_slider_->setValue(128);

    similarity_label_ = new QLabel(QStringLiteral("0%"));
    similarity_label_->setObjectName(QStringLiteral("similarity"));
    progress_bar_ = new QProgressBar;
    progress_bar_->setRange(0, 100);
    progress_bar_->hide();

    auto *layout = new QVBoxLayout(widget_);
    // These helpers place the buttons, combos and label made above, so they must run after those
    // are created.
    layout->addWidget(createRefreshRow());
    layout->addLayout(createFields());
    layout->addWidget(progress_bar_);
    layout->addWidget(tree_view_);
    layout->addWidget(icon_size_slider_);

    connect(refresh_button_, &QPushButton::pressed, this, &SimilarTab::startSearch);
    // Cancel only forwards the request to the searcher. The tab returns to idle only in
    // onSearchFinished.
    connect(cancel_button_, &QPushButton::pressed, this, [this] { searcher_.cancel(); });
}

QWidget *SimilarTab::createRefreshRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    core::setButtonMinWidth(refresh_button_, ButtonWidth);
    core::setButtonMinWidth(cancel_button_, ButtonWidth);
    // The cancel button stays hidden until setSearching(true) shows it in place of Refresh.
    cancel_button_->hide();
    layout->addStretch();
    layout->addWidget(refresh_button_);
    layout->addWidget(cancel_button_);
    layout->addStretch();
    layout->addWidget(widgets::factory::createHelpButton(QStringLiteral("editor2/cleaner/#similar_assets"), nullptr, false));
    return row;
}

QLayout *SimilarTab::createFields()
{
    auto *fields = new LabelFieldLayout;
    fields->addRow(new QLabel(tr("Directory")), createDirectoryField());
    fields->addRow(new QLabel(tr("Similarity Threshold(%)")), createThresholdField());
    // The preview combo takes its index from resolution_, and an index below zero falls back to
    // the first entry, "256".
    preview_resolution_combo_->setCurrentIndex(comboIndex(settings_.resolution_, preview_resolution_combo_->count(), 0));
    fields->addRow(new QLabel(tr("Preview Resolution")), preview_resolution_combo_);
    // The compared-resolution combo takes its index from blocks_, and an index below zero falls
    // back to index 2, "128".
    compared_resolution_combo_->setCurrentIndex(comboIndex(settings_.blocks_, compared_resolution_combo_->count(), 2));
    fields->addRow(new QLabel(tr("Resolution Of Compared Images")), compared_resolution_combo_);
    fields->addRow(new QLabel(tr("Similarity")), similarity_label_);
    return fields;
}

QLayout *SimilarTab::createDirectoryField()
{
    auto *layout = new QHBoxLayout;
    layout->addWidget(directory_edit_);
    QToolButton *browse = makeToolButton("browse_directory", ":/images/icon_folder.png", tr("Select a target directory to be checked"));
    connect(browse, &QToolButton::clicked, this, &SimilarTab::browseDirectory);
    layout->addWidget(browse);
    QToolButton *reset = makeToolButton("reset_directory", ":/images/icon_revert.png", tr("Reset target directory selection"));
    // An empty field stands for the whole project.
    connect(reset, &QToolButton::clicked, directory_edit_, &QLineEdit::clear);
    layout->addWidget(reset);
    QToolButton *filter = makeToolButton("type_filter", ":/images/icon_filter.png", QString());
    filter->setMenu(filter_.menu());
    // The filter button has no action of its own, so any click opens filter_'s type menu.
    filter->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(filter);
    return layout;
}

QLayout *SimilarTab::createThresholdField()
{
    auto *layout = new QHBoxLayout;
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setRange(MinThreshold, MaxThreshold);
    // The two connections keep the spin box and slider equal. The loop stops because setting a
    // value equal to the current one emits no change.
    connect(threshold_spin_, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
    connect(slider, &QSlider::valueChanged, threshold_spin_, &QSpinBox::setValue);
    threshold_spin_->setValue(settings_.threshold_);
    // This covers the case where the stored threshold equals the spin box's starting value, so no
    // signal has moved the slider yet.
    slider->setValue(threshold_spin_->value());
    layout->addWidget(threshold_spin_);
    layout->addWidget(slider);
    return layout;
}

void SimilarTab::browseDirectory()
{
    Dialogs::browseDirectory(
        [this](const QString &path) {
            // Picking the data root itself clears the field, the same as the reset button does.
            // Other folders are shown relative to the data path.
            if (core::normalizeDirPath(path) == fs::getDataPath())
                directory_edit_->clear();
            else
                directory_edit_->setText(fs::relDataPath(path));
        },
        nullptr, tr("Select Directory"), Korvane::KGUID(), Dialogs::Modal);
}

void SimilarTab::startSearch()
{
    settings_.dir_ = Korvane::String(core::normalizeDirPath(directory_edit_->text()).toUtf8().constData());
    settings_.threshold_ = threshold_spin_->value();
    // The settings keep combo indices, while the searcher gets the numbers shown in the combos.
    // For example, index 1 of the compared list stores 1 and passes 64 to setBlocks.
    settings_.resolution_ = preview_resolution_combo_->currentIndex();
    settings_.blocks_ = compared_resolution_combo_->currentIndex();
    settings_.saveSettings();

    searcher_.setDirectory(Korvane::String(settings_.dir_.get()));
    searcher_.setThreshold(settings_.threshold_);
    searcher_.setPreviewResolution(Korvane::String::atoi(preview_resolution_combo_->currentText().toUtf8().constData()));
    searcher_.setBlocks(Korvane::String::atoi(compared_resolution_combo_->currentText().toUtf8().constData()));
    searcher_.setTypes(filter_.types());
    searcher_.start();
    // Only a search that started ends the searching: one that ran out of memory starting leaves
    // the tab idle.
    setSearching(true);
    // The bar would otherwise still show the value the previous search ended with.
    progress_bar_->setValue(0);
}

void SimilarTab::onFrame()
{
    // The search advances on every editor frame, even before the tab's widgets exist.
    searcher_.update();
    // Searches start from the tab's widgets; without them there is nothing to show.
    if (progress_bar_)
        progress_bar_->setValue(int(searcher_.progress()));
}

void SimilarTab::onSearchFinished()
{
    // Idle before the groups are listed, so memory that runs out listing them leaves the tab
    // able to search again. The searcher's own first "finished" comes without a search, maybe
    // before the widgets.
    if (tree_view_)
        setSearching(false);
    QVector<Model::ItemInfo> rows;
    for (const Korvane::Vector<Korvane::KGUID> &group : searcher_.results()) {
        // A group of one asset has nothing similar to it and gets no rows.
        if (group.size() == 1)
            continue;
        for (int i = 0; i < group.size(); ++i) {
            const Korvane::KGUID &guid = group[size_t(i)];
            Model::ItemInfo row;
            row.key = guid;
            // The first asset of a group is a top row, and the others become its children. For
            // example, the group [A, B, C] gives A at the top with B and C under it.
            row.parent = i == 0 ? Korvane::KGUID() : group[0];
            const QByteArray path = asset_manager_->filePath(guid).toUtf8();
            // A row shows only the file's base name, taken from the asset manager's file path.
            row.text = QString::fromUtf8(Korvane::String::basename(path.constData()).get());
            rows.append(row);
        }
    }
    // The tree is replaced by the new rows, so an empty result clears it.
    model_.setItems(rows);
    if (tree_view_)
        tree_view_->expandAll();
}

void SimilarTab::setSearching(bool searching)
{
    // Reached only after createWidget, either through the Refresh button or behind the tree_view_
    // check in onSearchFinished.
    refresh_button_->setVisible(!searching);
    cancel_button_->setVisible(searching);
    progress_bar_->setVisible(searching);
}

Korvane::Vector<Korvane::KGUID> SimilarTab::selectedGuids() const
{
    Korvane::Vector<Korvane::KGUID> guids;
    for (const QModelIndex &index : tree_view_->selectionModel()->selectedIndexes())
        guids.append(index.data(Model::KeyRole).value<Korvane::KGUID>());
    return guids;
}

void SimilarTab::onTreeSelectionChanged()
{
    const Korvane::Vector<Korvane::KGUID> guids = selectedGuids();
    if (guids.size() == 2)
        similarity_label_->setText(QStringLiteral("%1%").arg(searcher_.similarity(guids[0], guids[1])));
    if (syncing_selection_ || !KorvaneEditor::Selection::instance())
        return;
    // The rollback sets the flag and restores it on leaving. The Selection changed signal raised
    // inside setSelector therefore returns early in onEditorSelectionChanged.
    const QScopedValueRollback<bool> syncing(syncing_selection_, true);
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorGUIDs::createRuntimesSelector(guids));
}

void SimilarTab::onEditorSelectionChanged()
{
    // A tree not made yet has no rows to select.
    const KorvaneEditor::SelectorGUIDs *selector = KorvaneEditor::Selection::getSelectorRuntimes();
    if (syncing_selection_ || !selector || !tree_view_)
        return;
    QItemSelection selection;
    for (const Korvane::KGUID &guid : selector->getGUIDs()) {
        const QModelIndex index = model_.indexOfGuid(guid);
        // Assets that have no row in this tree are skipped.
        if (index.isValid())
            selection.select(index, index);
    }
    const QScopedValueRollback<bool> syncing(syncing_selection_, true);
    // ClearAndSelect replaces the tree's selection, so an editor selection with no rows here
    // clears it. Because the flag is set, the resulting onTreeSelectionChanged only updates the
    // similarity label.
    tree_view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void SimilarTab::showContextMenu(const QPoint &point)
{
    QMenu menu;
    const struct
    {
        QString text;
        // A pointer to one of this class's four signals, all of which take the selected assets.
        void (SimilarTab::*signal)(const Korvane::Vector<Korvane::KGUID> &);
    } actions[] = {
        {tr("Show Assets Using This One"), &SimilarTab::showWhoUsesAssets},
        {tr("Show World Nodes Using This One"), &SimilarTab::showWhatNodesUseAssets},
        {tr("Show Assets Used"), &SimilarTab::showWhatAssetsUsed},
        {tr("Replace Asset Links"), &SimilarTab::replaceAssets},
    };
    for (const auto &entry : actions) {
        QAction *action = menu.addAction(entry.text);
        action->setShortcut(QKeySequence());
        const auto signal = entry.signal;
        // The member pointer is copied so the lambda does not refer into the local table. The
        // selection is read when the action fires.
        connect(action, &QAction::triggered, this, [this, signal] { emit(this->*signal)(selectedGuids()); });
    }
    // exec blocks until the menu closes. A scroll area reports the context menu point in viewport
    // coordinates, so the point is mapped from the viewport.
    menu.exec(tree_view_->viewport()->mapToGlobal(point));
}

} // namespace cleaner
