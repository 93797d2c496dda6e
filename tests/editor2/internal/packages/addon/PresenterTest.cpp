/*
 * Drives the add-on history window through Presenter against a copy of the sample project. History
 * owns a private config folder, the project copy, a plain QWidget as main window, the editor
 * settings and the presenter, and reads the window's views, tab widget, size label and buttons by
 * object name. The tests cover what a selection shows (file tree, tabs and size), delete and
 * unlink with scripted dialogs and the notifications they raise, and two metas sharing one store
 * id. They also cover reuse of an open window, geometry kept across a close, and notifications
 * that expire or open the console when clicked.
 */
#include <packages/addon/Presenter.h>

#include <packages/addon/Items.h>
#include <packages/addon/TreeDelegate.h>
#include <packages/addon/Window.h>

#include "AddonProject.h"

#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/timers/ManualTimers.h>
#include <editor_core/widgets/NotifyWidget.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <testsupport/ScriptedDialogs.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace pkg::addon {

// Gives the tests a way to call Presenter::notify directly.
struct PresenterProbe
{
    static void notify(Presenter &presenter, int type, const QString &title, const QString &text)
    {
        presenter.notify(type, title, text);
    }
};

} // namespace pkg::addon

namespace {

using namespace addon_testing;
using pkg::addon::Presenter;
using pkg::addon::Window;
using testsupport::Kind;

// Pine is the GUID the metas give for the forest pine.png; Unknown is given to the ghost pack's
// asset, which shows no row.
const Korvane::KGUID Pine = testsupport::guid("5c0000000000000000000000000000000000a070");
const Korvane::KGUID Unknown = testsupport::guid("5c0000000000000000000000000000000000a0ff");
// Titles the scripted dialogs match for the delete and unlink confirmations.
const char *const DeleteTitle = "Delete Package With Files";
const char *const UnlinkTitle = "Unlink Files From Package";

// The editor settings of one test, in a folder of their own.
struct ConfigFolder
{
    // Points the editor settings at a temporary folder for this object's lifetime, so tests don't
    // share stored geometry; the variable is unset on destruction.
    ConfigFolder() { qputenv("KORVANE_EDITOR_CONFIG_DIR", folder.path().toUtf8()); }
    ~ConfigFolder() { qunsetenv("KORVANE_EDITOR_CONFIG_DIR"); }

    QTemporaryDir folder;
};

// count tabs, each with one About field; the details widget then shows count + 1 tabs, e.g.
// tabs(3) gives 4 and a meta without tabs gives 1.
QJsonArray tabs(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QJsonObject{{"title", QStringLiteral("Tab %1").arg(i)},
                                {"fields", QJsonArray{QJsonObject{{"title", "About"}, {"text", "Text"}}}}});
    }
    return list;
}

// The presenter of a copy of the sample project, with the editor's main window.
class History
{
public:
    // The presenter gets the project's asset manager, the plain main window and the settings; both
    // other arguments, one of them the console slot, are null.
    explicit History(const AddonSetup &setup = AddonSetup())
        : project_(setup)
        , settings_(std::make_unique<EditorSettings>())
        , presenter_(std::make_unique<Presenter>(project_.fixture().assetManager(), nullptr, &main_window_, nullptr,
                                                 *settings_))
    {
        main_window_.resize(1200, 800);
    }
    // The presenter is destroyed before the settings, project and main window it was given.
    ~History() { presenter_.reset(); }

    bool isValid() const { return project_.isValid(); }
    Presenter &presenter() { return *presenter_; }
    AddonProject &project() { return project_; }
    EditorSettings &settings() { return *settings_; }

    Window *show()
    {
        presenter_->showWindow();
        return window();
    }
    // Null while the presenter has no window open.
    Window *window() const { return qobject_cast<Window *>(presenter_->window()); }
    QTreeView *view(const char *name) const { return window()->findChild<QTreeView *>(QString::fromLatin1(name)); }

    // The add-on rows as the list shows them.
    QStringList addons() const
    {
        QStringList names;
        const QAbstractItemModel *model = view("addons")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }
    // Selecting by row is the only way to reach the second of two rows with one name, since select
    // by name takes the first match.
    void select(int row) const { view("addons")->setCurrentIndex(view("addons")->model()->index(row, 0)); }
    void select(const QString &name) const
    {
        const int row = int(addons().indexOf(name));
        // A failed ASSERT returns only from this helper, so the test itself goes on.
        ASSERT_GE(row, 0) << qPrintable(name);
        select(row);
    }
    // The file tree by paths, two blanks of indent per level.
    QStringList files() const
    {
        QStringList lines;
        dump(view("files")->model(), QModelIndex(), 0, lines);
        return lines;
    }
    int tabCount() const { return window()->findChild<QTabWidget *>("details")->count(); }
    QString sizeText() const { return window()->findChild<QLabel *>("size")->text(); }
    // Buttons are found by object name, e.g. "remove" or "unlink".
    void click(const char *button) const { window()->findChild<QAbstractButton *>(button)->click(); }

    // The notifications shown so far ("type|title|text"), which go.
    QStringList takeNotifications(QWidget *parent) const
    {
        QStringList shown;
        // Each notification is deleted once read, so a later call returns only newer ones.
        for (NotifyWidget *notification : parent->findChildren<NotifyWidget *>()) {
            shown << QStringLiteral("%1|%2|%3").arg(notification->type()).arg(notification->title(),
                                                                              notification->text());
            delete notification;
        }
        return shown;
    }

private:
    // Depth-first walk printing PathRole, the full path, rather than the display text.
    static void dump(const QAbstractItemModel *model, const QModelIndex &parent, int depth, QStringList &lines)
    {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            lines << QString(depth * 2, ' ') + index.data(pkg::addon::PathRole).toString();
            dump(model, index, depth + 1, lines);
        }
    }

    // Declared first so the config variable is set before EditorSettings is built from it.
    ConfigFolder config_;
    AddonProject project_;
    QWidget main_window_;
    std::unique_ptr<EditorSettings> settings_;
    std::unique_ptr<Presenter> presenter_;
};

// Sizes: x.mat 10 plus p.so 20 make 30B; the broken size, the missing gone.txt, the folder entry
// "data/a/" and the 0-byte plug-in add nothing, and gone.txt gets no row.
TEST(AddonPresenterTest, Selection_PresentEntriesFoldersFirstTabsAndSize)
{
    const QString plugin = "bin/plugins/" + editorPlugin("tool");
    AddonSetup setup;
    setup.files = QStringList{"data/a/x.mat", "bin/p.so", "data/y.txt", plugin};
    setup.metas = {{"fill_pack", metaText("fill_pack",
                                          {{"data/a/x.mat", {}, 10},
                                           {"bin/p.so", {}, 20},
                                           // A broken size counts as nothing.
                                           {"data/y.txt", {}, -5},
                                           {"data/b/gone.txt", {}, 1000},
                                           {"data/a/", {}, 7},
                                           {plugin, {}, 0}},
                                          tabs(3))},
                   {"ghost_pack", metaText("ghost_pack", {{"data/ghost.png", Unknown}, {"ghost/g.txt", {}}})}};
    History history(setup);
    ASSERT_TRUE(history.isValid());
    QSignalSpy show_plugin(&history.presenter(), &Presenter::showPlugin);
    Window *window = history.show();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(history.addons(), QStringList({"fill_pack", "Forest Pack", "ghost_pack"}));

    history.select("fill_pack");
    EXPECT_EQ(history.files(), QStringList({"data/", "  data/a/", "    data/a/x.mat", "  data/y.txt", "bin/",
                                            "  bin/plugins/", "    " + plugin, "  bin/p.so"}));
    // Three meta tabs plus one more shown for every add-on.
    EXPECT_EQ(history.tabCount(), 4);
    EXPECT_EQ(history.sizeText(), QStringLiteral("Assets and Files Size: 30B"));
    // The top folder row starts expanded.
    EXPECT_TRUE(history.view("files")->isExpanded(history.view("files")->model()->index(0, 0)));

    // The plug-in's show area asks, through the presenter, for the plug-in manager.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTreeView *files = history.view("files");
    // bin/ is row 1; its first child is plugins/, whose first child is the plug-in row.
    const QModelIndex bin = files->model()->index(1, 0);
    const QModelIndex row = files->model()->index(0, 0, files->model()->index(0, 0, bin));
    ASSERT_TRUE(row.data(pkg::addon::EditorPluginRole).toBool());
    QStyleOptionViewItem option;
    option.initFrom(files);
    option.rect = files->visualRect(row);
    // Clicks the centre of the area the tree delegate draws for the plug-in's show action.
    const QPoint inside = qobject_cast<pkg::addon::TreeDelegate *>(files->itemDelegate())->showRect(option, row).center();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(show_plugin.count(), 1);

    history.select("ghost_pack");
    // Neither ghost entry exists in the project, so the tree is empty and the size 0B.
    EXPECT_TRUE(history.files().isEmpty());
    EXPECT_EQ(history.tabCount(), 1);
    EXPECT_EQ(history.sizeText(), QStringLiteral("Assets and Files Size: 0B"));

    history.select("Forest Pack");
    EXPECT_EQ(history.files(), QStringList({"data/", "  data/addons/", "    data/addons/forest/",
                                            "      data/addons/forest/pine.png", "      data/addons/forest/LICENSE.txt"}));
    EXPECT_EQ(history.tabCount(), 3);
    EXPECT_EQ(history.sizeText(), QStringLiteral("Assets and Files Size: 340B"));

    // With no add-on selected the tree empties, one tab remains and the size label is blank.
    history.view("addons")->setCurrentIndex(QModelIndex());
    EXPECT_TRUE(history.files().isEmpty());
    EXPECT_EQ(history.tabCount(), 1);
    EXPECT_TRUE(history.sizeText().isEmpty());
}

TEST(AddonPresenterTest, DeleteAndUnlink_OutcomesReportedAndListFollows)
{
    // A folder mounted read-only into the engine, holding one asset and its meta, so that
    // shared_pack lists a file that cannot be deleted.
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    const Korvane::KGUID crate = testsupport::guid("5c0000000000000000000000000000000000a0f1");
    writeBytes(shared.filePath("crate.png"), readBytes(testsupport::examplePath("Showcase/data/addons/forest/pine.png")));
    writeBytes(shared.filePath("crate.png.meta"),
               testsupport::assetMeta(crate, testsupport::guid("5c0000000000000000000000000000000000b0f1")));
    AddonSetup setup;
    setup.engine_arguments = QStringList{"-mount", shared.path() + ",ro"};
    setup.metas = {{"forest_copy", metaText("forest_copy", {{"data/addons/forest/pine.png", Pine},
                                                            {"data/addons/forest/LICENSE.txt", {}}})},
                   {"ghost_pack", metaText("ghost_pack", {{"data/ghost.txt", {}}})},
                   {"renamed", metaText("renamed_pack", {{"data/readme.txt", {}}})},
                   {"shared_pack", metaText("shared_pack", {{"data/crate.png", crate}})}};
    History history(setup);
    ASSERT_TRUE(history.isValid());
    Window *window = history.show();
    ASSERT_NE(window, nullptr);
    const QString pine = history.project().project() + "data/addons/forest/pine.png";
    const QString details = "Click this message for details.";

    // Steps run in order against one window, so each expected list carries the rows earlier steps
    // left.
    const struct
    {
        const char *addon;
        const char *button;
        // The read-only question follows the confirmation; declined.
        bool read_only;
        // A meta file deleted behind the window's back before the click.
        const char *meta_gone;
        QStringList notifications;
        QStringList addons_after;
    } steps[] = {
        {"ghost_pack", "remove", false, "ghost_pack", {"3|Failed to delete add-on|" + details},
         {"forest_copy", "Forest Pack", "ghost_pack", "renamed_pack", "shared_pack"}},
        {"ghost_pack", "unlink", false, nullptr, {"3|Failed to unlink add-on|" + details},
         {"forest_copy", "Forest Pack", "ghost_pack", "renamed_pack", "shared_pack"}},
        // Its meta file is named unlike its store id.
        {"renamed_pack", "remove", false, nullptr,
         {"1|Add-on deleted successfully|All add-on files were deleted successfully."},
         {"forest_copy", "Forest Pack", "ghost_pack", "shared_pack"}},
        {"shared_pack", "remove", true, nullptr, {}, {"forest_copy", "Forest Pack", "ghost_pack", "shared_pack"}},
        {"Forest Pack", "remove", false, nullptr, {"2|Not all files have been deleted|" + details},
         {"forest_copy", "ghost_pack", "shared_pack"}},
        {"forest_copy", "remove", false, nullptr,
         {"1|Add-on deleted successfully|All add-on files were deleted successfully."}, {"ghost_pack", "shared_pack"}},
        {"shared_pack", "unlink", false, nullptr,
         {"1|Add-on unlinked successfully|All add-on files were unlinked successfully."}, {"ghost_pack"}},
    };
    // Each step answers the confirmation with button 0; read-only steps then decline the question
    // that follows, which leaves no notification and the list unchanged.
    for (const auto &step : steps) {
        const QString button = QString::fromLatin1(step.button);
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(Kind::Question, button == "remove" ? DeleteTitle : UnlinkTitle).answer(0);
        if (step.read_only)
            dialogs.expect(Kind::Question, DeleteTitle).withText("read-only").decline();
        if (step.meta_gone) {
            // Removing ghost_pack's meta file makes the delete fail; its row stays, and the unlink
            // that follows fails too.
            ASSERT_TRUE(QFile::remove(history.project().project() + ".zpackages_meta/" + step.meta_gone));
        }
        history.select(QString::fromLatin1(step.addon));
        history.click(step.button);
        EXPECT_EQ(history.takeNotifications(window), step.notifications) << step.addon << " " << step.button;
        EXPECT_EQ(history.addons(), step.addons_after) << step.addon << " " << step.button;
    }
    // Deleting forest_copy and renamed_pack removed their files, while unlinking shared_pack left
    // the read-only crate.png in place.
    EXPECT_FALSE(QFileInfo::exists(pine));
    EXPECT_FALSE(QFileInfo::exists(history.project().project() + "data/readme.txt"));
    EXPECT_TRUE(QFileInfo::exists(shared.filePath("crate.png")));
}

TEST(AddonPresenterTest, TwoMetasOfOneStoreId_EachRowShowsAndUnlinksItsOwnFile)
{
    AddonSetup setup;
    // Both metas carry the store id twin_pack under different file names, so the two rows are told
    // apart only by their meta files.
    setup.metas = {{"twin_pack", metaText("twin_pack", {{"data/readme.txt", {}}}, tabs(1))},
                   {"twin_pack_copy", metaText("twin_pack", {{"data/readme.txt", {}}, {"Showcase.project", {}}})}};
    History history(setup);
    ASSERT_TRUE(history.isValid());
    history.show();
    ASSERT_EQ(history.addons(), QStringList({"Forest Pack", "twin_pack", "twin_pack"}));
    const QStringList first = {"data/", "  data/readme.txt"};
    const QStringList copy = {"data/", "  data/readme.txt", "Showcase.project"};
    // Row 1 is the meta with one extra tab (2 in all); row 2 adds Showcase.project to the tree.
    history.select(1);
    EXPECT_EQ(history.files(), first);
    EXPECT_EQ(history.tabCount(), 2);
    history.select(2);
    EXPECT_EQ(history.files(), copy);
    EXPECT_EQ(history.tabCount(), 1);

    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::Question, UnlinkTitle).answer(0);
    history.select(1);
    history.click("unlink");
    EXPECT_EQ(history.takeNotifications(history.window()).size(), 1);
    ASSERT_EQ(history.addons(), QStringList({"Forest Pack", "twin_pack"}));
    // Only the meta file behind the selected row is removed; its twin stays.
    EXPECT_FALSE(QFileInfo::exists(history.project().project() + ".zpackages_meta/twin_pack"));
    EXPECT_TRUE(QFileInfo::exists(history.project().project() + ".zpackages_meta/twin_pack_copy"));

    // Selecting another row and coming back reloads row 1, now showing the copy's files.
    history.select(0);
    history.select(1);
    EXPECT_EQ(history.files(), copy);
    EXPECT_EQ(history.sizeText(), QStringLiteral("Assets and Files Size: 2B"));
}

TEST(AddonPresenterTest, ShowWindow_KeptWhilePresentRebuiltAfterCloseWithItsGeometry)
{
    History history;
    ASSERT_TRUE(history.isValid());
    Window *window = history.show();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Nothing stored yet: centred on the main window's screen.
    EXPECT_EQ(window->frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    history.select("Forest Pack");
    // Added while the window is open, to show whether the list is read again.
    writeBytes(history.project().project() + ".zpackages_meta/new_pack", metaText("new_pack", {}));

    // An open window is reused as it stands: the new meta gets no row and the selection stays on
    // row 0.
    EXPECT_EQ(history.show(), window);
    EXPECT_EQ(history.addons(), QStringList({"Forest Pack"}));
    EXPECT_EQ(history.view("addons")->currentIndex().row(), 0);

    const QRect placed(150, 120, 1100, 640);
    window->setGeometry(placed);
    QApplication::processEvents();
    window->close();
    // Closing deletes the window later, so posted deletes are flushed before checking that the
    // presenter lost it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(history.presenter().window(), nullptr);
    EXPECT_TRUE(history.settings().windows().geometry("CrateholdPackageHistory").exists());

    Window *again = history.show();
    ASSERT_NE(again, nullptr);
    // The rebuilt window reads the list again, has no selection and takes the stored size.
    EXPECT_EQ(history.addons(), QStringList({"Forest Pack", "new_pack"}));
    EXPECT_FALSE(history.view("addons")->currentIndex().isValid());
    EXPECT_EQ(again->geometry().size(), placed.size());
}

TEST(AddonPresenterTest, Notification_OnMainWindowWithoutWindowGoneAfterTenSecondsClickShowsConsole)
{
    ConfigFolder config;
    EditorSettings settings;
    KorvaneEditor::WindowManager manager(nullptr);
    QMainWindow main_window;
    main_window.setCentralWidget(manager.widget());
    auto *console = new ConsoleWidget();
    console->setObjectName(QStringLiteral("console_w"));
    KorvaneEditor::WindowManager::add(console, KorvaneEditor::WindowManager::BottomDockArea);
    KorvaneEditor::WindowManager::hide(console);
    // A presenter with no asset manager and no history window, so its notifications go on the main
    // window.
    Presenter presenter(nullptr, nullptr, &main_window, console, settings);
    // Replaces real timers so the test can advance time by hand.
    core::testing::ManualTimers timers;
    // Counts the WindowManager's shown signal, which a click on a notification should raise for
    // the console.
    QSignalSpy shown(&manager, &KorvaneEditor::WindowManager::shown);

    pkg::addon::PresenterProbe::notify(presenter, NotifyWidget::Success, "Title", "Text");
    QPointer<NotifyWidget> timed = main_window.findChild<NotifyWidget *>();
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->title(), QStringLiteral("Title"));
    // Still present after 9999 ms and gone after the 10000th, once the deferred delete runs.
    timers.advance(9999);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(timed, nullptr);
    timers.advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(timed, nullptr);

    pkg::addon::PresenterProbe::notify(presenter, NotifyWidget::Error, "Failed", "Click");
    QPointer<NotifyWidget> clicked = main_window.findChild<NotifyWidget *>();
    ASSERT_NE(clicked, nullptr);
    // Clicking an error notification deletes it and shows the hidden console once, leaving no
    // timer armed.
    QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(clicked, nullptr);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown[0][0].value<QWidget *>(), console);
    EXPECT_EQ(timers.armedCount(), 0);
    // The console is taken out of the manager before it is deleted.
    KorvaneEditor::WindowManager::remove(console);
    delete console;
}

} // namespace
