#pragma once

#include <korvane/KorvaneVector.h>

#include <QMetaType>
#include <QObject>
#include <QPointer>

#include <memory>

Q_DECLARE_METATYPE(Korvane::Vector<bool>)
Q_DECLARE_METATYPE(Korvane::Vector<uint>)

class BitMaskDialog;
class Menu;
class QAction;
class QToolButton;
class QTreeView;

namespace prof {

// The filter button's menu of the surfaces tab. It chooses the tree's visible columns ("Enable
// All", or the columns the user ticked among those of the location mode; the choice is kept in
// the user settings from one run to the next) and holds the six surface mask filters under
// "Filter By Mask", each a bit-mask editor with its own switch. Every change of a mask, a switch
// or the master switch is announced as masksChanged. GUI thread only.
class Filter : public QObject
{
    Q_OBJECT

public:
    static constexpr int MASK_COUNT = 6;
    static constexpr const char *SETTINGS_PREFIX = "KorvaneEditor/SurfaceProfiler/";

    Filter();
    // Stores the column choice.
    ~Filter() override;

    // Builds the menu and gives it to `button`; the columns it hides and shows are `view`'s.
    // The menu stays empty until setMode.
    void createMenu(QToolButton *button, QTreeView *view);
    // Offers the columns of `mode` (1 viewport, 2 world) and shows or hides them.
    void setMode(int mode);

    Menu *menu() const { return menu_; }
    QAction *enableAllAction() const { return enable_all_action_; }
    // The master switch "Filter By Mask".
    QAction *maskAction() const { return mask_action_; }
    const Korvane::Vector<QAction *> &maskActions() const { return mask_actions_; }
    const Korvane::Vector<BitMaskDialog *> &maskDialogs() const { return mask_dialogs_; }
    const Korvane::Vector<bool> &columns() const { return columns_; }

signals:
    // Per mask, in menu order: whether it filters (its switch and the master switch are on) and
    // its bits.
    void masksChanged(const Korvane::Vector<bool> &enabled, const Korvane::Vector<uint> &masks);

private slots:
    void on_masks_changed();

private:
    void createMaskMenu();
    void rebuildMenu();
    void onActionTriggered(QAction *action);
    void enableAll();
    void updateEnableAll();
    void applyColumns();
    bool isChosenAny() const;
    void loadColumns();
    void saveColumns() const;

    QPointer<QTreeView> view_;
    Menu *menu_ = nullptr;
    std::unique_ptr<Menu> mask_menu_;
    QAction *enable_all_action_ = nullptr;
    Korvane::Vector<bool> columns_;
    int mode_ = 1;
    QAction *mask_action_ = nullptr;
    Korvane::Vector<QAction *> mask_actions_;
    Korvane::Vector<BitMaskDialog *> mask_dialogs_;
};

} // namespace prof
