/*
 * Drives ExportPackageWindow over a generated project: ten numbered assets below data/, plain
 * files, and a Data/ folder beside it, where c.mat references three other assets so the dependency
 * graph has something to add. Each case picks assets and paths through UserSelection, then reads
 * the window's tree back as indented lines, either through the view's proxy (what is shown) or
 * from its source model (every row). Checks change through the proxy as a click would. Exports,
 * presets and file dialogs go through the window's signals and ScriptedDialogs, and results are
 * compared as dump lines, GUID strings in export order and log warnings.
 */
#include <packages/ui/ExportPackageWindow.h>

#include "../ProjectFiles.h"
#include "ContextMenu.h"

#include <packages/DepGraph.h>
#include <packages/UserSelection.h>
#include <packages/model/ModelItem.h>
#include <packages/preset/PresetReader.h>
#include <packages/preset/PresetWriter.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/deps/FileDependencies.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/widgets/ClickableLabel.h>
#include <editor_core/widgets/TreeItemView.h>

#include <korvane/KorvaneLog.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Tree dumps print as their lines.
inline void PrintTo(const QStringList &lines, std::ostream *out)
{
    *out << '"' << qPrintable(lines.join(QStringLiteral("|"))) << '"';
}

namespace {

using Korvane::KGUID;
using testsupport::Kind;
using testsupport::ScriptedDialogs;

KGUID numbered(unsigned n)
{
    // Builds GUID text with n in its last 38 hex digits, 40 characters in all.
    return testsupport::guid(QString::asprintf("e7%038x", n).toLatin1().constData());
}

// Asset n of the generated project: its GUID and the GUID of its source runtime.
KGUID asset(unsigned n) { return numbered(0xa00 + n); }
// asset(n) and source(n) are 0x100 apart, so the two ranges never meet for n below 256.
KGUID source(unsigned n) { return numbered(0xb00 + n); }

QByteArray meta(unsigned n, int type = 4)
{
    // Each asset's .meta names its own GUID and one source runtime whose GUID comes from
    // source(n).
    return "<asset version=\"2.19.0.3\" guid=\"" + testsupport::guidText(asset(n)).toLatin1() + "\" type=\""
        + QByteArray::number(type) + "\">\n\t<runtimes>\n\t\t<runtime guid=\""
        + testsupport::guidText(source(n)).toLatin1() + "\" type=\"5\" name=\"a\" source=\"1\"/>\n\t</runtimes>\n</asset>\n";
}

// The generated project's assets, by number, below its data folder.
const std::vector<std::pair<unsigned, const char *>> &projectAssets()
{
    // select() and asset() take these numbers; the paths include a space, an upper-case name and
    // two nested folders under old/.
    static const std::vector<std::pair<unsigned, const char *>> assets = {
        {1, "sub/c.mat"}, {2, "b.mat"},    {3, "a b/d.mat"}, {4, "A.mat"},      {5, "deps/t.mat"},
        {6, "core/k.mat"}, {7, "sub/e.mat"}, {8, "old/deep/f.mat"}, {9, "csharp_components.prop"},
        {10, "deps/u.mat"},
    };
    return assets;
}

void writeProject(const QString &project)
{
    const QString data = project + "data/";
    for (const auto &[n, path] : projectAssets()) {
        QByteArray text = "<material version=\"2.19.0.3\" name=\"m\"/>\n";
        // Only asset 1 gets references; every other material has none.
        if (n == 1) {
            // c.mat uses t.mat, a core asset and the C# components list.
            text += "<!-- guid://" + testsupport::guidText(asset(5)).toLatin1() + " guid://"
                + testsupport::guidText(asset(6)).toLatin1() + " guid://" + testsupport::guidText(asset(9)).toLatin1()
                + " -->\n";
        }
        testsupport::writeBytes(data + path, text);
        // The C# components list gets type 5, every other asset the default 4.
        testsupport::writeBytes(data + path + ".meta", meta(n, n == 9 ? 5 : 4));
    }
    // Plain files with no .meta, used for the path part of a selection.
    for (const char *file : {"keep/x.txt", "gone/a.txt", "loose/in/b.txt"})
        testsupport::writeBytes(data + file, "plain");
    // Zero bytes, so a selection of only this file has a zero export size.
    testsupport::writeBytes(data + "empty.txt", "");
    // Data/ lies beside data/ and differs only in case.
    testsupport::writeBytes(project + "Data/z.txt", "outside the data folder");
}

testsupport::ProjectFixture::Options projectOptions()
{
    testsupport::ProjectFixture::Options options;
    // Hands writeProject to the fixture as its prepare step.
    options.prepare = writeProject;
    return options;
}

Korvane::String engineString(const QString &path)
{
    return Korvane::String(path.toUtf8().constData());
}

// One line per row: indented name, " dep" for a dependency row, " off" for an unchecked one.
void dump(const QAbstractItemModel &model, const QModelIndex &parent, int depth, QStringList &lines)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Two spaces per level, then the last path part, e.g. "    d.mat" at depth 2.
        QString line = QString(depth * 2, ' ') + core::getBasename(index.data(pkg::PathRole).toString());
        if (index.data(pkg::DependencyRole).toBool())
            line += " dep";
        // Anything other than Qt::Checked prints " off", a partial state included.
        if (index.data(pkg::StateRole).toInt() != Qt::Checked)
            line += " off";
        lines << line;
        dump(model, index, depth + 1, lines);
    }
}

// Depth-first, parents before children; returns the first row with that name, so the names looked
// up must be unique, and an invalid index when none matches.
QModelIndex findRow(const QAbstractItemModel &model, const QString &name, const QModelIndex &parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (core::getBasename(index.data(pkg::PathRole).toString()) == name)
            return index;
        const QModelIndex found = findRow(model, name, index);
        if (found.isValid())
            return found;
    }
    return {};
}

// The engine log's warnings while it lives.
class LogWarnings
{
public:
    LogWarnings()
        : id_(Korvane::Log::addListener([this](Korvane::Log::Level level, const char *text) {
            if (level == Korvane::Log::Warning)
                texts_.push_back(text);
        }))
    {
    }
    ~LogWarnings() { Korvane::Log::removeListener(id_); }

    // Hands over the texts so far and starts empty, so each take() sees only new warnings.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(texts_);
        return out;
    }

private:
    std::vector<std::string> texts_;
    // Declared after texts_, so texts_ exists before the listener that fills it is registered.
    int id_;
};

// What the last onCreatePackage signal carried, and how many have arrived.
struct Export
{
    QString path;
    std::vector<std::string> guids;
    std::vector<std::string> files;
    uint64_t size = 0;
    int count = 0;
};

class ExportPackageWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(project_.isValid());
        // Collects the dependency records of every asset in file mode; graph_ keeps a pointer to
        // records_, so they live as a fixture member.
        const deps::DependenciesWalker walker(*project_.assetManager(), {}, deps::DependenciesWalker::Mode::Files);
        records_ = walker.runAllAssets();
        graph_.setFiles(&records_);
        window_ = std::make_unique<pkg::ExportPackageWindow>(project_.assetManager(), &graph_, &thumbnails_);
        view_ = window_->findChild<TreeItemView *>();
        ASSERT_TRUE(view_);
        proxy_ = view_->model();
        // Assumes the view's model is a QSortFilterProxyModel over the window's tree.
        source_ = static_cast<QSortFilterProxyModel *>(proxy_)->sourceModel();
        // Each export is stored as plain strings; the lists are cleared first, so only the latest
        // export shows, while count adds up.
        QObject::connect(window_.get(), &pkg::ExportPackageWindow::onCreatePackage,
                         [this](QString path, Korvane::Vector<KGUID> guids, Korvane::Vector<Korvane::String> files,
                                uint64_t size) {
                             exported_.path = path;
                             exported_.guids.clear();
                             for (const KGUID &guid : guids)
                                 exported_.guids.push_back(guid.makeString().get());
                             exported_.files.clear();
                             for (const Korvane::String &file : files)
                                 exported_.files.push_back(file.get());
                             exported_.size = size;
                             ++exported_.count;
                         });
    }

    QString data(const char *relative) const { return project_.dataPath() + relative; }

    // Adds to the selection, which grows with each call; the window's tree reflects it right after
    // the call.
    void select(std::initializer_list<unsigned> assets, std::initializer_list<QString> paths = {})
    {
        Korvane::Vector<KGUID> guids;
        for (unsigned n : assets)
            guids.append(asset(n));
        Korvane::Vector<Korvane::String> strings;
        for (const QString &path : paths)
            strings.append(engineString(path));
        selection_.add(guids, strings);
    }

    QStringList shown() const
    {
        QStringList lines;
        // Goes through the proxy, so hidden dependency rows are left out; all() reads the source
        // instead.
        dump(*proxy_, {}, 0, lines);
        return lines;
    }

    QStringList all() const
    {
        QStringList lines;
        dump(*source_, {}, 0, lines);
        return lines;
    }

    // As a click on the row's check box does it.
    void setChecked(const QString &name, bool checked)
    {
        const QModelIndex index = findRow(*proxy_, name);
        ASSERT_TRUE(index.isValid()) << qPrintable(name);
        // Set through the proxy, so rows hidden by it cannot be reached.
        proxy_->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    void includeDependencies(bool include)
    {
        auto *box = window_->findChild<QCheckBox *>();
        // Clicks only when the state differs, so the box reacts as it would for a user.
        if (box->isChecked() != include)
            box->click();
    }

    void exportTo(const QString &path)
    {
        ScriptedDialogs dialogs;
        auto &expectation = dialogs.expect(Kind::SaveFile, "Save Package as");
        // An empty path declines the save dialog, so no export signal should follow.
        if (path.isEmpty())
            expectation.decline();
        else
            expectation.answerPath(path);
        QPushButton *button = exportButton();
        // A disabled button ignores click(), so an enabled button is required first.
        ASSERT_TRUE(button->isEnabled());
        button->click();
        // Exactly one dialog is asked for, with the package filter, starting in the home folder.
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].filter, "Package files (*.zpackage)");
        EXPECT_EQ(dialogs.requests()[0].startDir, QDir::homePath());
    }

    QPushButton *button(const QString &text) const
    {
        for (QPushButton *button : window_->findChildren<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    QPushButton *exportButton() const { return button("Export Package"); }

    QString sizeText() const
    {
        // Found by its prefix; empty text when no label matches.
        for (QLabel *label : window_->findChildren<QLabel *>())
            if (label->text().startsWith("Selected assets size: "))
                return label->text();
        return {};
    }

    static std::string guidOf(unsigned n) { return asset(n).makeString().get(); }

    // Declared first: later members use its asset manager, and members are built in declaration
    // order.
    testsupport::ProjectFixture project_{QStringLiteral("deps"), projectOptions()};
    Korvane::Vector<deps::FileDependencies> records_;
    pkg::UserSelection selection_;
    // Takes pointers to selection_ and project_'s asset manager, both built before it.
    pkg::DepGraph graph_{&selection_, project_.assetManager()};
    ThumbnailProvider thumbnails_;
    // Destroyed before thumbnails_, graph_ and the rest declared above it, which the window was
    // given.
    std::unique_ptr<pkg::ExportPackageWindow> window_;
    TreeItemView *view_ = nullptr;
    QAbstractItemModel *proxy_ = nullptr;
    QAbstractItemModel *source_ = nullptr;
    Export exported_;
};

TEST_F(ExportPackageWindowTest, EmptyWindow_NothingToExportOrSave)
{
    EXPECT_EQ(window_->objectName(), "ExportPackage");
    EXPECT_EQ(window_->windowTitle(), "Export Package");
    EXPECT_EQ(window_->size(), QSize(600, 400));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(exportButton()->isEnabled());
    EXPECT_FALSE(button("Save Preset")->isEnabled());
    // Uses the engine's memory format for 0 bytes.
    EXPECT_EQ(sizeText(), "Selected assets size: " + QString::fromUtf8(Korvane::String::memory(0).get()));
    // Dependencies are included by default.
    EXPECT_TRUE(window_->findChild<QCheckBox *>()->isChecked());
}

TEST_F(ExportPackageWindowTest, Controls_SignalsDialogsAndSelection)
{
    select({2});
    QSignalSpy assets(window_.get(), &pkg::ExportPackageWindow::onSelectAssets);
    QSignalSpy paths(window_.get(), &pkg::ExportPackageWindow::onSelectPaths);
    QSignalSpy load(window_.get(), &pkg::ExportPackageWindow::onLoadPreset);
    QSignalSpy save(window_.get(), &pkg::ExportPackageWindow::onSavePreset);

    // A press is enough: the request goes before the button is released.
    QTest::mousePress(button("Add Files From Asset Browser"), Qt::LeftButton);
    QTest::mousePress(button("Add External Files"), Qt::LeftButton);
    EXPECT_EQ(assets.count(), 1);
    EXPECT_EQ(paths.count(), 1);

    {
        ScriptedDialogs dialogs;
        dialogs.expect(Kind::OpenFile, "Load Package Preset").answerPath("/tmp/a.zpackagepreset");
        dialogs.expect(Kind::SaveFile, "Save Package Preset as").answerPath("/tmp/b.zpackagepreset");
        // The declined third dialog adds no load signal.
        dialogs.expect(Kind::OpenFile, "Load Package Preset").decline();
        for (const char *text : {"Load Preset", "Save Preset", "Load Preset"})
            QTest::mousePress(button(text), Qt::LeftButton);
        ASSERT_EQ(dialogs.requests().size(), 3);
        EXPECT_EQ(dialogs.requests()[0].filter, "*.zpackagepreset");
        EXPECT_EQ(dialogs.requests()[1].filter, "Package Preset files (*.zpackagepreset)");
    }
    ASSERT_EQ(load.count(), 1);
    EXPECT_EQ(load[0][0].toString(), "/tmp/a.zpackagepreset");
    ASSERT_EQ(save.count(), 1);
    EXPECT_EQ(save[0][0].toString(), "/tmp/b.zpackagepreset");

    // The label works the box.
    auto *label = window_->findChild<ClickableLabel *>();
    ASSERT_TRUE(label);
    emit label->clicked();
    EXPECT_FALSE(window_->findChild<QCheckBox *>()->isChecked());
    // Only the selected b.mat and its folder show.
    EXPECT_EQ(shown(), (QStringList{"data", "  b.mat"}));

    // Only asset rows select in the editor.
    KorvaneEditor::Selection editor_selection;
    view_->setCurrentIndex(findRow(*proxy_, "data"));
    // A folder row sets no selector.
    EXPECT_EQ(KorvaneEditor::Selection::getSelector(), nullptr);
    view_->setCurrentIndex(findRow(*proxy_, "b.mat"));
    // An asset row sets the runtimes selector to the asset's own GUID, asset(2), not to its source
    // runtime.
    const KorvaneEditor::SelectorGUIDs *runtimes = KorvaneEditor::Selection::getSelectorRuntimes();
    ASSERT_TRUE(runtimes);
    EXPECT_EQ(runtimes->getGUIDs(), (Korvane::Vector<KGUID>{asset(2)}));
}

TEST_F(ExportPackageWindowTest, FreshTree_FoldersFirstByCaseInsensitivePath)
{
    // Four assets, with c.mat pulling in t.mat as a dependency, plus a file from the Data/ folder
    // beside data/.
    select({1, 2, 3, 4}, {project_.projectPath() + "Data/z.txt"});

    // "Data/" and "data/" sort side by side but are two folders.
    EXPECT_EQ(shown(), (QStringList{"data", "  A.mat", "  b.mat", "  a b", "    d.mat", "  deps dep", "    t.mat dep",
                                   "  sub", "    c.mat", "Data", "  z.txt"}));
    // sub is expanded right after the first build.
    EXPECT_TRUE(view_->isExpanded(findRow(*proxy_, "sub")));
    EXPECT_TRUE(button("Save Preset")->isEnabled());
    EXPECT_TRUE(exportButton()->isEnabled());
}

TEST_F(ExportPackageWindowTest, Rebuilds_KeepRowsAndChecks)
{
    select({1, 2});
    setChecked("b.mat", false);
    setChecked("t.mat", false);
    // Kept to show that the row survives the rebuild as the same index.
    const QModelIndex t_before = findRow(*source_, "t.mat");

    // A dependency that becomes selected keeps its row and check; only its colour changes.
    select({5, 3});
    // The new folder "a b" comes after the existing rows, not in sorted place; t.mat, now
    // selected, loses its dep mark but stays unchecked.
    EXPECT_EQ(shown(), (QStringList{"data", "  b.mat off", "  deps off", "    t.mat off", "  sub", "    c.mat", "  a b",
                                   "    d.mat"}));
    EXPECT_EQ(findRow(*source_, "t.mat"), t_before);
    EXPECT_FALSE(t_before.data(Qt::ForegroundRole).isValid());

    // A new row under a folder whose rows are all unchecked checks the folder, and with it the
    // rows below: the rebuild's folder pass acts like a click.
    setChecked("c.mat", false);
    ASSERT_EQ(findRow(*proxy_, "sub").data(pkg::StateRole).toInt(), Qt::Unchecked);
    select({7});
    EXPECT_EQ(shown(), (QStringList{"data", "  b.mat off", "  deps off", "    t.mat off", "  sub", "    c.mat", "    e.mat",
                                   "  a b", "    d.mat"}));
}

TEST_F(ExportPackageWindowTest, Rebuilds_PruneDeletedFilesAndFolders)
{
    select({2, 8}, {data("keep/x.txt"), data("gone/a.txt"), data("loose/in/b.txt")});
    ASSERT_EQ(shown(), (QStringList{"data", "  b.mat", "  gone", "    a.txt", "  keep", "    x.txt", "  loose", "    in",
                                   "      b.txt", "  old", "    deep", "      f.mat"}));

    // Two plain files leave the disk and old/ leaves through the asset manager; the tree is not
    // rebuilt yet.
    ASSERT_TRUE(QFile::remove(data("gone/a.txt")));
    ASSERT_TRUE(QFile::remove(data("loose/in/b.txt")));
    ASSERT_TRUE(project_.assetManager()->removeDir(data("old")));
    // The next selection change rebuilds, pruning those rows and every folder left empty: gone,
    // loose and in, old and deep.
    select({4});

    // A.mat, newly added, comes after the rows that were kept.
    EXPECT_EQ(shown(), (QStringList{"data", "  b.mat", "  keep", "    x.txt", "  A.mat"}));
}

TEST_F(ExportPackageWindowTest, FilteredDependencies_CoreAndCsharpListShownOnlyWhenSelected)
{
    select({1});
    // c.mat also references k.mat and the C# list, but only t.mat shows as its dependency.
    EXPECT_EQ(shown(), (QStringList{"data", "  deps dep", "    t.mat dep", "  sub", "    c.mat"}));

    select({6, 9});
    // Once selected, both show as plain rows after the existing ones.
    EXPECT_EQ(shown(), (QStringList{"data", "  deps dep", "    t.mat dep", "  sub", "    c.mat", "  csharp_components.prop",
                                   "  core", "    k.mat"}));
}

TEST_F(ExportPackageWindowTest, Export_CheckedRowsInVisitingOrder)
{
    select({1, 2}, {project_.projectPath() + "Data/z.txt"});
    setChecked("b.mat", false);
    const uint64_t c_size = project_.assetManager()->fileInfo(asset(1)).size();
    const uint64_t t_size = project_.assetManager()->fileInfo(asset(5)).size();
    const uint64_t z_size = QFileInfo(project_.projectPath() + "Data/z.txt").size();

    exportTo("/tmp/out.zpackage");
    ASSERT_EQ(exported_.count, 1);
    EXPECT_EQ(exported_.path, "/tmp/out.zpackage");
    // GUIDs in tree visiting order: t.mat under deps before c.mat under sub; b.mat is unchecked,
    // and z.txt is a file.
    EXPECT_EQ(exported_.guids, (std::vector<std::string>{guidOf(5), guidOf(1)}));
    EXPECT_EQ(exported_.files, (std::vector<std::string>{(project_.projectPath() + "Data/z.txt").toStdString()}));
    // Sizes come from the asset manager for assets and from the disk for the file.
    EXPECT_EQ(exported_.size, c_size + t_size + z_size);

    // Without dependencies neither their GUIDs nor their sizes go along.
    includeDependencies(false);
    EXPECT_EQ(shown(), (QStringList{"data", "  b.mat off", "  sub", "    c.mat", "Data", "  z.txt"}));
    exportTo("/tmp/out.zpackage");
    EXPECT_EQ(exported_.guids, (std::vector<std::string>{guidOf(1)}));
    EXPECT_EQ(exported_.size, c_size + z_size);
    // The label shows the same size as the export.
    EXPECT_EQ(sizeText(), "Selected assets size: " + QString::fromUtf8(Korvane::String::memory(c_size + z_size).get()));

    // A cancelled dialog sends nothing.
    exportTo(QString());
    // Still 2: the declined dialog sent nothing.
    EXPECT_EQ(exported_.count, 2);
}

TEST_F(ExportPackageWindowTest, DisableAll_KeepsHiddenRowsAndZeroSizeDisablesExport)
{
    select({1}, {data("empty.txt")});
    includeDependencies(false);
    // Unchecks every row, but the hidden dependency t.mat keeps its check, as all() shows.
    window_->setAllChecked(Qt::Unchecked);
    EXPECT_FALSE(exportButton()->isEnabled());
    // Saving a preset stays possible with nothing checked.
    EXPECT_TRUE(button("Save Preset")->isEnabled());
    EXPECT_EQ(all(), (QStringList{"data off", "  empty.txt off", "  deps dep", "    t.mat dep", "  sub off",
                                 "    c.mat off"}));

    // Only an empty file checked: nothing to write.
    setChecked("empty.txt", true);
    // Checked, but zero bytes: export stays disabled.
    EXPECT_FALSE(exportButton()->isEnabled());
    setChecked("c.mat", true);
    EXPECT_TRUE(exportButton()->isEnabled());
}

// With dependencies left out, a folder that holds only dependencies is hidden; content the
// user chooses in it later shows, with the folder, and goes into the package.
TEST_F(ExportPackageWindowTest, HiddenDependencyFolder_ShowsAndExportsWhatIsChosenInIt)
{
    select({1});
    includeDependencies(false);
    ASSERT_EQ(shown(), (QStringList{"data", "  sub", "    c.mat"}));

    // u.mat is chosen itself and is no dependency, so it shows along with its folder.
    select({10});
    EXPECT_EQ(shown(), (QStringList{"data", "  deps", "    u.mat", "  sub", "    c.mat"}));
    exportTo("/tmp/out.zpackage");
    // t.mat stays out while dependencies are excluded.
    EXPECT_EQ(exported_.guids, (std::vector<std::string>{guidOf(10), guidOf(1)}));

    // The dependency itself, once chosen, shows in its place.
    select({5});
    // t.mat shows in its place before u.mat once chosen.
    EXPECT_EQ(shown(), (QStringList{"data", "  deps", "    t.mat", "    u.mat", "  sub", "    c.mat"}));
    exportTo("/tmp/out.zpackage");
    EXPECT_EQ(exported_.guids, (std::vector<std::string>{guidOf(5), guidOf(10), guidOf(1)}));
}

TEST_F(ExportPackageWindowTest, ContextMenu_ChecksWhatIsShownAndOpensTheTree)
{
    // "" is the separator.
    const QStringList menu = {"Enable All", "Disable All", "", "Expand All", "Collapse All"};
    select({1, 2});
    includeDependencies(false);
    const auto expanded = [this] { return view_->isExpanded(findRow(*proxy_, "sub")); };

    // Collapsed first, so the expansion that Disable All brings can be seen.
    view_->collapseAll();
    EXPECT_EQ(testsupport::pickFromContextMenu(view_, "Disable All"), menu);
    // The hidden dependency t.mat keeps its check.
    EXPECT_EQ(all(),
              (QStringList{"data off", "  b.mat off", "  deps dep", "    t.mat dep", "  sub off", "    c.mat off"}));
    // Disable All also expanded the tree.
    EXPECT_TRUE(expanded());
    EXPECT_FALSE(exportButton()->isEnabled());

    testsupport::pickFromContextMenu(view_, "Collapse All");
    EXPECT_FALSE(expanded());
    EXPECT_EQ(testsupport::pickFromContextMenu(view_, "Enable All"), menu);
    EXPECT_EQ(all(), (QStringList{"data", "  b.mat", "  deps dep", "    t.mat dep", "  sub", "    c.mat"}));
    // Enable All re-expands after Collapse All.
    EXPECT_TRUE(expanded());
    EXPECT_TRUE(exportButton()->isEnabled());

    testsupport::pickFromContextMenu(view_, "Collapse All");
    testsupport::pickFromContextMenu(view_, "Expand All");
    EXPECT_TRUE(expanded());
}

TEST_F(ExportPackageWindowTest, Thumbnails_LateOrFailedChangeNothing)
{
    select({1, 2});
    const QModelIndex b = findRow(*source_, "b.mat");
    const QModelIndex c = findRow(*source_, "c.mat");
    // The view asks for icons lazily; here the test asks.
    b.data(Qt::DecorationRole);
    c.data(Qt::DecorationRole);
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);

    // A failure followed by a thumbnail for the same asset leaves c.mat's icon null.
    emit thumbnails_.updateFailed(asset(1));
    emit thumbnails_.updateThumbnail(asset(1), icon);
    EXPECT_TRUE(findRow(*source_, "c.mat").data(Qt::DecorationRole).value<QIcon>().isNull());

    // b.mat leaves the tree (with its folder's sibling kept) before its thumbnail arrives.
    selection_.removeLastAssets(1);
    ASSERT_FALSE(findRow(*source_, "b.mat").isValid());
    // A thumbnail for a row no longer in the tree must change nothing.
    emit thumbnails_.updateThumbnail(asset(2), icon);

    // One thumbnail arrives before t.mat's icon is asked for and one after; the icon then matches
    // the one sent, by cache key.
    emit thumbnails_.updateThumbnail(asset(5), icon);
    findRow(*source_, "t.mat").data(Qt::DecorationRole);
    emit thumbnails_.updateThumbnail(asset(5), icon);
    EXPECT_EQ(findRow(*source_, "t.mat").data(Qt::DecorationRole).value<QIcon>().cacheKey(), icon.cacheKey());
}

TEST_F(ExportPackageWindowTest, Preset_RoundTripRestoresTheTree)
{
    select({1, 2}, {data("keep/x.txt")});
    setChecked("b.mat", false);
    setChecked("t.mat", false);
    view_->collapse(findRow(*proxy_, "keep"));
    includeDependencies(false);
    const QStringList saved = all();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("p.zpackagepreset");
    // Writer and reader both take the project path as their base.
    pkg::preset::Writer writer(engineString(project_.projectPath()));
    ASSERT_TRUE(writer.write(engineString(file), window_->presetData()));
    pkg::preset::Data preset;
    pkg::preset::Reader reader(engineString(project_.projectPath()));
    ASSERT_TRUE(reader.read(engineString(file), preset));

    // Everything back on and open, and the file gone, then the preset.
    includeDependencies(true);
    window_->setAllChecked(Qt::Checked);
    // files[0] is keep/x.txt, the only file selected; it leaves the disk before the preset is
    // applied.
    ASSERT_TRUE(QFile::remove(preset.files[0].path.get()));
    LogWarnings warnings;
    // Records each check-state change the proxy reports, with the state at that moment.
    std::vector<std::pair<QModelIndex, int>> notified;
    QObject::connect(proxy_, &QAbstractItemModel::dataChanged,
                     [&notified](const QModelIndex &index, const QModelIndex &, const QVector<int> &roles) {
                         if (roles.contains(Qt::CheckStateRole))
                             notified.emplace_back(index, index.data(Qt::CheckStateRole).toInt());
                     });
    window_->applyPreset(preset);

    EXPECT_FALSE(window_->findChild<QCheckBox *>()->isChecked());
    // No rebuild ran, so the deleted file's row is still there, the tree equals the saved one, and
    // nothing is warned.
    EXPECT_EQ(all(), saved);
    EXPECT_FALSE(view_->isExpanded(findRow(*proxy_, "keep")));
    EXPECT_TRUE(view_->isExpanded(findRow(*proxy_, "sub")));
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{}));
    // Every row written was reported with the state it now has, so the view draws it.
    const QModelIndex b = findRow(*proxy_, "b.mat");
    bool b_reported = false;
    for (const auto &[index, state] : notified)
        b_reported = b_reported || (index == b && state == Qt::Unchecked);
    EXPECT_TRUE(b_reported);

    // The deleted file: the next rebuild drops its row and the preset names it once.
    select({4});
    window_->applyPreset(preset);
    EXPECT_EQ(warnings.take(),
              (std::vector<std::string>{"Package preset: can't find file " + std::string(preset.files[0].path.get()) + "\n",
                                        "Package preset: can't find dir " + data("keep").toStdString() + "\n"}));
}

TEST_F(ExportPackageWindowTest, Preset_MissingRowsLoggedAndTheRestApplied)
{
    select({2});
    // Starts from the window's own data, with b.mat used.
    pkg::preset::Data preset = window_->presetData();
    // Nothing selected depends on t.mat, so the tree has no row for it.
    preset.assets.append({asset(5), engineString(data("deps/t.mat")), true, true});
    // d.mat is not selected.
    preset.assets.append({asset(3), engineString(data("a b/d.mat")), true, false});
    preset.dirs.append({engineString(data("nowhere")), true, false});
    // The preset unchecks b.mat, and data, with no other row, follows to off.
    preset.assets[0].used = false;

    LogWarnings warnings;
    window_->applyPreset(preset);

    const std::string t = guidOf(5), d = guidOf(3);
    // Warnings follow record order: the assets first, then the dir.
    EXPECT_EQ(warnings.take(),
              (std::vector<std::string>{
                  "Package preset: can't find asset dependency " + t + " for path " + data("deps/t.mat").toStdString() + "\n",
                  "Package preset: can't find asset " + d + " for path " + data("a b/d.mat").toStdString() + "\n",
                  "Package preset: can't find dir " + data("nowhere").toStdString() + "\n"}));
    EXPECT_EQ(shown(), (QStringList{"data off", "  b.mat off"}));
}

} // namespace
