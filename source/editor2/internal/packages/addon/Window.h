#pragma once

#include <packages/addon/Meta.h>

#include <korvane/KorvaneVector.h>

#include <QModelIndex>
#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TreeItemView;

namespace core {
class TreeModel;
}

namespace pkg::addon {

class TreeDelegate;

// The "Cratehold Package History" tool window: the add-ons installed into the project on the
// left; the selected one's file hierarchy, descriptive tabs and total size on the right, with
// the buttons that unlink it or delete it with its files. It shows the models it is given and
// reports the user's confirmed choices as signals carrying the selected add-on's row. Closing
// it deletes it.
class Window : public QWidget
{
    Q_OBJECT

public:
    // The models are not owned.
    Window(core::TreeModel *list_model, core::TreeModel *tree_model, QWidget *parent);

    // Replaces the descriptive tabs (every tab after "File Hierarchy") with one per meta tab.
    void showTabs(const Korvane::Vector<Meta::TabInfo> &tabs);
    void showSize(uint64_t bytes);
    // Only "File Hierarchy" stays, without a size.
    void clearDetails();
    void expandTree();
    // Asks whether to delete an add-on whose assets lie on a read-only mount.
    bool confirmReadOnlyDelete();

signals:
    // The current add-on row changed (invalid when there is none).
    void selectionChanged(const QModelIndex &index);
    void unlinkPackage(const QModelIndex &index);
    void removePackage(const QModelIndex &index);
    // A row of the file tree asks to show its editor plug-in.
    void showPlugin(const QModelIndex &index);

private:
    void initWindow();
    void initLayout();
    QWidget *createListPanel();
    QWidget *createDetailsPanel();
    QLayout *createButtonsRow();
    QWidget *createMetaTab(const Meta::TabInfo &tab);
    void onCurrentChanged(const QModelIndex &current);
    void onUnlinkClicked();
    void onRemoveClicked();
    bool confirm(const QString &title, const QString &text);
    void removeMetaTabs();
    void placeSizeLabel();

    TreeDelegate *delegate_;
    TreeItemView *listView_;
    TreeItemView *treeView_;
    QTabWidget *tabs_;
    QToolButton *collapseButton_ = nullptr;
    QToolButton *expandButton_ = nullptr;
    QPushButton *unlinkButton_ = nullptr;
    QPushButton *removeButton_ = nullptr;
    QLabel *sizeLabel_;
};

} // namespace pkg::addon
