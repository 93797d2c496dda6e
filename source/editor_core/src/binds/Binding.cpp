#include <editor_core/binds/Binding.h>

#include <QComboBox>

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
                                       if (!showing_ && index >= 0)
                                           store(combo_->itemData(index).toString());
                                   });
}

void Binding<QString>::show(const Merged<QString> &value)
{
    if (!combo_)
        return;
    showing_ = true;
    combo_->setCurrentIndex(value.hasValue() ? combo_->findData(value.value()) : -1);
    showing_ = false;
}

void Binding<QString>::detach()
{
    QObject::disconnect(connection_);
    combo_ = nullptr;
}

} // namespace binds
