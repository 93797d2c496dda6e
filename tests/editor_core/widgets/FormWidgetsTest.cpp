/*
 * Tests several form widgets. An AccordionWidget folds its sections from the header button and
 * allows either several open sections or one at a time. A file name validator strips characters a
 * file name cannot hold. An AssetWidget's browse dialog is answered by scripted dialogs over a
 * showcase project. A ResettableWidget announces its reset button. The asset fixture puts its
 * presenter into the editor's global object for each test and clears it again before the base
 * teardown.
 */
#include <editor_core/widgets/AccordionWidget.h>
#include <editor_core/widgets/AssetWidget.h>
#include <editor_core/widgets/CheckBox.h>
#include <editor_core/widgets/FileNameValidator.h>
#include <editor_core/widgets/ResettableWidget.h>

#include "../asset_browser/ShowcaseEditor.h"

#include <editor_core/asset_browser/AssetPickerDialog.h>
#include <editor_core/assets/AssetFilter.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/globals/EditorGlobals.h>

#include <testsupport/ScriptedDialogs.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using editortest::showcaseGuid;
using testsupport::Kind;

TEST(AccordionWidget, SectionsInOrderFoldOnAHeaderClick)
{
    // true lets several sections stay open at once; false keeps only one open, as the second
    // accordion below shows.
    AccordionWidget accordion(true);
    auto *first = accordion.addSection("First", new QLabel("one"));
    auto *second = accordion.addSection("Second", new QLabel("two"));
    ASSERT_EQ(accordion.count(), 2);
    EXPECT_EQ(accordion.section(0), first);
    EXPECT_EQ(accordion.section(1)->title(), "Second");
    EXPECT_FALSE(second->isCollapsed());
    // A section has no header check box until it is made checkable.
    EXPECT_EQ(second->headerCheckbox(), nullptr);

    second->setCheckable(true);
    ASSERT_NE(second->headerCheckbox(), nullptr);
    EXPECT_TRUE(second->isCheckable());
    QSignalSpy clicked(second, &AccordionSectionWidget::onClicked);
    // The first QToolButton child is taken as the section header's fold button.
    second->findChild<QToolButton *>()->click();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(second->isCollapsed());
    EXPECT_FALSE(first->isCollapsed()) << "several sections may stay open";

    // One open section at a time.
    AccordionWidget single(false);
    auto *a = single.addSection("A", new QLabel("a"));
    auto *b = single.addSection("B", new QLabel("b"));
    a->collapse();
    a->expand();
    EXPECT_TRUE(b->isCollapsed());
}

TEST(FileNameValidator, DropsWhatAFileNameCannotHold)
{
    const core::FileNameValidator validator;
    struct Case
    {
        QString typed;
        int pos;
        QString kept;
        int kept_pos;
        QValidator::State state;
    };
    // Each removed character before the cursor moves the cursor back by one. In "For:est" with the
    // cursor at 4, the colon goes and the cursor lands at 3. "a<b>c?" loses three characters, so 6
    // becomes 3. Empty text, "..", and text left empty after stripping are Intermediate, not
    // Acceptable.
    const Case cases[] = {
        {"Forest", 6, "Forest", 6, QValidator::Acceptable},
        {"For:est", 4, "Forest", 3, QValidator::Acceptable},
        {"a<b>c?", 6, "abc", 3, QValidator::Acceptable},
        {"", 0, "", 0, QValidator::Intermediate},
        {"..", 2, "..", 2, QValidator::Intermediate},
        {"/", 1, "", 0, QValidator::Intermediate},
    };
    for (const Case &c : cases) {
        QString text = c.typed;
        int pos = c.pos;
        EXPECT_EQ(validator.validate(text, pos), c.state) << c.typed.toStdString();
        EXPECT_EQ(text, c.kept);
        EXPECT_EQ(pos, c.kept_pos);
    }
    QString empty;
    validator.fixup(empty);
    // fixup turns empty text into a single underscore.
    EXPECT_EQ(empty, "_");
}

class AssetWidgetPickerTest : public editortest::ShowcaseEditor
{
protected:
    // The presenter is created after the base setup and published through the global. TearDown
    // clears the global before resetting the presenter, so the global never points at a destroyed
    // presenter.
    void SetUp() override
    {
        ShowcaseEditor::SetUp();
        presenter_ = makeAssetPresenter();
        depr::g.asset_presenter = presenter_.get();
    }
    void TearDown() override
    {
        depr::g.asset_presenter = nullptr;
        presenter_.reset();
        ShowcaseEditor::TearDown();
    }

    std::unique_ptr<as::Presenter> presenter_;
};

TEST_F(AssetWidgetPickerTest, PickerAnswerSetsTheAssetOnceAndCancelChangesNothing)
{
    AssetWidget field;
    field.setFilter(as::AssetFilter::create(as::TEXTURE));
    field.setPostfixText("(.png only)");
    QSignalSpy changed(&field, &AssetWidget::valueChanged);
    const Korvane::KGUID wood = showcaseGuid("a010");

    {
        testsupport::ScriptedDialogs dialogs;
        // The scripted dialog answers the modal titled "Choose an asset" as a user would: it
        // selects the wood texture and accepts.
        dialogs.expect(Kind::Modal, "Choose an asset").onDialog([wood](QDialog *dialog) {
            auto *picker = qobject_cast<as::AssetPickerDialog *>(dialog);
            ASSERT_NE(picker, nullptr);
            EXPECT_TRUE(picker->select(wood));
            picker->accept();
        });
        field.browse();
    }
    EXPECT_EQ(field.getGUID(), wood);
    EXPECT_EQ(changed.count(), 1);
    // The line edit shows the asset's path, not its GUID.
    EXPECT_EQ(field.findChild<QLineEdit *>()->text(), "textures/wood_alb.png");

    {
        testsupport::ScriptedDialogs dialogs;
        // Declining the dialog leaves both the GUID and the signal count as they were.
        dialogs.expect(Kind::Modal, "Choose an asset").decline();
        field.browse();
    }
    EXPECT_EQ(field.getGUID(), wood);
    EXPECT_EQ(changed.count(), 1);

    // A change made as a user's edit reports, the same GUID does not.
    field.changeGUID(wood);
    EXPECT_EQ(changed.count(), 1);
    // An empty KGUID clears the field's text and counts as a change.
    field.changeGUID(Korvane::KGUID());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(field.findChild<QLineEdit *>()->text().isEmpty());
}

TEST(ResettableWidget, FieldsBeforeTheResetButton)
{
    ResettableWidget row;
    auto *field = new QLineEdit();
    row.addWidget(field);
    QSignalSpy reset(&row, &ResettableWidget::resetClicked);
    row.resetButton()->click();
    EXPECT_EQ(reset.count(), 1);
    // addWidget reparents the field into the row.
    EXPECT_EQ(field->parentWidget(), &row);
}

} // namespace
