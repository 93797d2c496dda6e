#pragma once

#include <build_tool_core/AssetWildcard.h>

#include <QModelIndexList>
#include <QPointer>
#include <QWidget>

class QMenu;
class QPoint;
class QTableView;

namespace as {
class AssetManager;
}

namespace build {

class AssetListWindow;
class AssetWildcardsModel;

// Edits the force-include list: a table of patterns with their "Runtime" and "Source" check
// boxes, "Add Line", "Restore Defaults" and "Check", which lists in the "Check List" window what
// the list takes from the project. Every change of the list, by the user or by setWildcards,
// gives one wildcardsChanged() and empties an open check list; an equal list changes nothing.
class AssetWildcardsWidget : public QWidget
{
    Q_OBJECT

public:
    // `defaults` is what "Restore Defaults" applies. The table starts empty.
    AssetWildcardsWidget(as::AssetManager *asset_manager, const AssetWildcardList &defaults,
                         QWidget *parent = nullptr);
    ~AssetWildcardsWidget() override;

    AssetWildcardList wildcards() const;
    void setWildcards(const AssetWildcardList &wildcards);

    // Empties the check list window when it is open; emits nothing.
    void clearCheckList();

    // Adds the actions of the table's context menu for the lines selected now: "Add Line", and
    // "Remove Line" or "Remove Lines" when there is a selection.
    void fillContextMenu(QMenu &menu);

    // The open check list window, or null.
    AssetListWindow *checkList() const { return check_list_; }

signals:
    void wildcardsChanged();

private:
    void createTable();
    void addLine(const QModelIndexList &selected);
    void removeLines(const QModelIndexList &selected);
    void restoreDefaults();
    void showCheckList();
    void showContextMenu(const QPoint &global_pos);
    void onWildcardsEdited();

    as::AssetManager *asset_manager_;
    AssetWildcardList default_wildcards_;
    AssetWildcardsModel *model_;
    QTableView *table_;
    QPointer<AssetListWindow> check_list_;
};

} // namespace build
