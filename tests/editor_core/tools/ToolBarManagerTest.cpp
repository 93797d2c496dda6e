/*
 * Checks that ToolBarManager's static addWidget orders widgets by group on one tool bar and
 * handles tool tips, and that LightBakingToolWidget's buttons emit their signals and follow the
 * baking state.
 */
#include <editor_core/tools/ToolBarManager.h>

#include <editor_core/tools/LightBakingToolWidget.h>

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The tool bar's actions in order: widgets by name, separators as "|".
QStringList layoutOf(QToolBar *tool_bar)
{
    QStringList names;
    for (QAction *action : tool_bar->actions())
        names.append(action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return names;
}

TEST(ToolBarManagerTest, AddWidget_Groups_OrderedWithSeparatorsBetween)
{
    tools::ToolBarManager manager(nullptr);
    QToolBar *tool_bar = tools::ToolBarManager::getToolBar();
    EXPECT_TRUE(tool_bar->objectName().isEmpty());

    // Groups arrive as 2, 2, 1, 3, 1. They are laid out in ascending group order, in arrival order
    // within a group, with a separator between groups.
    for (const auto &[group, name] : {std::pair{2, "b1"}, {2, "b2"}, {1, "a1"}, {3, "c1"}, {1, "a2"}})
        tools::ToolBarManager::addWidget(group, QString::fromLatin1(name), new QLabel, QString());

    EXPECT_EQ(layoutOf(tool_bar), (QStringList{"a1", "a2", "|", "b1", "b2", "|", "c1"}));
}

TEST(ToolBarManagerTest, AddWidget_Text_BecomesToolTipUnlessTheWidgetHasOne)
{
    tools::ToolBarManager manager(nullptr);
    auto *plain = new QLabel;
    auto *tipped = new QLabel;
    tipped->setToolTip(QStringLiteral("own"));

    tools::ToolBarManager::addWidget(0, QStringLiteral("plain"), plain, QStringLiteral("given"));
    // The given text becomes plain's tool tip; tipped keeps its own.
    tools::ToolBarManager::addWidget(0, QStringLiteral("tipped"), tipped, QStringLiteral("given"));

    EXPECT_EQ(plain->objectName(), QStringLiteral("plain"));
    EXPECT_EQ(plain->toolTip(), QStringLiteral("given"));
    EXPECT_EQ(tipped->toolTip(), QStringLiteral("own"));
}

TEST(LightBakingToolWidgetTest, Buttons_PressedAndBakerFollowed)
{
    tools::LightBakingToolWidget widget;
    QSignalSpy build(&widget, &tools::LightBakingToolWidget::onPressedBuild);
    QSignalSpy options(&widget, &tools::LightBakingToolWidget::onPressedOptions);
    auto *bake = widget.findChild<QToolButton *>(QStringLiteral("bake_button"));

    bake->click();
    widget.findChild<QToolButton *>(QStringLiteral("bake_options_button"))->click();
    // update(true) switches the bake button to its stop label.
    widget.update(true);

    EXPECT_EQ(build.count(), 1);
    EXPECT_EQ(options.count(), 1);
    EXPECT_EQ(bake->text(), QStringLiteral("Stop Baking"));
}

} // namespace
