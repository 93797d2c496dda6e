/*
 * Tests the add-on history window and its file-tree delegate by building the window over two
 * hand-filled tree models, then driving its views, buttons, dialogs, tabs, links and mouse input.
 * Modal questions are answered by ScriptedDialogs, and shell opens are captured by ShellRecorder,
 * so nothing real appears or launches. Each test builds its own fixture. Member order in the
 * fixture decides teardown: the window goes first and the icon provider last.
 */
#include <packages/addon/IconProvier.h>
#include <packages/addon/Items.h>
#include <packages/addon/Manager.h>
#include <packages/addon/TreeDelegate.h>
#include <packages/addon/Window.h>

#include <editor_core/models/TreeModel.h>

#include <testsupport/ScriptedDialogs.h>
#include <testsupport/ShellRecorder.h>

#include <QAbstractButton>
#include <QApplication>
#include <QItemDelegate>
#include <QLabel>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

using pkg::addon::Meta;
using pkg::addon::TreeDelegate;
using pkg::addon::Window;
using testsupport::Kind;

// Dialog titles that the scripted dialog expectations match against; the read-only question reuses
// the delete title.
const char *const DeleteTitle = "Delete Package With Files";
const char *const UnlinkTitle = "Unlink Files From Package";

// Builds one details tab from a title and (field title, field text) pairs, keeping the pairs in
// the order given.
Meta::TabInfo tab(const char *title, std::initializer_list<std::pair<const char *, const char *>> fields)
{
    Meta::TabInfo info;
    info.title = title;
    for (const auto &field : fields) {
        Meta::FieldInfo entry;
        entry.title = field.first;
        entry.text = field.second;
        info.fields.append(entry);
    }
    return info;
}

// A window over two add-ons and a file tree with an editor plug-in and a plain file.
struct WindowFixture
{
    // The IconProvier gets a null parent. It is declared before the models and the window, so it
    // is built before they are and destroyed after them.
    WindowFixture()
        : icons(nullptr)
    {
        // Store id and add-on name are the same string, so each row is told apart only by its
        // position: row 0 and row 1.
        for (const char *id : {"forest_pack", "tool_pack"}) {
            Meta meta;
            meta.store_id = id;
            meta.addon_name = id;
            list.rootItem()->pushBack(new pkg::addon::ListItem(meta));
        }
        Meta::EntryInfo plugin;
        // The path takes its ending from getEditorPluginSuffix(), so this row stays a plugin file
        // whatever suffix the platform reports. The bytes are copied out of the temporary
        // QByteArray while it still lives, within this full expression.
        plugin.path = (QStringLiteral("bin/tool") + QString::fromUtf8(pkg::addon::getEditorPluginSuffix().get()))
                          .toUtf8()
                          .constData();
        plugin.flags = pkg::addon::Checked | pkg::addon::Present | pkg::addon::PluginFile;
        // Each tree item keeps a pointer to icons, which is why icons must outlive tree.
        tree.rootItem()->pushBack(new pkg::addon::TreeItem(plugin, &icons));
        Meta::EntryInfo plain;
        plain.path = "README.md";
        plain.flags = pkg::addon::Checked | pkg::addon::Present;
        tree.rootItem()->pushBack(new pkg::addon::TreeItem(plain, &icons));
        // The window only receives pointers to both models, and it is destroyed before them
        // because it is declared last.
        window = std::make_unique<Window>(&list, &tree, nullptr);
    }

    // Looks a widget up by object name anywhere below the window. A missing name records a failure
    // that names it but still returns null, so later calls on the result fail on their own.
    template <typename T>
    T *child(const char *name) const
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTreeView *addons() const { return child<QTreeView>("addons"); }
    QTreeView *files() const { return child<QTreeView>("files"); }
    QTabWidget *details() const { return child<QTabWidget>("details"); }
    QList<bool> buttonsEnabled() const
    {
        QList<bool> enabled;
        // The order here is the order of every expected list below: collapse, expand, unlink,
        // remove.
        for (const char *name : {"collapse", "expand", "unlink", "remove"})
            enabled << child<QAbstractButton>(name)->isEnabled();
        return enabled;
    }
    // Takes its index from list, so it only selects anything while the addons view shows that
    // model.
    void select(int row) const { addons()->setCurrentIndex(list.index(row, 0)); }

    pkg::addon::IconProvier icons;
    core::TreeModel list;
    core::TreeModel tree;
    std::unique_ptr<Window> window;
};

TEST(AddonWindowTest, Window_TitleNamesAndPlainStart)
{
    WindowFixture f;
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Cratehold Package History"));
    EXPECT_EQ(f.window->objectName(), QStringLiteral("CrateholdPackageHistory"));
    EXPECT_TRUE(f.window->windowFlags() & Qt::Tool);
    EXPECT_TRUE(f.window->testAttribute(Qt::WA_DeleteOnClose));
    // A fresh window has no add-on details, only the fixed file-hierarchy tab and an empty size
    // label.
    ASSERT_EQ(f.details()->count(), 1);
    EXPECT_EQ(f.details()->tabText(0), QStringLiteral("File Hierarchy"));
    EXPECT_TRUE(f.child<QLabel>("size")->text().isEmpty());
}

TEST(AddonWindowTest, Buttons_EnabledExactlyWhileARowIsCurrent)
{
    WindowFixture f;
    // Two emissions are expected below, one for each change of the current row, and each carries
    // the new current index.
    QSignalSpy changed(f.window.get(), &Window::selectionChanged);
    EXPECT_EQ(f.buttonsEnabled(), QList<bool>({false, false, false, false}));

    f.select(1);
    EXPECT_EQ(f.buttonsEnabled(), QList<bool>({true, true, true, true}));
    // An invalid index means no current row, which turns all four buttons off again and is emitted
    // as an invalid index.
    f.addons()->setCurrentIndex(QModelIndex());
    EXPECT_EQ(f.buttonsEnabled(), QList<bool>({false, false, false, false}));

    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toModelIndex(), f.list.index(1, 0));
    EXPECT_FALSE(changed[1][0].toModelIndex().isValid());
}

TEST(AddonWindowTest, Buttons_ConfirmedWithYesOnly)
{
    // Both buttons share one shape of scenario. Giving the signal member the type of removePackage
    // makes unlinkPackage compile here only while the two signals share a signature.
    const struct
    {
        const char *button;
        const char *title;
        const char *question;
        decltype(&Window::removePackage) signal;
    } cases[] = {{"remove", DeleteTitle, "permanently deleted", &Window::removePackage},
                 {"unlink", UnlinkTitle, "permanently unlinked", &Window::unlinkPackage}};
    for (const auto &c : cases) {
        // A new fixture per case keeps the first case's signal and dialog state away from the
        // second.
        WindowFixture f;
        QSignalSpy asked(f.window.get(), c.signal);
        f.select(1);
        testsupport::ScriptedDialogs dialogs;
        // Answers are button positions. The first request's buttons are checked below as Yes then
        // Cancel, so 1 is Cancel and 0 is Yes; only the first question's text is checked.
        dialogs.expect(Kind::Question, c.title).withText(c.question).answer(1);
        dialogs.expect(Kind::Question, c.title).answer(0);

        // The first click is cancelled and must emit nothing; the second is confirmed and emits
        // exactly once, carrying the row that was current.
        f.child<QAbstractButton>(c.button)->click();
        EXPECT_EQ(asked.count(), 0) << c.button;
        f.child<QAbstractButton>(c.button)->click();
        ASSERT_EQ(asked.count(), 1) << c.button;
        EXPECT_EQ(asked[0][0].toModelIndex(), f.list.index(1, 0));
        ASSERT_EQ(dialogs.requests().size(), 2);
        EXPECT_EQ(dialogs.requests()[0].buttonTexts, QStringList({"Yes", "Cancel"}));
    }
}

TEST(AddonWindowTest, ReadOnlyQuestion_YesMeansTrue)
{
    WindowFixture f;
    testsupport::ScriptedDialogs dialogs;
    // Answering position 0 (Yes) gives true; declining the dialog gives false.
    dialogs.expect(Kind::Question, DeleteTitle).withText("read-only mount").answer(0);
    dialogs.expect(Kind::Question, DeleteTitle).withText("read-only mount").decline();
    EXPECT_TRUE(f.window->confirmReadOnlyDelete());
    EXPECT_FALSE(f.window->confirmReadOnlyDelete());
}

TEST(AddonWindowTest, Tabs_ReplacedAfterFileHierarchyAndCleared)
{
    WindowFixture f;
    // Three tabs, including one with no fields, to check that added tabs replace earlier ones
    // rather than pile up.
    Korvane::Vector<Meta::TabInfo> three;
    three.append(tab("Description", {{"About", "Pines."}}));
    three.append(tab("Details", {{"Author", "Art Team"}, {"License", "Free"}}));
    three.append(tab("Empty", {}));
    Korvane::Vector<Meta::TabInfo> one;
    one.append(tab("Notes", {{"Version", "1.2"}}));

    f.window->showTabs(three);
    // Added tabs follow the fixed first tab, so three tabs give a count of 4, and the second
    // supplied tab ("Details") sits at index 2.
    ASSERT_EQ(f.details()->count(), 4);
    EXPECT_EQ(f.details()->tabText(2), QStringLiteral("Details"));
    QStringList texts;
    // Only the field texts are collected as labels of that page, in field order; the field titles
    // are not among them.
    for (const QLabel *label : f.details()->widget(2)->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_EQ(texts, QStringList({"Art Team", "Free"}));
    f.window->showTabs(one);
    EXPECT_EQ(f.details()->count(), 2);
    EXPECT_EQ(f.details()->tabText(1), QStringLiteral("Notes"));
    // An empty list removes every added tab but keeps the file-hierarchy tab.
    f.window->showTabs({});
    EXPECT_EQ(f.details()->count(), 1);

    f.window->showTabs(three);
    f.window->showSize(1536);
    // clearDetails undoes both showTabs and showSize: one tab is left and the size text is empty.
    f.window->clearDetails();
    EXPECT_EQ(f.details()->count(), 1);
    EXPECT_EQ(f.details()->tabText(0), QStringLiteral("File Hierarchy"));
    EXPECT_TRUE(f.child<QLabel>("size")->text().isEmpty());
}

TEST(AddonWindowTest, Links_OnlyWebPagesOpen)
{
    WindowFixture f;
    Korvane::Vector<Meta::TabInfo> tabs;
    // The field text is rich text with a link, so the label has to let mouse clicks reach the
    // link.
    tabs.append(tab("Links", {{"Home", "<a href=\"https://example.com/forest\">home</a>"}}));
    f.window->showTabs(tabs);
    auto *label = f.details()->widget(1)->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    testsupport::ShellRecorder shell;

    // linkActivated is emitted directly, without clicking. Only the two web links reach the shell.
    // The upper-case scheme is still accepted and is recorded in lower case, and every other
    // scheme and the bare path produce no request at all.
    for (const char *link : {"https://example.com/forest", "HTTP://example.com/a", "file:///etc/passwd",
                             "javascript:alert(1)", "ftp://example.com/x", "/home/user/run.sh", "smb://host/share"})
        emit label->linkActivated(QString::fromLatin1(link));

    EXPECT_EQ(shell.targets(core::ShellAction::OpenUrl),
              QStringList({"https://example.com/forest", "http://example.com/a"}));
    EXPECT_EQ(shell.requests().size(), 2);
}

TEST(AddonWindowTest, SizeLabel_StaysTopRightOfTheTabs)
{
    WindowFixture f;
    f.window->resize(900, 500);
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    // 1536 bytes is shown as 1.5KB: 1536 / 1024 = 1.5.
    f.window->showSize(1536);
    auto *label = f.child<QLabel>("size");
    EXPECT_EQ(label->text(), QStringLiteral("Assets and Files Size: 1.5KB"));

    auto *splitter = f.window->findChild<QSplitter *>();
    for (const QSize size : {QSize(1200, 700), QSize(640, 400)}) {
        f.window->resize(size);
        // The first pane gets 300 pixels and the tab pane the rest. processEvents then lets
        // pending layout and resize events take effect before anything is measured.
        splitter->setSizes({300, size.width() - 300});
        QApplication::processEvents();
        EXPECT_TRUE(label->isVisible());
        // QRect::right() is left + width - 1, so a label flush with the right edge of the tab
        // widget ends at width - 1. It must also keep its size hint at both window sizes.
        EXPECT_EQ(label->geometry().right(), f.details()->width() - 1) << size.width();
        EXPECT_EQ(label->geometry().top(), 0) << size.width();
        EXPECT_EQ(label->size(), label->sizeHint());
    }
}

TEST(AddonWindowTest, Delegate_ShowAreaWidensPluginRowsOnly)
{
    WindowFixture f;
    TreeDelegate delegate;
    QItemDelegate base;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 20);
    const QModelIndex plugin = f.tree.index(0, 0);
    const QModelIndex plain = f.tree.index(1, 0);

    // The extra area is wide enough for this caption plus 8 pixels. For example, a base width of
    // 100 and a caption of 180 give a hint of 288 and a show area of QRect(100, 0, 188, 20).
    const int text = option.fontMetrics.boundingRect(QStringLiteral("Show In Editor Plugin Manager")).width();
    EXPECT_EQ(delegate.sizeHint(option, plugin).width(), base.sizeHint(option, plugin).width() + text + 8);
    EXPECT_EQ(delegate.sizeHint(option, plain), base.sizeHint(option, plain));
    EXPECT_EQ(delegate.showRect(option, plugin),
              QRect(base.sizeHint(option, plugin).width(), 0, text + 8, 20));
    // A null rectangle means a plain row has no clickable area, and its size hint is left exactly
    // as the base delegate gives it.
    EXPECT_TRUE(delegate.showRect(option, plain).isNull());
}

TEST(AddonWindowTest, Delegate_LeftClickOnShowAreaAsksOnceRightClickNot)
{
    WindowFixture f;
    f.window->resize(1000, 500);
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    QSignalSpy show(f.window.get(), &Window::showPlugin);
    QTreeView *files = f.files();
    auto *delegate = qobject_cast<TreeDelegate *>(files->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex plugin = f.tree.index(0, 0);
    QStyleOptionViewItem option;
    // The option is set up like the view's own, using the row's rectangle in viewport coordinates,
    // so showRect returns the area the view actually paints.
    option.initFrom(files);
    option.rect = files->visualRect(plugin);
    const QPoint inside = delegate->showRect(option, plugin).center();
    // Two pixels into the row from the left, inside the base part of the row and therefore outside
    // the show area, which starts after the base width.
    const QPoint outside(option.rect.left() + 2, option.rect.center().y());

    QTest::mouseClick(files->viewport(), Qt::RightButton, {}, inside);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, outside);
    EXPECT_EQ(show.count(), 0);
    // A press alone does not emit: showPlugin fires on the left-button release inside the area,
    // once, with the plugin row's index.
    QTest::mousePress(files->viewport(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(show.count(), 0);
    QTest::mouseRelease(files->viewport(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(show.count(), 1);
    EXPECT_EQ(show[0][0].toModelIndex(), plugin);
}

} // namespace
