/*
 * Tests SettingsWindow wired to a real EditorSettings in a temporary folder and to a fake
 * dependencies presenter. Check boxes are found by their parameter key used as object name, and a
 * toggle is written to the file at once. Both show() and showStoredValues() load values that
 * changed elsewhere into the controls without emitting toggled or writing back. The text-extension
 * field passes the presenter a trimmed list with the empty entries dropped.
 */
#include <editor_core/settings/SettingsWindow.h>

#include <editor_core/as_deps/IDependenciesPresenterSettings.h>
#include <editor_core/settings/EditorSettings.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps the extension list in memory. It starts as {"txt"}, so the window's field first shows
// "txt".
class FakeDependenciesSettings : public as_deps::IDependenciesPresenterSettings
{
public:
    void setUserTextFileExtensions(const Korvane::Vector<Korvane::String> &value) override { extensions = value; }
    // Copies the list into a stack vector with a capacity of 128, the return type the interface
    // requires.
    Korvane::VectorStack<Korvane::String, 128> userTextFileExtensions() const override
    {
        Korvane::VectorStack<Korvane::String, 128> copy;
        for (const Korvane::String &extension : extensions)
            copy.append(extension);
        return copy;
    }

    Korvane::Vector<Korvane::String> extensions{Korvane::String("txt")};
};

class SettingsWindowTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so window_ already exists here with null arguments.
    // init runs only after the variable is set and settings_ exists.
    SettingsWindowTest()
    {
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        settings_ = std::make_unique<EditorSettings>();
        // Only the settings and the fake presenter are given. The other collaborators are null.
        window_.init(nullptr, settings_.get(), &dependencies_, nullptr, nullptr, nullptr, nullptr);
    }
    ~SettingsWindowTest() override { qunsetenv("KORVANE_EDITOR_CONFIG_DIR"); }

    QTemporaryDir dir_;
    std::unique_ptr<EditorSettings> settings_;
    FakeDependenciesSettings dependencies_;
    SettingsWindow window_{nullptr, nullptr, nullptr, nullptr};
};

TEST_F(SettingsWindowTest, Flag_Toggled_StoredAtOnce)
{
    const ConfigParameter &flag = settings_->windows().showHelpAtStartup;
    // Each check box's object name is its parameter's key.
    auto *box = window_.findChild<QCheckBox *>(flag.key);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());

    box->setChecked(false);

    EXPECT_FALSE(flag.getBool(true));
    // A freshly built EditorSettings reads the file, which shows the toggle was written
    // immediately.
    EXPECT_FALSE(EditorSettings().windows().showHelpAtStartup.getBool(true));
}

// The start clears the one-shot reopen flag, the help window has its own "show at startup" box,
// and the start may replace an unwritable cache folder: the window shows what is stored then.
TEST_F(SettingsWindowTest, ChangedElsewhere_ShowOrRefresh_ShowsStoredValuesWithoutWritingBack)
{
    EditorSection &editor = settings_->editor();
    auto *reopen = window_.findChild<QCheckBox *>(editor.reopenLastWorld.key);
    auto *help = window_.findChild<QCheckBox *>(settings_->windows().showHelpAtStartup.key);
    ASSERT_TRUE(reopen && help);
    // The terrain cache field has no object name. It is found as the read-only line edit showing
    // the current terrain cache folder.
    QLineEdit *terrain = nullptr;
    for (QLineEdit *edit : window_.findChildren<QLineEdit *>())
        if (edit->text() == editor.getEditorTerrainCacheDir() && edit->isReadOnly())
            terrain = edit;
    ASSERT_NE(terrain, nullptr);
    QSignalSpy toggled(reopen, &QCheckBox::toggled);

    const QString terrain_dir = dir_.filePath(QStringLiteral("terrain"));
    // The true round refreshes through show() and the false round through showStoredValues(), each
    // with values opposite to the round before.
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        editor.reopenLastWorld.set(flag);
        settings_->windows().showHelpAtStartup.set(!flag);
        editor.setUserTerrainCacheDir(flag ? terrain_dir : QString());
        if (flag) {
            window_.show();
        } else {
            window_.showStoredValues();
        }

        EXPECT_EQ(reopen->isChecked(), flag);
        EXPECT_EQ(help->isChecked(), !flag);
        EXPECT_EQ(terrain->text(), editor.getEditorTerrainCacheDir());
        // The refresh does not change the stored value.
        EXPECT_EQ(editor.reopenLastWorld.getBool(!flag), flag);
    }
    // Neither refresh emits toggled.
    EXPECT_EQ(toggled.count(), 0);
}

TEST_F(SettingsWindowTest, TextFileExtensions_Edited_HandedOnTrimmedWithoutEmpties)
{
    auto *edit = window_.findChild<QLineEdit *>(QStringLiteral("user_text_file_extensions"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("txt"));

    // Comma-separated with blanks and empty entries: " cfg,, ini ," should become {cfg, ini}.
    edit->setText(QStringLiteral(" cfg,, ini ,"));
    // The window acts on editingFinished, which is emitted by hand here because setText does not
    // emit it.
    emit edit->editingFinished();

    const Korvane::Vector<Korvane::String> expected{Korvane::String("cfg"), Korvane::String("ini")};
    EXPECT_EQ(dependencies_.extensions, expected);
}

} // namespace
