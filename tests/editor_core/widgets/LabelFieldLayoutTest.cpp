/*
 * Checks LabelFieldLayout as a two-column grid. addRow with a label puts the label in column 0 and
 * the field, widget or layout, in column 1. addRow with a single widget spans both columns. A row
 * can be hidden through any widget in it. The label column's share of the width is a percentage,
 * 40 by default and capped at 100.
 */
#include <editor_core/widgets/LabelFieldLayout.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class LabelFieldLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *field = new QHBoxLayout;
        field->addWidget(edit_);
        field->addWidget(browse_);
        layout_->addRow(pathLabel_, field);
        layout_->addRow(nameLabel_, name_);
        layout_->addRow(wide_);
        window_.show();
    }

    QWidget window_;
    // Members are built in declaration order, so window_ exists before the layout takes it as
    // parent. The widgets stay parentless until SetUp adds them.
    LabelFieldLayout *layout_ = new LabelFieldLayout(&window_);
    QLabel *pathLabel_ = new QLabel("Path");
    QLineEdit *edit_ = new QLineEdit;
    QPushButton *browse_ = new QPushButton("...");
    QLabel *nameLabel_ = new QLabel("Name");
    QLineEdit *name_ = new QLineEdit;
    QCheckBox *wide_ = new QCheckBox("Compress");
};

TEST_F(LabelFieldLayoutTest, Rows_LabelsLeftFieldsRightWideRowAcross)
{
    EXPECT_EQ(layout_->rowCount(), 3);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // getItemPosition gives grid coordinates. The name field of the second row sits at row 1,
    // column 1.
    layout_->getItemPosition(layout_->indexOf(name_), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    layout_->getItemPosition(layout_->indexOf(wide_), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(columnSpan, 2);
    EXPECT_EQ(name_->parentWidget(), &window_);
}

TEST_F(LabelFieldLayoutTest, SetVisibleRow_ByAnyWidgetOfTheRowHidesItWhole)
{
    // browse_ sits inside a nested layout, yet the whole Path row hides, label included.
    layout_->setVisibleRow(browse_, false);

    EXPECT_FALSE(pathLabel_->isVisible());
    EXPECT_FALSE(edit_->isVisible());
    EXPECT_FALSE(browse_->isVisible());
    EXPECT_TRUE(name_->isVisible());

    layout_->setVisibleRow(pathLabel_, true);
    layout_->setVisibleRow(wide_, false);
    EXPECT_TRUE(edit_->isVisible());
    EXPECT_FALSE(wide_->isVisible());

    QLabel stranger("not in the layout");
    // A widget outside the layout changes no row.
    layout_->setVisibleRow(&stranger, false);
    EXPECT_TRUE(nameLabel_->isVisible());
}

TEST_F(LabelFieldLayoutTest, LabelPercents_ShareOfTheWidth)
{
    EXPECT_EQ(layout_->labelPercents(), 40);
    layout_->setLabelPercents(50);
    // At 50 percent both columns get equal stretch, so the stretch values read as percentages.
    EXPECT_EQ(layout_->columnStretch(0), 50);
    EXPECT_EQ(layout_->columnStretch(1), 50);
    layout_->setLabelPercents(150);
    EXPECT_EQ(layout_->labelPercents(), 100);
}

} // namespace
