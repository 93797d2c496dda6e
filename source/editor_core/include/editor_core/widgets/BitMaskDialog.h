#pragma once

#include <korvane/KorvaneVector.h>

#include <QWidget>

#include <cstdint>

class QCheckBox;

// An editor of one bit mask of the engine (viewport, shadow, intersection, collision and the
// like): one check box per bit, numbered from 0, in rows of eight. It starts with every bit set,
// the engine's default for its masks. Small enough to sit inside a menu.
class BitMaskDialog : public QWidget
{
    Q_OBJECT

public:
    // `type` names the engine mask the bits belong to; `bits` is the number of boxes (1 to 32).
    BitMaskDialog(int type, int bits, QWidget *parent = nullptr);

    int type() const { return type_; }
    int bitCount() const { return int(boxes_.size()); }
    // Bit i is set when box i is checked; bits without a box are 0.
    uint32_t getValue() const;
    // Checks the boxes of the set bits; announces nothing.
    void setValue(uint32_t value);

signals:
    // The user toggled a bit.
    void bitValuesChanged();

private:
    int type_;
    Korvane::Vector<QCheckBox *> boxes_;
};

// Makes the bit-mask editor of an engine mask type.
namespace BitMaskDialogFactory {

BitMaskDialog *createDialogByType(int type, int bits, QWidget *parent = nullptr);

} // namespace BitMaskDialogFactory
