/*
 * Builds the type menu from the settings' flags and writes each toggle back into them. A type
 * action carries its flag's index as data, and every trigger ends in updateEnableAll, so "Enable
 * All" ends up checked exactly when no flag is 1.
 */
#include <cleaner/ui/SimilarFilter.h>

#include <cleaner/ui/SimilarSettings.h>

#include <QAction>
#include <QMenu>

namespace cleaner {

SimilarFilter::SimilarFilter(SimilarSettings *settings)
    : settings_(settings)
{
    createMenu();
    updateEnableAll();
}

SimilarFilter::~SimilarFilter()
{
    delete menu_;
}

void SimilarFilter::createMenu()
{
    menu_ = new QMenu;
    connect(menu_, &QMenu::triggered, this, &SimilarFilter::onActionTriggered);
    enable_all_action_ = menu_->addAction(tr("Enable All"));
    enable_all_action_->setCheckable(true);
    menu_->addSeparator();
    const QString texts[] = {tr("Materials"), tr("Textures")};
    for (int index = 0; index < 2; ++index) {
        QAction *action = menu_->addAction(texts[index]);
        action->setCheckable(true);
        // The index stored here is how onActionTriggered finds the flag to write.
        action->setData(QVariant::fromValue(uint(index)));
        action->setChecked(settings_->checked_[size_t(index)] != 0);
        type_actions_.append(action);
    }
}

void SimilarFilter::onActionTriggered(QAction *action)
{
    // Clicking "Enable All" clears every type, so updateEnableAll leaves it checked even when the
    // click unchecked it.
    if (action == enable_all_action_) {
        for (QAction *type : type_actions_)
            type->setChecked(false);
        for (char &flag : settings_->checked_)
            flag = 0;
    } else {
        const int index = action->data().toInt();
        // An action without a valid index changes no flag.
        if (index >= 0 && index < settings_->checked_.size())
            settings_->checked_[size_t(index)] = action->isChecked() ? 1 : 0;
    }
    updateEnableAll();
}

void SimilarFilter::updateEnableAll()
{
    bool any = false;
    for (const char flag : settings_->checked_)
        any = any || flag == 1;
    enable_all_action_->setChecked(!any);
}

Korvane::Vector<char> SimilarFilter::types() const
{
    Korvane::Vector<char> types;
    // With "Enable All" checked, every type reports 1; for example, flags {0, 0} give {1, 1}.
    for (const char flag : settings_->checked_)
        types.append(flag || enable_all_action_->isChecked() ? 1 : 0);
    return types;
}

} // namespace cleaner
