#pragma once

#include <QWidget>

class QBoxLayout;

// A row of controls above a table or a picture that never gets less width than its controls ask
// for: a window holding it grows instead of cutting a label or a list. Without it a layout may
// squeeze a combo box or a button down to the small minimum width the editor's style sheet gives
// it, well below the width its text needs.
class ToolbarRow : public QWidget
{
    Q_OBJECT

public:
    // Takes the layout over, with the margins it would have inside another layout, so the row
    // lines up as the bare layout would.
    explicit ToolbarRow(QBoxLayout *row, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
};
