#include <editor_core/widgets/ToolbarRow.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// A combo box with a small explicit minimum width, as the editor's style sheet gives every one:
// a bare row lets its window squeeze it to that minimum, a toolbar row keeps its whole text.
TEST(ToolbarRowTest, Window_NeverNarrowerThanTheRowsControlsAskFor)
{
    for (const bool in_toolbar_row : {false, true}) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(row->contentsMargins() + QMargins(0, 6, 0, 0));
        row->addWidget(new QLabel(QStringLiteral("Sort By")));
        auto *box = new QComboBox;
        box->addItem(QStringLiteral("Polygons Per Surface"));
        box->setMinimumWidth(40);
        row->addWidget(box);
        row->addStretch(1);
        if (in_toolbar_row)
            layout->addWidget(new ToolbarRow(row));
        else
            layout->addLayout(row);
        window.resize(60, 40);
        window.show();
        QCoreApplication::processEvents();

        if (in_toolbar_row) {
            EXPECT_GE(box->width(), box->sizeHint().width());
            EXPECT_EQ(row->contentsMargins(), QMargins(0, 6, 0, 0));
            EXPECT_EQ(box->parentWidget()->parentWidget(), &window);
        } else {
            EXPECT_LT(box->width(), box->sizeHint().width());
        }
    }
}
