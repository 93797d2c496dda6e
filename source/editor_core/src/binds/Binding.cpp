/*
 * Ties a string value to a combo box through item data. A pick by the user is stored, and show
 * selects the item whose data equals a merged value, or no item when the value is unset. attach
 * drops any earlier combo and connection first, and a guard flag keeps selections made by show
 * from being stored back.
 */
#include <editor_core/binds/Binding.h>

#include <QComboBox>
#include <QScopedValueRollback>

namespace binds {

Binding<QString>::~Binding()
{
    detach();
}

void Binding<QString>::attach(QComboBox *combo)
{
    detach();
    combo_ = combo;
    if (!combo)
        return;
    connection_ = QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), combo,
                                   [this](int index) {
                                       // Index -1 means nothing is selected, for example after
                                       // show clears the combo, and stores nothing.
                                       if (!showing_ && index >= 0)
                                           store(combo_->itemData(index).toString());
                                   });
}

void Binding<QString>::show(const Merged<QString> &value)
{
    if (!combo_)
        return;
    // Windows update their bindings on timers; a combo that shows the value already is left
    // alone rather than searched again.
    const bool shown = value.hasValue()
        ? combo_->currentIndex() >= 0 && combo_->currentData().toString() == value.value()
        : combo_->currentIndex() == -1;
    if (shown)
        return;
    // Set while selecting so the index-changed handler ignores the change it causes, and restored
    // when this scope ends.
    const QScopedValueRollback<bool> showing(showing_, true);
    // A value that no item carries makes findData return -1, which clears the selection.
    combo_->setCurrentIndex(value.hasValue() ? combo_->findData(value.value()) : -1);
}

void Binding<QString>::detach()
{
    QObject::disconnect(connection_);
    combo_ = nullptr;
}

} // namespace binds
