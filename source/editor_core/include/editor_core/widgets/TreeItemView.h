#pragma once

#include <QTreeView>

// The tree view of the editor's item models: rows of one height, the focus shown on whole rows,
// no in-place editing (check boxes still toggle).
class TreeItemView : public QTreeView
{
    Q_OBJECT

public:
    explicit TreeItemView(QWidget *parent = nullptr);
};
