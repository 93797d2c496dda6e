#pragma once

#include <QGridLayout>

// Form rows in two columns, a label and its field; a row may also span both. The label column
// takes a share of the width, 40 percent unless set.
class LabelFieldLayout : public QGridLayout
{
public:
    explicit LabelFieldLayout(QWidget *parent = nullptr);

    void addRow(QWidget *label, QWidget *field);
    void addRow(QWidget *label, QLayout *field);
    // A widget across both columns.
    void addRow(QWidget *widget);

    // Shows or hides the whole row that holds `widget`, as its label, its field or inside the
    // field's layout. A widget in no row changes nothing.
    void setVisibleRow(QWidget *widget, bool visible);

    int labelPercents() const { return labelPercents_; }
    void setLabelPercents(int percents);

private:
    // QGridLayout counts one row even when it has none, so rows are counted here.
    int rows_ = 0;
    int labelPercents_ = 40;
};
