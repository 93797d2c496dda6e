/*
 * Shows one check box per bit of a mask, eight to a row, and converts between their states and a
 * 32-bit value.
 */
#include <editor_core/widgets/BitMaskDialog.h>

#include <korvane/Assert.h>

#include <QCheckBox>
#include <QGridLayout>

namespace {

constexpr int BitsPerRow = 8;
// The 32-bit limit keeps every shift in getValue and setValue in range for uint32_t.
constexpr int MaxBits = 32;

} // namespace

BitMaskDialog::BitMaskDialog(int type, int bits, QWidget *parent)
    : QWidget(parent)
    , type_(type)
{
    KORVANE_ASSERT_MSG(bits >= 1 && bits <= MaxBits, "a bit mask has 1 to 32 bits");
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    boxes_.reserve(size_t(bits));
    for (int bit = 0; bit < bits; ++bit) {
        auto *box = new QCheckBox(QString::number(bit), this);
        // Every bit starts set.
        box->setChecked(true);
        // Bit 13 goes to row 1, column 5.
        layout->addWidget(box, bit / BitsPerRow, bit % BitsPerRow);
        // clicked, not toggled: only the user's changes are announced.
        connect(box, &QCheckBox::clicked, this, &BitMaskDialog::bitValuesChanged);
        boxes_.append(box);
    }
}

uint32_t BitMaskDialog::getValue() const
{
    uint32_t value = 0;
    for (int bit = 0; bit < int(boxes_.size()); ++bit)
        if (boxes_[bit]->isChecked())
            value |= uint32_t(1) << bit;
    return value;
}

void BitMaskDialog::setValue(uint32_t value)
{
    for (int bit = 0; bit < int(boxes_.size()); ++bit)
        boxes_[bit]->setChecked((value >> bit) & 1u);
}

namespace BitMaskDialogFactory {

BitMaskDialog *createDialogByType(int type, int bits, QWidget *parent)
{
    return new BitMaskDialog(type, bits, parent);
}

} // namespace BitMaskDialogFactory
