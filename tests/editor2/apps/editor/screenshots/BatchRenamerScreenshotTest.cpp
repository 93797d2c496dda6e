// The Batch Rename window after a rename some of whose new names were refused, with the reasons
// listed under its rules: names that are no names (BatchRenamerScreenshots_Refusals.png), and
// names the file system would refuse, held by another asset or too long, from a real rename of a
// sample's assets (BatchRenamerScreenshots_FileSystemRefusals.png), and more names too long than
// the screen has room for, which the list scrolls with the Rename button under it on the screen
// (BatchRenamerScreenshots_ManyRefusals.png).

#include "ScreenshotSupport.h"

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/EntryName.h>
#include <editor_core/renamer/Presenter.h>
#include <editor_core/settings/EditorSettings.h>

#include <testsupport/ProjectFixture.h>

#include <QFile>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Shows the Batch Rename window, renames the selection and saves the window as it lists the
// refusals.
void renameAndSave(renamer::Presenter &presenter, const QString &folder, const char *name)
{
    presenter.showBatchRenamer();
    QWidget *window = presenter.window();
    ASSERT_NE(window, nullptr);
    screenshots::applyEditorStyle(*window);
    screenshots::showAndWait(*window);
    presenter.renameSelection();
    QCoreApplication::processEvents();
    window->repaint();
    screenshots::save(window->screen()->grabWindow(window->winId()).toImage(), folder, name);
}

class BatchRenamerScreenshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = screenshots::folder();
        if (folder_.isEmpty())
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    }

    QString folder_;
};

TEST_F(BatchRenamerScreenshots, Refusals)
{
    QWidget main_window;
    renamer::Presenter presenter(&main_window);
    presenter.registerSelection(KorvaneEditor::SelectorType(3), [](const renamer::Presenter::NameFunction &) {
        return QStringList{fs::EntryName::refusal(QStringLiteral("rock.mat"), QStringLiteral("../rock")),
                           fs::EntryName::refusal(QStringLiteral("bark.mat"), QStringLiteral(".."))};
    });
    presenter.loadParams({{"target", 3}});
    renameAndSave(presenter, folder_, "BatchRenamerScreenshots_Refusals");
}

TEST_F(BatchRenamerScreenshots, ManyRefusals)
{
    QWidget main_window;
    renamer::Presenter presenter(&main_window);
    presenter.registerSelection(KorvaneEditor::SelectorType(3), [](const renamer::Presenter::NameFunction &name) {
        QStringList refusals;
        for (int i = 0; i < 120; ++i) {
            const QString old_name = QStringLiteral("rock_%1.mat").arg(i);
            const QString new_name = QString::fromUtf8(name(old_name.toUtf8().constData()).get());
            refusals << fs::EntryName::refusal(old_name, new_name,
                                               QStringLiteral("the name is longer than the file system takes"));
        }
        return refusals;
    });
    presenter.loadParams({{"target", 3}, {"prefix", QString(250, QLatin1Char('p'))}});
    renameAndSave(presenter, folder_, "BatchRenamerScreenshots_ManyRefusals");
    const QWidget *window = presenter.window();
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

TEST_F(BatchRenamerScreenshots, FileSystemRefusals)
{
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    as::AssetManager *manager = project.assetManager();
    const QString materials = project.dataPath() + QStringLiteral("materials/");
    // The longest name whose meta's name still fits in 255 bytes: a suffix makes it too long.
    const QString longest = materials + QString(246, QLatin1Char('a')) + QStringLiteral(".mat");
    ASSERT_TRUE(QFile::copy(materials + QStringLiteral("rock.mat"), longest));
    const Korvane::KGUID rock = manager->asset(materials + QStringLiteral("rock.mat")).getGUID();
    const Korvane::KGUID wood = manager->asset(materials + QStringLiteral("wood.mat")).getGUID();
    const Korvane::KGUID tall = manager->importSync(longest, as::Collection());
    ASSERT_TRUE(rock.isValid() && wood.isValid() && tall.isValid());
    EditorSettings settings;
    as::Presenter assets(manager, nullptr, nullptr, nullptr, nullptr, settings.assets(), nullptr, nullptr,
                         project.dataPath());

    QWidget main_window;
    renamer::Presenter presenter(&main_window);
    presenter.registerSelection(KorvaneEditor::SelectorType(3),
                                [&assets, rock, wood, tall](const renamer::Presenter::NameFunction &name) {
                                    return assets.renameAssets({rock, wood, tall}, name);
                                });
    presenter.loadParams({{"target", 3}, {"suffix", "_old"}});
    renameAndSave(presenter, folder_, "BatchRenamerScreenshots_FileSystemRefusals");
    EXPECT_TRUE(QFile::exists(materials + QStringLiteral("wood_old.mat")));
}

} // namespace
