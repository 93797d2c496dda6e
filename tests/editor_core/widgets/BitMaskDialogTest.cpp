/*
 * Tests two widgets through their public behavior. A bit mask dialog gives each bit one check box,
 * starts with every bit set, and signals once per user click but not on setValue. A Menu toggles
 * checkable entries and checkable submenu actions and stays open, while a click on a plain entry
 * closes it.
 */
#include <editor_core/widgets/BitMaskDialog.h>
#include <editor_core/widgets/Menu.h>

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <memory>

TEST(BitMaskDialogTest, ClicksChangeTheValueAndAnnounceOnce)
{
    std::unique_ptr<BitMaskDialog> dialog(BitMaskDialogFactory::createDialogByType(5, 32));
    const QList<QCheckBox *> boxes = dialog->findChildren<QCheckBox *>();
    ASSERT_EQ(boxes.size(), 32);
    EXPECT_EQ(dialog->type(), 5);
    // With 32 bits, every box starts checked, so the value is all ones.
    EXPECT_EQ(dialog->getValue(), 0xFFFFFFFFu);

    QSignalSpy changed(dialog.get(), &BitMaskDialog::bitValuesChanged);
    boxes[0]->click();
    EXPECT_EQ(changed.count(), 1);
    boxes[31]->click();
    EXPECT_EQ(changed.count(), 2);
    // The box index is the bit index. Box 0 clears bit 0, giving 0xFFFFFFFE, and box 31 then
    // clears bit 31, leaving 0x7FFFFFFE.
    EXPECT_EQ(dialog->getValue(), 0x7FFFFFFEu);
    boxes[0]->click();
    EXPECT_EQ(dialog->getValue(), 0x7FFFFFFFu);
    EXPECT_EQ(changed.count(), 3);

    // Set from code: nothing is announced.
    dialog->setValue(0x00000012u);
    // 0x12 sets only bits 1 and 4, so box 1 is checked and box 0 is not.
    EXPECT_EQ(dialog->getValue(), 0x12u);
    EXPECT_TRUE(boxes[1]->isChecked());
    EXPECT_FALSE(boxes[0]->isChecked());
    EXPECT_EQ(changed.count(), 3);

    // The direct constructor with four bits also starts with every bit set, which is 0xF.
    const std::unique_ptr<BitMaskDialog> small(new BitMaskDialog(1, 4));
    EXPECT_EQ(small->getValue(), 0xFu);
}

TEST(MenuTest, CheckableEntriesAndSubmenuSwitchesToggleOnClick)
{
    Menu menu;
    QAction *plain = menu.addAction(QStringLiteral("plain"));
    QAction *check = menu.addAction(QStringLiteral("check"));
    check->setCheckable(true);
    Menu *sub = new Menu(QStringLiteral("sub"), &menu);
    sub->menuAction()->setCheckable(true);
    menu.addMenu(sub);
    QSignalSpy triggered(&menu, &QMenu::triggered);
    // The menu has to be shown and active so that the synthesized clicks at each action's centre
    // reach its entries.
    menu.popup(QPoint(0, 0));
    menu.activateWindow();

    for (QAction *action : {check, sub->menuAction()}) {
        const QPoint at = menu.actionGeometry(action).center();
        QTest::mouseClick(&menu, Qt::LeftButton, {}, at);
        EXPECT_TRUE(action->isChecked()) << action->text().toStdString();
        EXPECT_TRUE(menu.isVisible()) << action->text().toStdString();
    }
    // Each toggling click still counts as a trigger of the menu.
    EXPECT_EQ(triggered.count(), 2);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(plain).center());
    EXPECT_EQ(triggered.count(), 3);
    EXPECT_FALSE(menu.isVisible());
}
