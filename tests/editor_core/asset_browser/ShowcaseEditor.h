#pragma once

#include <editor_core/asset_browser/DirIconStorage.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>
#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneGUID.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace editortest {

// A sample GUID by its last four hex digits.
inline Korvane::KGUID showcaseGuid(const char *tail)
{
    return Korvane::KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

// An inspector that locks no selection.
class NoInspector final : public as::Presenter::InspectorInterface
{
public:
    Korvane::Vector<QWidget *> lockSelection() override { return {}; }
    void unlockSelection(const Korvane::Vector<QWidget *> &) override {}
};

// What the editor's presenters stand on, over a copy of the sample: the engine and asset
// manager, the editor and per-project settings, the main window with the window manager, the
// selection and the folder icons.
class ShowcaseEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(project_.isValid());
        ASSERT_TRUE(config_.isValid());
        qputenv("KORVANE_EDITOR_CONFIG_DIR", config_.path().toUtf8());
        editor_settings_ = std::make_unique<EditorSettings>();
        settings::initialize(editor_settings_->config(),
                             (project_.dataPath() + QStringLiteral(".editor2/settings")).toUtf8().constData());
        user_settings_.init(*editor_settings_);
        view_.setCentralWidget(window_manager_.widget());
    }

    void TearDown() override
    {
        user_settings_.shutdown(*editor_settings_);
        settings::shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    // An asset presenter over the sample; `init` makes its browsers.
    std::unique_ptr<as::Presenter> makeAssetPresenter()
    {
        return std::make_unique<as::Presenter>(project_.assetManager(), nullptr, nullptr, nullptr, nullptr,
                                               editor_settings_->assets(), new NoInspector, window_manager_.widget(),
                                               project_.dataPath());
    }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
    QTemporaryDir config_;
    std::unique_ptr<EditorSettings> editor_settings_;
    UserProjectSettings user_settings_;
    KorvaneEditor::Selection selection_;
    as::DirIconStorage dir_icons_;
    View view_;
    KorvaneEditor::WindowManager window_manager_{nullptr};
};

} // namespace editortest
