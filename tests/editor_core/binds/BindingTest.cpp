/*
 * Tests binds::Binding<QString> attached to a QComboBox whose items carry language codes as data.
 * The getter turns stored_ into a Merged value, or an empty one when stored_ is unset, and the
 * setter writes stored_. update() selects the item whose data equals the value, or none. A user's
 * choice stores that item's data until the binding is destroyed.
 */
#include <editor_core/binds/Binding.h>

#include <QComboBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>

namespace {

// A combo box of three codes bound to one stored text.
class BindingTest : public ::testing::Test
{
protected:
    BindingTest()
    {
        // The text is upper case and the data lower case: "EN"/"en" at 0, "DE"/"de" at 1,
        // "RU"/"ru" at 2.
        for (const char *code : {"en", "de", "ru"})
            combo_.addItem(QString::fromLatin1(code).toUpper(), QString::fromLatin1(code));
        binding_->attach(&combo_);
    }

    std::optional<QString> stored_ = QStringLiteral("de");
    QComboBox combo_;
    // Declared after combo_, so the binding is destroyed before the combo box it is attached to.
    std::unique_ptr<binds::Binding<QString>> binding_ = std::make_unique<binds::Binding<QString>>(
        [this] { return stored_ ? binds::Merged<QString>(*stored_) : binds::Merged<QString>(); },
        [this](const QString &value) { stored_ = value; });
};

TEST_F(BindingTest, Update_ShowsTheItemCarryingTheValue_NoneForUnknownOrMissing)
{
    const struct
    {
        std::optional<QString> stored;
        int index;
    } cases[] = {{QStringLiteral("ru"), 2}, {QStringLiteral("xx"), -1}, {std::nullopt, -1}, {QStringLiteral("en"), 0}};
    for (const auto &c : cases) {
        stored_ = c.stored;
        binding_->update();
        EXPECT_EQ(combo_.currentIndex(), c.index) << c.stored.value_or("(none)").toStdString();
        EXPECT_EQ(stored_, c.stored) << "showing a value never stores it";
    }
}

TEST_F(BindingTest, Update_ValueShownAlready_ComboLeftAlone)
{
    // The spy starts after construction, so the combo's move to index 0 when the first item was
    // added is not counted; only the first update's move to 1 is.
    QSignalSpy changes(&combo_, QOverload<int>::of(&QComboBox::currentIndexChanged));
    for (int firing = 0; firing < 3; ++firing)
        binding_->update();
    EXPECT_EQ(combo_.currentIndex(), 1);
    EXPECT_EQ(changes.count(), 1);
}

// Showing a value whose event runs out of memory in another listener of the combo: the user's
// next choice is stored all the same.
TEST_F(BindingTest, Update_AnotherListenerRanOutOfMemory_NextChoiceStored)
{
    bool out_of_memory = true;
    QObject::connect(&combo_, QOverload<int>::of(&QComboBox::currentIndexChanged), &combo_, [&out_of_memory] {
        if (out_of_memory)
            throw std::bad_alloc();
    });
    // The exception passes out through update(); the next line checks that the binding still
    // stores the user's next choice.
    EXPECT_THROW(binding_->update(), std::bad_alloc);
    out_of_memory = false;
    combo_.setCurrentIndex(2);
    EXPECT_EQ(stored_, QStringLiteral("ru"));
}

TEST_F(BindingTest, Choice_StoresItsData_UntilDestroyed)
{
    binding_->update();
    combo_.setCurrentIndex(2);
    EXPECT_EQ(stored_, QStringLiteral("ru"));

    // After the binding is destroyed, a choice no longer reaches stored_.
    binding_.reset();
    combo_.setCurrentIndex(0);
    EXPECT_EQ(stored_, QStringLiteral("ru"));
}

} // namespace
