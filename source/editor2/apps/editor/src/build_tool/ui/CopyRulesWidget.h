#pragma once

#include <build_tool_core/UserOptions.h>

#include <QWidget>

class QMenu;
class QPoint;
class QTableView;

namespace build {

class CopyRulesModel;

// Edits the user's copy rules: a table of source paths and destinations relative to the build
// folder, with "Add Line" above it and "Remove" on its rows. The widget keeps the rules and
// announces every change with dataChanged().
class CopyRulesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CopyRulesWidget(QWidget *parent = nullptr);
    ~CopyRulesWidget() override;

    // Shows a copy of `rules` and announces the change.
    void setRules(const CopyRuleList &rules);
    const CopyRuleList &rules() const { return rules_; }

    // Adds the actions that a right click at `viewport_pos` of the table offers: "Remove" for
    // the first selected row. False, adding nothing, below the last row or with no selection.
    bool fillContextMenu(QMenu &menu, const QPoint &viewport_pos);

signals:
    void dataChanged();

private slots:
    void add_line();
    void remove_line(int num);
    void select_line(int num);

private:
    void showContextMenu(const QPoint &viewport_pos);

    CopyRuleList rules_;
    CopyRulesModel *model_;
    QTableView *table_;
};

} // namespace build
