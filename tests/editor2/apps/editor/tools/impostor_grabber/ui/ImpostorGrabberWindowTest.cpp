#include <tools/impostor_grabber/ui/ImpostorGrabberWindow.h>

#include <editor_core/settings/EditorSettings.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ImpostorGrabberWindowTest : public ::testing::Test
{
protected:
    ImpostorGrabberWindowTest() { qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8()); }
    ~ImpostorGrabberWindowTest() override { qunsetenv("KORVANE_EDITOR_CONFIG_DIR"); }

    template <typename Widget>
    static Widget *input(const ImpostorGrabberWindow &window, const char *name)
    {
        return window.findChild<Widget *>(QString::fromLatin1(name));
    }

    QTemporaryDir dir_;
};

TEST_F(ImpostorGrabberWindowTest, SaveSettings_NextRun_RestoresEveryInputAndTheCreateButton)
{
    {
        EditorSettings settings;
        ImpostorGrabberWindow window(nullptr);
        input<QLineEdit>(window, "output_path")->setText(QStringLiteral("impostors/trees"));
        input<QLineEdit>(window, "impostor_name")->setText(QStringLiteral("oak"));
        input<QComboBox>(window, "texture_size")->setCurrentIndex(3);
        input<QSpinBox>(window, "frames")->setValue(16);
        input<QCheckBox>(window, "normal_map")->setChecked(false);
        window.saveSettings(settings);
    }

    EditorSettings settings;
    ImpostorGrabberWindow window(nullptr);
    EXPECT_FALSE(input<QPushButton>(window, "create_button")->isEnabled());
    window.restoreSettings(settings);

    EXPECT_EQ(input<QLineEdit>(window, "output_path")->text(), QStringLiteral("impostors/trees"));
    EXPECT_EQ(input<QLineEdit>(window, "impostor_name")->text(), QStringLiteral("oak"));
    EXPECT_EQ(input<QComboBox>(window, "texture_size")->currentData().toInt(), 4096);
    EXPECT_EQ(input<QSpinBox>(window, "frames")->value(), 16);
    EXPECT_FALSE(input<QCheckBox>(window, "normal_map")->isChecked());
    EXPECT_TRUE(input<QPushButton>(window, "create_button")->isEnabled());
    EXPECT_TRUE(settings.config().exists(QStringLiteral("forms/tools/impostor_creator/output_path")));
}

} // namespace
