/*
 * Tests the Similar Assets cleaner tab by driving its widgets, which it finds by object name or
 * button text, and by checking its filter, model and settings. The fixture points the editor
 * config at a scratch folder and installs its own EditorLogic as the global editor. It then opens
 * Showcase and limits the job queue to one thread, and TearDown undoes these steps in reverse
 * order, destroying the tab first. A frame emits onUpdate, iterates the project once and processes
 * events. A search presses Refresh and steps frames until Refresh is visible again. Further tests
 * cover memory failures, the directory chooser, two-way selection and the context menu forwarded
 * by CleanerWindow.
 */
#include <app/Application.h>
#include <cleaner/ui/CleanerWindow.h>
#include <cleaner/ui/SimilarFilter.h>
#include <cleaner/ui/SimilarModel.h>
#include <cleaner/ui/SimilarTab.h>

#include <apps_utils/PrefixedUserSettings.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/widgets/TreeItemView.h>

#include <testsupport/ScriptedDialogs.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/testing/FailingAllocations.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using Korvane::KGUID;
using GuidList = Korvane::Vector<KGUID>;

// Builds a GUID from n written in decimal and zero-padded to 40 digits, so 7 becomes 39 zeros
// followed by 7. Distinct n give distinct strings, which lets model tests use keys without any
// asset behind them.
KGUID guid(int n)
{
    KGUID result;
    result.setString(QStringLiteral("%1").arg(n, 40, 10, QLatin1Char('0')).toLatin1().constData());
    return result;
}

// Returns the index-th match in findChildren order, or nullptr when fewer exist; tree() relies on
// the page holding its TreeItemView as the first one.
template <typename T>
T *child(QWidget *widget, int index = 0)
{
    const QList<T *> found = widget->findChildren<T *>();
    return index < found.size() ? found[index] : nullptr;
}

// Matches the label exactly. Callers dereference the result unchecked, so the text here must
// follow the tab's button labels.
QPushButton *button(QWidget *widget, const QString &text)
{
    for (QPushButton *candidate : widget->findChildren<QPushButton *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

// The user settings in a scratch folder, the editor's selection and frame signal, and a copy of
// Showcase drawn by the software renderer.
class SimilarTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before any settings object is made and cleared in TearDown, so stored user settings
        // land in dir_ and not in a real profile.
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        editor_settings_ = std::make_unique<EditorSettings>();
        settings::initialize(editor_settings_->config(), dir_.filePath(QStringLiteral("settings")).toUtf8().constData());
        // Kept so TearDown can restore it; during the test the global editor is logic_, whose
        // onUpdate frame() emits.
        previous_logic_ = depr::g.editor;
        depr::g.editor = &logic_;
        testsupport::ProjectFixture::Options options;
        options.engine_arguments.clear();
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // project that failed to open.
        ASSERT_TRUE(project_->isValid());
        // One worker thread for the whole test; TearDown puts back QThread::idealThreadCount().
        tbb::Queue::instance()->setMaxThreads(1);
    }

    void TearDown() override
    {
        // The tab goes first, while the queue, project and settings it uses still exist. The first
        // test also relies on the tab writing its settings as it is destroyed, which must happen
        // before settings::shutdown().
        tab_.reset();
        tbb::Queue::instance()->setMaxThreads(QThread::idealThreadCount());
        project_.reset();
        depr::g.editor = previous_logic_;
        settings::shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    // Making the tab builds no widgets. The first call to page() asks widget() for them, and the
    // second test shows that the settings in effect at this call are the ones used.
    void makeTab() { tab_ = std::make_unique<cleaner::SimilarTab>(project_->assetManager(), nullptr); }
    QWidget *page() const { return tab_->widget(); }
    TreeItemView *tree() const { return child<TreeItemView>(page()); }
    QAbstractItemModel *model() const { return tree()->model(); }
    QLabel *similarity() const { return named<QLabel>("similarity"); }
    template <typename T>
    T *named(const char *name) const
    {
        return page()->findChild<T *>(QString::fromLatin1(name));
    }
    QList<QAction *> filterActions() const { return named<QToolButton>("type_filter")->menu()->actions(); }

    // A fresh object for each call, so reads see whatever the tab last stored under this prefix.
    static PrefixedUserSettings stored() { return PrefixedUserSettings("KorvaneEditor/SimilarAssets/"); }

    // One editor frame.
    void frame()
    {
        // The tab is stepped by the frame signal first; iterate then advances the engine, and
        // processEvents delivers any queued signals in the same frame.
        emit logic_.onUpdate();
        project_->iterate(1);
        QCoreApplication::processEvents();
    }

    // Frames until "Refresh" shows again; false after a minute.
    bool runToIdle()
    {
        // A do-while loop, so at least one frame runs even when Refresh is already visible right
        // after it was pressed.
        QElapsedTimer timer;
        timer.start();
        do {
            frame();
        } while (!button(page(), QStringLiteral("Refresh"))->isVisibleTo(page()) && timer.elapsed() < 60000);
        return button(page(), QStringLiteral("Refresh"))->isVisibleTo(page());
    }

    // An empty directory searches the whole data folder; the chooser test shows that the data path
    // itself is written as empty text.
    void search(const QString &directory = QString())
    {
        named<QLineEdit>("directory")->setText(directory);
        emit button(page(), QStringLiteral("Refresh"))->pressed();
        // An ASSERT in a void helper only returns from the helper, so a timed-out search is
        // reported but the calling test goes on.
        ASSERT_TRUE(runToIdle());
    }

    // Holds column 0 of the top-level rows only; using a set ignores row order and merges equal
    // names.
    std::set<QString> topRows() const
    {
        std::set<QString> rows;
        for (int row = 0; row < model()->rowCount(); ++row)
            rows.insert(model()->index(row, 0).data().toString());
        return rows;
    }

    // The path is relative to the project's data folder, as in "textures/rock_alb.png".
    KGUID assetGuid(const char *relative) const
    {
        return project_->assetManager()->asset(project_->dataPath() + QString::fromUtf8(relative)).getGUID();
    }

    QTemporaryDir dir_;
    std::unique_ptr<EditorSettings> editor_settings_;
    EditorLogic logic_;
    EditorLogic *previous_logic_ = nullptr;
    KorvaneEditor::Selection selection_;
    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<cleaner::SimilarTab> tab_;
};

TEST_F(SimilarTabTest, SettingsAcrossTwoTabLifetimes)
{
    // One start of the tab: what is stored beforehand, followed by the filter checks, threshold
    // and combo texts expected once it is made.
    struct Case
    {
        const char *name;
        std::function<void(PrefixedUserSettings &)> store;
        bool materials, textures, enable_all;
        int threshold;
        const char *preview, *compared;
    };
    // "checked" holds one flag per type, materials first. "10" checks materials only, "111" checks
    // both, and "x" checks neither, which leaves Enable All on. Stored resolution and block values
    // above range show 1024 and 256, negative values show the defaults 256 and 128, and a stored
    // threshold of 30 shows as 60.
    const Case cases[] = {
        {"first start", [](PrefixedUserSettings &) {}, false, false, true, 95, "256", "128"},
        {"10", [](PrefixedUserSettings &s) { s.setString("checked", "10"); }, true, false, false, 95, "256", "128"},
        {"111", [](PrefixedUserSettings &s) { s.setString("checked", "111"); }, true, true, false, 95, "256", "128"},
        {"short and odd", [](PrefixedUserSettings &s) { s.setString("checked", "x"); }, false, false, true, 95, "256", "128"},
        {"above the ranges",
         [](PrefixedUserSettings &s) {
             s.setInt("resolution", 7);
             s.setInt("blocks", 9);
         },
         false, false, true, 95, "1024", "256"},
        {"negative",
         [](PrefixedUserSettings &s) {
             s.setInt("resolution", -1);
             s.setInt("blocks", -5);
         },
         false, false, true, 95, "256", "128"},
        {"threshold 30", [](PrefixedUserSettings &s) { s.setInt("threshold", 30); }, false, false, true, 60, "256", "128"},
    };
    // Each case first removes every key the tab stores, so values from earlier cases cannot carry
    // over.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrefixedUserSettings settings = stored();
        for (const char *key : {"checked", "threshold", "resolution", "blocks", "dir"})
            KorvaneEditor::SettingManager::userSettings()->remove(settings.makeKey(key).get());
        c.store(settings);
        makeTab();
        const QList<QAction *> actions = filterActions();
        // Index 0 is Enable All and indices 2 and 3 are the materials and textures types; index 1
        // is not checked here.
        ASSERT_EQ(actions.size(), 4);
        EXPECT_EQ(actions[0]->isChecked(), c.enable_all);
        EXPECT_EQ(actions[2]->isChecked(), c.materials);
        EXPECT_EQ(actions[3]->isChecked(), c.textures);
        EXPECT_EQ(named<QSpinBox>("threshold")->value(), c.threshold);
        EXPECT_EQ(named<QComboBox>("preview_resolution")->currentText(), QString::fromLatin1(c.preview));
        EXPECT_EQ(named<QComboBox>("compared_resolution")->currentText(), QString::fromLatin1(c.compared));
        // The tree's icon size stays at 128 whatever preview resolution is chosen.
        EXPECT_EQ(tree()->iconSize(), QSize(128, 128));
        tab_.reset();
    }

    // Threshold 30: kept without a search, 60 once a search ran.
    EXPECT_EQ(stored().getInt("threshold", 0), 30);
    // The search stores the shown threshold of 60 over the 30 stored earlier.
    makeTab();
    search();
    tab_.reset();
    EXPECT_EQ(stored().getInt("threshold", 0), 60);

    // A filter change is kept at destruction; a threshold change without a search is not.
    makeTab();
    // Checking textures alone is stored as "01"; the threshold of 80 is dropped because no search
    // ran.
    filterActions()[3]->trigger();
    named<QSpinBox>("threshold")->setValue(80);
    tab_.reset();
    EXPECT_EQ(stored().getString("checked", "").get(), std::string("01"));
    EXPECT_EQ(stored().getInt("threshold", 0), 60);
}

TEST_F(SimilarTabTest, WidgetsMadeWhenFirstAskedFor_SettingsReadWhenTheTabIsMade)
{
    // Counts every widget in the application with the tab page's object name, to tell whether the
    // page has been built.
    const auto pages = [] {
        int count = 0;
        for (const QWidget *widget : QApplication::allWidgets())
            count += widget->objectName() == QLatin1String("similar_assets_tab");
        return count;
    };
    PrefixedUserSettings settings = stored();
    settings.setInt("threshold", 70);
    makeTab();
    // Changed after makeTab(); the spin box still shows 70 below, so the settings were read when
    // the tab was made.
    settings.setInt("threshold", 80);
    // Frames (with the searcher's own first "finished") and selections before the widgets exist
    // find nothing to show.
    frame();
    frame();
    KorvaneEditor::Selection::setSelector(
        KorvaneEditor::SelectorGUIDs::createRuntimesSelector({assetGuid("textures/wood_n.png")}));
    // Neither the frames nor the selection change built the page.
    EXPECT_EQ(pages(), 0);

    // This first lookup builds the page, and the selection made before it is not applied to the
    // new tree.
    EXPECT_EQ(named<QSpinBox>("threshold")->value(), 70);
    EXPECT_EQ(pages(), 1);
    EXPECT_TRUE(tree()->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(SimilarTabTest, FilterMenuKeepsEnableAllOnExactlyWhenNoTypeIs)
{
    // Both type flags start unchecked, which is the state where Enable All is on.
    cleaner::SimilarSettings settings;
    settings.checked_ = {0, 0};
    cleaner::SimilarFilter filter(&settings);
    QAction *all = filter.enableAllAction();
    QAction *materials = filter.typeActions()[0];
    QAction *textures = filter.typeActions()[1];
    // Holds the two stored flags, the Enable All check, and whether each type passes the filter;
    // with no type checked, both types pass.
    auto state = [&] {
        return std::vector<int>{settings.checked_[0], settings.checked_[1], all->isChecked(), filter.types()[0],
                                filter.types()[1]};
    };
    EXPECT_EQ(state(), (std::vector<int>{0, 0, 1, 1, 1}));
    // Materials on gives {1,0,0,1,0}: Enable All turns off and only materials pass.
    materials->trigger();
    EXPECT_EQ(state(), (std::vector<int>{1, 0, 0, 1, 0}));
    textures->trigger();
    EXPECT_EQ(state(), (std::vector<int>{1, 1, 0, 1, 1}));
    // Enable All clears both type flags and their actions.
    all->trigger();
    EXPECT_EQ(state(), (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_FALSE(materials->isChecked());
    // Triggering an Enable All that is already on leaves it checked.
    all->trigger();
    EXPECT_TRUE(all->isChecked());
    // Checking and then unchecking textures leaves no type checked, which turns Enable All back
    // on.
    textures->trigger();
    textures->trigger();
    EXPECT_EQ(state(), (std::vector<int>{0, 0, 1, 1, 1}));
}

TEST_F(SimilarTabTest, SetItemsBuildsTheTreeInOneReset)
{
    cleaner::Model model(project_->assetManager(), nullptr);
    // Fatal mode stops the test at the first broken model invariant that the tester finds during
    // the resets.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    using Info = cleaner::Model::ItemInfo;
    // A parent of 0 becomes a null KGUID, which makes a top-level row; the trailing false is
    // passed the same way for every item.
    auto info = [](int key, int parent, const char *text) { return Info{guid(key), parent ? guid(parent) : KGUID(), text, false}; };
    auto shape = [&model] {
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            const QModelIndex top = model.index(r, 0);
            QString row = top.data().toString();
            for (int c = 0; c < model.rowCount(top); ++c)
                row += QLatin1Char(' ') + model.index(c, 0, top).data().toString();
            rows << row;
        }
        return rows.join(QLatin1Char('|'));
    };
    model.setItems({info(2, 0, "B"), info(3, 2, "C"), info(4, 2, "D")});
    EXPECT_EQ(shape(), QStringLiteral("B C D"));
    EXPECT_EQ(resets.count(), 1);
    // Children listed before their parent still end up under it, so the input order does not
    // matter.
    model.setItems({info(3, 2, "C"), info(2, 0, "B"), info(4, 2, "D")});
    EXPECT_EQ(shape(), QStringLiteral("B C D"));
    // D is the second child of B, and the data for role 257 (Qt::UserRole + 1) gives back its
    // GUID.
    EXPECT_EQ(model.indexOfGuid(guid(4)).row(), 1);
    EXPECT_EQ(model.indexOfGuid(guid(4)).data(257).value<KGUID>(), guid(4));
    // An unknown parent or the row itself as parent: top rows; a second row of one GUID: ignored.
    model.setItems({info(5, 9, "E"), info(6, 6, "F"), info(5, 0, "E again")});
    EXPECT_EQ(shape(), QStringLiteral("E|F"));
    model.setItems({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.indexOfGuid(guid(5)).isValid());
    // One reset for each of the four setItems calls, including the empty one.
    EXPECT_EQ(resets.count(), 4);
}

TEST_F(SimilarTabTest, ThumbnailsRepaintOnlyListedRows)
{
    Thumbnails thumbnails;
    // Thumbnails at 32 pixels, driven by the fixture's editor logic and the shared queue.
    thumbnails.init(&logic_, tbb::Queue::instance(), project_->assetManager(), 32, QStringLiteral(".thumbnails"));
    cleaner::Model model(project_->assetManager(), &thumbnails);
    const KGUID texture = assetGuid("textures/rock_alb.png");
    const KGUID material = assetGuid("materials/rock.mat");
    const KGUID unlisted = assetGuid("textures/wood_alb.png");
    model.setItems({{texture, KGUID(), QStringLiteral("rock_alb.png"), false},
                    {material, texture, QStringLiteral("rock.mat"), false},
                    {guid(77), KGUID(), QStringLiteral("removed"), false}});
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Every row has an icon at once, even guid(77), which has no asset behind it.
    for (const QModelIndex &index : {model.indexOfGuid(texture), model.indexOfGuid(material), model.indexOfGuid(guid(77))})
        EXPECT_FALSE(index.data(Qt::DecorationRole).value<QIcon>().isNull()) << index.data().toString().toStdString();
    // An icon asked for an asset with no row must not produce a dataChanged; the loop polls for up
    // to 20 seconds for any change.
    thumbnails.requestIcon(unlisted);
    QElapsedTimer timer;
    timer.start();
    while (changes.isEmpty() && timer.elapsed() < 20000) {
        thumbnails.update();
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    ASSERT_FALSE(changes.isEmpty());
    // Argument 0 is the top-left index and argument 2 is the list of roles. Each change must name
    // a listed row and only its decoration.
    for (const QList<QVariant> &change : changes) {
        const QModelIndex index = change[0].value<QModelIndex>();
        EXPECT_TRUE(index == model.indexOfGuid(texture) || index == model.indexOfGuid(material));
        EXPECT_EQ(change[2].value<QVector<int>>(), QVector<int>{Qt::DecorationRole});
    }
}

TEST_F(SimilarTabTest, FrameDrivenRunsShowGroupsAndReturnToIdle)
{
    makeTab();
    // The searcher's own first "finished": an empty tree, still Idle.
    frame();
    frame();
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_TRUE(button(page(), QStringLiteral("Refresh"))->isVisibleTo(page()));

    // Action 3 is the textures type, so only textures are compared from here on.
    filterActions()[3]->trigger();
    // Textures only, at the default threshold and grid first: Showcase's textures are 32 or 64
    // pixels a side, smaller than most grids, and at every grid only the two rock textures are alike.
    QComboBox *grid = named<QComboBox>("compared_resolution");
    // The grid starts at the default of 128 from the first test, and the loop ends at 256.
    ASSERT_EQ(grid->currentText(), QStringLiteral("128"));
    for (const QString &cells : {QStringLiteral("128"), QStringLiteral("32"), QStringLiteral("64"), QStringLiteral("256")}) {
        SCOPED_TRACE(cells.toStdString());
        grid->setCurrentText(cells);
        search();
        ASSERT_EQ(topRows().size(), 1u);
        const QModelIndex top = model()->index(0, 0);
        std::set<QString> group{top.data().toString()};
        for (int r = 0; r < model()->rowCount(top); ++r)
            group.insert(model()->index(r, 0, top).data().toString());
        EXPECT_EQ(group, (std::set<QString>{QStringLiteral("rock_alb.png"), QStringLiteral("rock_alb_old.png")}));
        EXPECT_TRUE(tree()->isExpanded(top));
        EXPECT_FALSE(child<QProgressBar>(page())->isVisibleTo(page()));
    }

    // A folder with no matching assets ends the search with an empty tree.
    search(QStringLiteral("nothing_here"));
    EXPECT_EQ(model()->rowCount(), 0);

    // Cancel: Idle again after a frame or more.
    emit button(page(), QStringLiteral("Refresh"))->pressed();
    // Cancel replaces Refresh as soon as it is pressed, before any frame has run.
    EXPECT_TRUE(button(page(), QStringLiteral("Cancel"))->isVisibleTo(page()));
    emit button(page(), QStringLiteral("Cancel"))->pressed();
    EXPECT_TRUE(runToIdle());
}

// Memory out on the GUI thread at each moment of a search: while it is asked for (at each
// allocation in turn), for good while its frames step it (the comparisons are set up there), and
// in the frame that lists its groups. Each such event is dropped, the tab always comes back to
// idle, and the next search is whole.
TEST_F(SimilarTabTest, MemoryRunsOutAtEachMomentOfASearch_TheTabComesBackIdleAndTheNextSearchIsWhole)
{
    using Korvane::testing::ScopedFailingAllocation;
    using Korvane::testing::Shortage;
    using Korvane::testing::ShortThreads;
    makeTab();
    filterActions()[3]->trigger();
    QPushButton *refresh = button(page(), QStringLiteral("Refresh"));
    QPushButton *cancel = button(page(), QStringLiteral("Cancel"));
    // Runs one event handler through deliverRefusingOutOfMemory; the handler always reports that
    // it handled the event.
    const auto deliver = [](const std::function<void()> &handle) {
        KorvaneEditor::deliverRefusingOutOfMemory([&handle] {
            handle();
            return true;
        });
    };
    // Memory runs short only while the frame signal is delivered. The scope ends before iterate
    // and processEvents, so the engine and queued events can still allocate.
    const auto frameOutOfMemory = [&] {
        {
            const ScopedFailingAllocation failing(0, Shortage::Lasting, ShortThreads::Calling);
            deliver([this] { emit logic_.onUpdate(); });
        }
        project_->iterate(1);
        QCoreApplication::processEvents();
    };
    // Frames, each made by `step`, until `done`; false after a minute.
    const auto framesUntil = [](const std::function<bool()> &done, const std::function<void()> &step) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 60000)
            step();
        return done();
    };
    // The tab counts as idle whenever Refresh is visible.
    const auto idle = [&] { return refresh->isVisibleTo(page()); };
    // A cancelled search waits for no job: it ends within a frame for each kind of asset.
    const auto cancelled = [&] {
        // Presses Cancel if shown, then allows up to four frames for the tab to return to idle.
        if (cancel->isVisibleTo(page()))
            emit cancel->pressed();
        for (int i = 0; i < 4 && !idle(); ++i)
            frame();
        return idle();
    };

    // The first callback presses Refresh while allocations fail at each point in turn. The second
    // runs after each attempt, with the count of allocations that succeeded used in the failure
    // message.
    Korvane::testing::failEachAllocation([&] { deliver([refresh] { emit refresh->pressed(); }); },
                                         [&](int64_t succeeding) { EXPECT_TRUE(cancelled()) << succeeding; });
    ASSERT_TRUE(cancelled());

    emit refresh->pressed();
    // A search whose every frame runs short of memory still ends idle, with an empty tree.
    EXPECT_TRUE(framesUntil(idle, frameOutOfMemory));
    EXPECT_EQ(model()->rowCount(), 0);

    // Stepped as usual up to its grouping, whose last frames need no memory but to list.
    emit refresh->pressed();
    // Progress at 100 marks the grouping stage; from there only listing the groups is left to run
    // short.
    ASSERT_TRUE(framesUntil([this] { return child<QProgressBar>(page())->value() == 100; }, [this] { frame(); }));
    EXPECT_TRUE(framesUntil(idle, frameOutOfMemory));

    // With textures still the only type checked, a normal search afterwards finds the full rock
    // group.
    search();
    EXPECT_EQ(topRows(), std::set<QString>{QStringLiteral("rock_alb.png")});
}

TEST_F(SimilarTabTest, TheDirectoryChooserGivesDataRelativePaths)
{
    makeTab();
    testsupport::ScriptedDialogs dialogs;
    QLineEdit *edit = named<QLineEdit>("directory");
    edit->setText(QStringLiteral("old"));
    // Choosing the data folder itself clears the field; choosing a folder inside it gives its
    // data-relative name.
    dialogs.expect(testsupport::Kind::OpenDirectory, "Select Directory").answerPath(fs::getDataPath());
    named<QToolButton>("browse_directory")->click();
    EXPECT_EQ(edit->text(), QString());
    dialogs.expect(testsupport::Kind::OpenDirectory, "Select Directory")
        .answerPath(fs::getDataPath() + QStringLiteral("materials"));
    named<QToolButton>("browse_directory")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("materials"));
}

TEST_F(SimilarTabTest, SimilarityAndSelectionFollowBothWays)
{
    makeTab();
    search();
    const KGUID rock = assetGuid("materials/rock.mat");
    const KGUID rock_old = assetGuid("materials/rock_old.mat");
    const KGUID texture = assetGuid("textures/rock_alb.png");
    const KGUID texture_old = assetGuid("textures/rock_alb_old.png");
    auto *tree_model = static_cast<cleaner::Model *>(model());
    // Replaces the tree selection with the rows of the given GUIDs.
    auto select = [&](std::initializer_list<KGUID> guids) {
        QItemSelection selection;
        for (const KGUID &g : guids)
            selection.select(tree_model->indexOfGuid(g), tree_model->indexOfGuid(g));
        tree()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    };
    select({rock, rock_old});
    // Two similar materials show a non-zero percentage, and the editor selection follows the tree
    // in the same order.
    EXPECT_NE(similarity()->text(), QStringLiteral("0%"));
    EXPECT_TRUE(similarity()->text().endsWith(QLatin1Char('%')));
    EXPECT_EQ(KorvaneEditor::Selection::getSelectorRuntimes()->getGUIDs(), (GuidList{rock, rock_old}));
    // A material paired with a texture, a single row, and three rows all show 0%.
    select({rock, texture});
    EXPECT_EQ(similarity()->text(), QStringLiteral("0%"));
    select({rock});
    EXPECT_EQ(similarity()->text(), QStringLiteral("0%"));
    select({rock, texture, texture_old});
    EXPECT_EQ(similarity()->text(), QStringLiteral("0%"));

    // A selection made in the editor selects the matching row in the tree.
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorGUIDs::createRuntimesSelector({texture_old}));
    EXPECT_EQ(tree()->selectionModel()->selectedIndexes().size(), 1);
    EXPECT_EQ(tree()->selectionModel()->selectedIndexes()[0], tree_model->indexOfGuid(texture_old));

    // A selection made elsewhere of assets without rows empties the tree's and stays as made.
    const KGUID elsewhere = assetGuid("textures/wood_n.png");
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorGUIDs::createRuntimesSelector({elsewhere}));
    EXPECT_TRUE(tree()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(KorvaneEditor::Selection::getSelectorRuntimes()->getGUIDs(), (GuidList{elsewhere}));
}

TEST_F(SimilarTabTest, ContextActionsEmitTheSelectedGuidsAndTheWindowForwardsThem)
{
    // Built with no optional services; the Similar Assets page is expected to be its last tab.
    cleaner::CleanerWindow window(project_->assetManager(), nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr);
    window.show();
    auto *tabs = window.findChild<QTabWidget *>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabText(tabs->count() - 1), QStringLiteral("Similar Assets"));
    QWidget *tab_page = tabs->widget(tabs->count() - 1);
    auto *view = tab_page->findChild<TreeItemView *>();
    // Per signal of the window: the lists it carried.
    std::vector<std::vector<GuidList>> emitted(4);
    const auto signals_ = {&cleaner::CleanerWindow::showWhoUsesAssets, &cleaner::CleanerWindow::showWhatNodesUseAssets,
                           &cleaner::CleanerWindow::showWhatAssetsUsed, &cleaner::CleanerWindow::replaceAssets};
    int signal_index = 0;
    for (const auto signal : signals_) {
        QObject::connect(&window, signal, &window,
                         [&emitted, signal_index](const GuidList &guids) { emitted[size_t(signal_index)].push_back(guids); });
        ++signal_index;
    }
    const QStringList texts{QStringLiteral("Show Assets Using This One"), QStringLiteral("Show World Nodes Using This One"),
                            QStringLiteral("Show Assets Used"), QStringLiteral("Replace Asset Links")};
    for (int i = 0; i < texts.size(); ++i) {
        QTimer answer;
        // A zero-interval timer fires inside the event loop the context menu runs while open, so
        // the popup can be answered from here.
        answer.setInterval(0);
        QStringList shown;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // The timer may fire before the popup is shown; the slot then returns and tries again
            // on the next timeout.
            if (!menu)
                return;
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                shown << action->text();
                if (action->text() == texts[i])
                    chosen = action;
            }
            // The menu is closed before the action is triggered, so the request returns before the
            // next check.
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        answer.start();
        emit view->customContextMenuRequested(QPoint(5, 5));
        answer.stop();
        // The menu lists exactly these four actions, in this order.
        EXPECT_EQ(shown, texts);
        ASSERT_EQ(emitted[size_t(i)].size(), 1u) << i;
        // Each action fires its window signal once, and with no row selected the list is empty.
        EXPECT_TRUE(emitted[size_t(i)][0].empty());
    }
}

} // namespace
