#pragma once

#include <editor_core/widgets/ComboBox.h>

#include <QItemDelegate>

#include <cstdint>
#include <optional>

namespace build {

namespace private_impl {

// Toggles the check box of a checkable item on every left press, release or double click inside
// the box and on Space or Select, and reports each toggle with dataChanged().
class ComboBoxWithCheckboxesDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ComboBoxWithCheckboxesDelegate(QObject *parent = nullptr);

signals:
    void dataChanged();

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    bool isToggleEvent(QEvent *event, const QStyleOptionViewItem &option) const;
};

} // namespace private_impl

// A combo box whose popup shows the items' check boxes and stays open while they are ticked:
// the one close request that follows a toggle within a second (the popup asks to close on the
// release of the same click) is swallowed.
class ComboBoxWithCheckboxes : public ComboBox
{
public:
    explicit ComboBoxWithCheckboxes(QWidget *parent = nullptr);

    void hidePopup() override;

private:
    // Engine clock time (µs) of the last toggle whose close request is still to be swallowed.
    std::optional<uint64_t> toggled_at_;
};

} // namespace build
