/*
 * Chooses which columns of the surface-profiler tree are shown and which collector masks filter,
 * and keeps the column choice in the user settings. createMenu must come first: it builds the
 * menu, the Enable All action and the mask submenu. setMode then adds entries for the columns
 * whose mode bits match and hides the rest in the view. Column picks and Enable All update
 * columns_, which applyColumns turns into hidden columns. Any change to a mask switch or its bits
 * gathers every mask into one masksChanged emission.
 */
#include <content_profiler/surface/Filter.h>

#include <content_profiler/surface/model/Item.h>

#include <apps_utils/PrefixedUserSettings.h>

#include <editor_core/widgets/BitMaskDialog.h>
#include <editor_core/widgets/Menu.h>

#include <QAction>
#include <QToolButton>
#include <QTreeView>
#include <QWidgetAction>

#include <string>

namespace prof {

namespace {

struct MaskEntry
{
    const char *title;
    // The dialog type handed to the bit-mask dialog factory for this mask.
    int type;
};

// In the order of the collector's masks.
const MaskEntry MaskEntries[Filter::MASK_COUNT] = {
    {QT_TRANSLATE_NOOP("prof::Filter", "Viewport"), 5},
    {QT_TRANSLATE_NOOP("prof::Filter", "Shadow"), 6},
    {QT_TRANSLATE_NOOP("prof::Filter", "Intersection"), 2},
    {QT_TRANSLATE_NOOP("prof::Filter", "Physics Intersection"), 1},
    {QT_TRANSLATE_NOOP("prof::Filter", "Collision"), 3},
    {QT_TRANSLATE_NOOP("prof::Filter", "Sound Occlusion"), 10},
};

// Each mask dialog edits this many bits.
constexpr int MaskBits = 32;
// The two name columns are always shown and never offered.
constexpr int FirstChoosableColumn = 2;
const char ColumnsKey[] = "columns";

} // namespace

Filter::Filter()
    : columns_(size_t(Item::headers().size()), false)
{
    // masksChanged may be queued and spied on by its argument types' names.
    qRegisterMetaType<Korvane::Vector<bool>>();
    qRegisterMetaType<Korvane::Vector<uint>>();
    loadColumns();
}

Filter::~Filter()
{
    // The column choice is written only here, when the filter is destroyed.
    saveColumns();
}

void Filter::createMenu(QToolButton *button, QTreeView *view)
{
    view_ = view;
    menu_ = new Menu(view);
    connect(menu_, &QMenu::triggered, this, &Filter::onActionTriggered);
    enable_all_action_ = new QAction(tr("Enable All"), menu_);
    enable_all_action_->setCheckable(true);
    createMaskMenu();
    button->setMenu(menu_);
}

void Filter::createMaskMenu()
{
    // mask_menu_ is owned by the unique_ptr rather than by menu_, so clearing menu_ in rebuildMenu
    // does not delete it.
    mask_menu_ = std::make_unique<Menu>(tr("Filter By Mask"));
    mask_action_ = mask_menu_->menuAction();
    mask_action_->setCheckable(true);
    // Toggling the master switch re-sends every mask with the new enabled states.
    connect(mask_action_, &QAction::changed, this, &Filter::on_masks_changed);
    for (const MaskEntry &entry : MaskEntries) {
        QMenu *submenu = mask_menu_->addMenu(tr(entry.title));
        QAction *switch_action = submenu->menuAction();
        switch_action->setCheckable(true);
        connect(switch_action, &QAction::changed, this, &Filter::on_masks_changed);
        mask_actions_.append(switch_action);

        auto *widget_action = new QWidgetAction(mask_menu_.get());
        BitMaskDialog *dialog = BitMaskDialogFactory::createDialogByType(entry.type, MaskBits);
        mask_dialogs_.append(dialog);
        connect(dialog, &BitMaskDialog::bitValuesChanged, this, &Filter::on_masks_changed);
        widget_action->setDefaultWidget(dialog);
        submenu->addAction(widget_action);
    }
}

void Filter::setMode(int mode)
{
    mode_ = mode;
    rebuildMenu();
}

void Filter::rebuildMenu()
{
    // QMenu::clear deletes the actions the menu owns that no other widget shows. Enable All is a
    // child of menu_, so it is removed first to survive the clear.
    menu_->removeAction(enable_all_action_);
    menu_->clear();
    menu_->addAction(enable_all_action_);
    menu_->addSeparator();

    const Korvane::Vector<QString> titles = Item::headers();
    const Korvane::Vector<int> modes = Item::columnModes();
    for (int column = FirstChoosableColumn; column < int(titles.size()); ++column) {
        // A column gets an entry only when its mode bits share a bit with mode_. For example, with
        // mode_ 2, a column with modes 3 is offered and a column with modes 1 is not.
        if (!(modes[column] & mode_))
            continue;
        QAction *action = menu_->addAction(titles[column]);
        action->setCheckable(true);
        action->setChecked(columns_[column]);
        // The column index stored in the data lets onActionTriggered find the flag. Actions
        // without integer data, such as the mask menu's, are ignored there.
        action->setData(column);
    }
    menu_->addSeparator();
    menu_->addMenu(mask_menu_.get());

    updateEnableAll();
    applyColumns();
}

void Filter::onActionTriggered(QAction *action)
{
    if (action == enable_all_action_) {
        enableAll();
    } else {
        bool is_column = false;
        const int column = action->data().toInt(&is_column);
        if (is_column && column >= 0 && column < int(columns_.size()))
            columns_[column] = action->isChecked();
    }
    updateEnableAll();
    applyColumns();
}

void Filter::enableAll()
{
    // Enable All clears every choice instead of setting it. With nothing chosen, updateEnableAll
    // checks the action again, so a click can never leave it unchecked.
    for (QAction *action : menu_->actions())
        if (action != enable_all_action_ && action->isCheckable())
            action->setChecked(false);
    for (bool &chosen : columns_)
        chosen = false;
}

void Filter::updateEnableAll()
{
    enable_all_action_->setChecked(!isChosenAny());
}

void Filter::applyColumns()
{
    if (!view_)
        return;
    const Korvane::Vector<int> modes = Item::columnModes();
    const bool all = enable_all_action_->isChecked();
    for (int column = FirstChoosableColumn; column < int(columns_.size()); ++column) {
        // For example, with nothing chosen, every column matching the mode is shown. With only
        // columns 3 and 5 chosen, only those two are shown beside the name columns.
        const bool visible = (modes[column] & mode_) && (all || columns_[column]);
        view_->setColumnHidden(column, !visible);
    }
}

bool Filter::isChosenAny() const
{
    for (bool chosen : columns_)
        if (chosen)
            return true;
    return false;
}

void Filter::on_masks_changed()
{
    Korvane::Vector<bool> enabled;
    Korvane::Vector<uint> masks;
    enabled.reserve(MASK_COUNT);
    masks.reserve(MASK_COUNT);
    // With the master switch off, every mask is reported as disabled, but each dialog's bits are
    // still sent.
    const bool master = mask_action_->isChecked();
    for (int i = 0; i < MASK_COUNT; ++i) {
        enabled.append(master && mask_actions_[i]->isChecked());
        masks.append(mask_dialogs_[i]->getValue());
    }
    emit masksChanged(enabled, masks);
}

void Filter::loadColumns()
{
    const PrefixedUserSettings settings(SETTINGS_PREFIX);
    const Korvane::String text = settings.getString(ColumnsKey, "");
    const int length = int(text.size());
    // A stored text of any other length, such as one saved with a different column count, is
    // ignored and the defaults stay. The characters of the two name columns are never read.
    if (length != int(columns_.size()) || length <= FirstChoosableColumn)
        return;
    for (int column = FirstChoosableColumn; column < length; ++column)
        columns_[column] = text.get()[column] == '1';
}

void Filter::saveColumns() const
{
    std::string text;
    text.reserve(columns_.size());
    // Every flag is written, the name columns included, so the length matches columns_ on the next
    // load.
    for (bool chosen : columns_)
        text.push_back(chosen ? '1' : '0');
    PrefixedUserSettings settings(SETTINGS_PREFIX);
    settings.setString(ColumnsKey, text.c_str());
}

} // namespace prof
