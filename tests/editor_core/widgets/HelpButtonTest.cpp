/*
 * Checks the help button factory. A click on the button asks the shell to open the docs link for
 * the button's key. When given a widget, the factory inserts the button right after that widget in
 * its parent's layout and gives it the same parent. The last flag chooses a "Help" text label over
 * an icon-only button.
 */
#include <editor_core/widgets/HelpButton.h>

#include <testsupport/ShellRecorder.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(HelpButton_Click, OpensTheDocumentationPageOfItsKey)
{
    // Records shell actions so the test can read which URL the click asked to open.
    testsupport::ShellRecorder shell;
    QToolButton *button = widgets::factory::createHelpButton("editor2/cleaner/", nullptr, false);

    button->click();

    EXPECT_EQ(shell.targets(core::ShellAction::OpenUrl),
              QStringList({QString::fromUtf8(core::makeDocsLink("editor2/cleaner/").get())}));
    EXPECT_TRUE(QString::fromUtf8(core::makeDocsLink("third_party").get()).endsWith("/third_party"));
    // With no widget given, the button has no parent, so the test deletes it itself.
    EXPECT_EQ(button->parentWidget(), nullptr);
    EXPECT_TRUE(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
    delete button;
}

TEST(HelpButton_Place, GivenWidget_ButtonGoesRightAfterItInItsLayout)
{
    QWidget container;
    auto *row = new QHBoxLayout(&container);
    auto *refresh = new QPushButton("Refresh");
    auto *after = new QPushButton("Other");
    row->addWidget(refresh);
    row->addWidget(after);

    QToolButton *button = widgets::factory::createHelpButton("editor2/cleaner/#similar_assets", refresh, true);

    EXPECT_EQ(row->indexOf(button), 1);
    EXPECT_EQ(row->indexOf(after), 2);
    EXPECT_EQ(button->parentWidget(), &container);
    EXPECT_EQ(button->text(), "Help");

    QWidget loose;
    auto *child = new QPushButton("Loose", &loose);
    // With no layout to insert into, the button still takes the given widget's parent.
    EXPECT_EQ(widgets::factory::createHelpButton("x", child, false)->parentWidget(), &loose);
}

} // namespace
