/*
 * Tests the build Window, a Qt form whose slots put values into its widgets and whose signals
 * report values the widgets change. The fixture builds one Window over a Showcase project and an
 * EngineInfo, and calls ensureContent so the child widgets exist before any lookup. Its helpers
 * find children by object name, form rows by their label text, accordion sections by title, and
 * the checked rows of the resolution combo. The tests pin the meta-object's method list, the
 * initial layout, translated notes, slot and user-input signalling, and browse dialogs answered by
 * ScriptedDialogs. Two free tests check ExecutableFileFilterProxyModel::accepts and
 * PngRuntimeFilter without a window.
 */
#include <build_tool/ui/Window.h>

#include <build_tool/models/AssetsListModel.h>
#include <build_tool/models/ResolutionsModel.h>
#include <build_tool/ui/AssetListWindow.h>
#include <build_tool/ui/AssetWildcardsWidget.h>
#include <build_tool/ui/BuildWindowFilters.h>
#include <build_tool/ui/CopyRulesWidget.h>
#include <build_tool/ui/PackExcludesWidget.h>

#include <build_tool_core/EngineInfo.h>

#include <editor_core/widgets/AccordionWidget.h>
#include <editor_core/widgets/AssetWidget.h>
#include <editor_core/widgets/CheckBox.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/ElidedLabel.h>
#include <editor_core/widgets/ResettableWidget.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/translations/Translations.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

using build::Resolution;
using build::Window;
using testsupport::Kind;
namespace ce = build::core_enums;

class WindowTest : public ::testing::Test
{
protected:
    // The window is built only over a valid project; otherwise window_ stays null and SetUp fails
    // every test before its body can dereference it.
    WindowTest()
    {
        if (project_.isValid()) {
            engine_info_ = build::EngineInfo::create();
            window_ = std::make_unique<Window>(project_.assetManager(), *engine_info_, build::defaultAssetWildcards());
            // Without this call the findChild lookups below would find none of the form's widgets.
            window_->ensureContent();
        }
    }

    // An ASSERT in SetUp ends the test before its body runs, so no test body sees a null window_.
    void SetUp() override { ASSERT_NE(window_, nullptr); }

    // Looks a child up by object name; a miss records a non-fatal failure that names the object
    // and returns nullptr.
    template <typename T>
    T *child(const char *name) const
    {
        T *found = window_->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Whether the form row titled `title` shows (the window itself is never shown here).
    bool rowShown(const QString &title) const
    {
        // The first label whose text equals the title decides; isHidden reads the label's own
        // flag, which still changes while the window is unshown.
        for (ElidedLabel *label : window_->findChildren<ElidedLabel *>())
            if (label->text() == title)
                return !label->isHidden();
        ADD_FAILURE() << "no row " << title.toStdString();
        return false;
    }

    AccordionSectionWidget *section(const QString &title) const
    {
        // Searches every descendant section, nested ones too, and returns the first whose title
        // matches.
        for (AccordionSectionWidget *section : window_->findChildren<AccordionSectionWidget *>())
            if (section->title() == title)
                return section;
        ADD_FAILURE() << "no section " << title.toStdString();
        return nullptr;
    }

    // Maps row numbers of defaultResolutions to their values in the given order; presets({3, 1})
    // yields row 3, then row 1.
    QVector<Resolution> presets(std::initializer_list<int> rows) const
    {
        QVector<Resolution> picked;
        for (int row : rows)
            picked.append(build::defaultResolutions()[row]);
        return picked;
    }

    // Reads CheckStateRole in column 0 of the resolution combo's model, so the rows come back in
    // ascending order.
    QVector<int> checkedRows() const
    {
        const QAbstractItemModel *model = child<ComboBox>("resolution")->model();
        QVector<int> rows;
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                rows.append(row);
        return rows;
    }

    // Members are built in declaration order, so the project exists when the constructor body
    // runs, and window_ is destroyed before the engine info and project it was handed.
    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
    std::unique_ptr<build::EngineInfo> engine_info_;
    std::unique_ptr<Window> window_;
};

// Pins Window's own meta-methods in declaration order: 29 public signals, then 41 public slots,
// each written with parameter types and names.
TEST_F(WindowTest, MetaObject_SignalsThenSlotsInTheirOrder)
{
    const char *const methods[] = {
        "startBuild()",
        "projectNameChanged(QString v)",
        "outputPathChanged(QString v)",
        "launcherChanged(Launcher v)",
        "configurationChanged(BuildConfiguration v)",
        "precisionChanged(Precision v)",
        "startWorldChanged(Korvane::KGUID v)",
        "precompileShadersChanged(bool v)",
        "copyRulesChanged(CopyRuleList v)",
        "bannerChanged(Korvane::KGUID v)",
        "appIconChanged(Korvane::KGUID v)",
        "VROpenChanged(bool v)",
        "VRVarjoChanged(bool v)",
        "VROpenXRChanged(bool v)",
        "resolutionsChanged(QVector<Resolution> resolutions)",
        "resolutionIndexChanged(int v)",
        "fullscreenChanged(FullscreenMode v)",
        "videoDebugChanged(VideoDebug v)",
        "binaryChanged(Binary v)",
        "releaseFileChanged(QString v)",
        "devFileChanged(QString v)",
        "debugFileChanged(QString v)",
        "argumentsChanged(QString v)",
        "deleteUnusedChanged(bool v)",
        "assetWildcardsChanged(AssetWildcardList v)",
        "packEnabledChanged(bool v)",
        "packExcludeExtensionsChanged(Korvane::Vector<Korvane::String> v)",
        "packExcludeDirsChanged(Korvane::Vector<Korvane::String> v)",
        "packExcludeFilesChanged(Korvane::Vector<Korvane::String> v)",
        "setProjectName(QString v)",
        "setOutputPath(QString v)",
        "setLauncher(Launcher v)",
        "setConfiguration(BuildConfiguration v)",
        "setConfigurationEnabled(bool v)",
        "setPrecision(Precision v)",
        "setPrecisionEnabled(bool v)",
        "setPrecisionVisible(bool v)",
        "setStartWorld(Korvane::KGUID v)",
        "setPrecompileShaders(bool v)",
        "setPrecompileShadersVisible(bool v)",
        "setCopyRules(CopyRuleList v)",
        "setBanner(Korvane::KGUID v)",
        "setBannerVisible(bool v)",
        "setAppIcon(Korvane::KGUID v)",
        "setAppIconVisible(bool v)",
        "setVROpen(bool v)",
        "setVRVarjo(bool v)",
        "setVRVarjoVisible(bool v)",
        "setVROpenXR(bool v)",
        "setVROpenXRVisible(bool v)",
        "setResolutions(QVector<Resolution> resolutions,int selected)",
        "setFullscreenMode(FullscreenMode v)",
        "setVideoDebug(VideoDebug v)",
        "setVideoDebugVisible(bool v)",
        "setBinary(Binary v)",
        "setBinaryEnabled(bool v)",
        "setBinaryVisible(bool v)",
        "setReleaseFile(QString v)",
        "setReleaseFileVisible(bool v)",
        "setDevFile(QString v)",
        "setDevFileVisible(bool v)",
        "setDebugFile(QString v)",
        "setDebugFileVisible(bool v)",
        "setArguments(QString v)",
        "setDeleteUnused(bool v)",
        "setAssetWildcards(AssetWildcardList wildcards)",
        "setPackEnabled(bool v)",
        "setPackExcludeExtensions(Korvane::Vector<Korvane::String> v)",
        "setPackExcludeDirs(Korvane::Vector<Korvane::String> v)",
        "setPackExcludeFiles(Korvane::Vector<Korvane::String> v)",
    };
    const QMetaObject &meta = Window::staticMetaObject;
    // methodOffset skips the methods inherited from the Qt base classes, so only the 70 declared
    // by Window itself are counted.
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), 70);
    for (int i = 0; i < 70; ++i) {
        const QMetaMethod method = meta.method(meta.methodOffset() + i);
        QStringList parameters;
        for (int p = 0; p < method.parameterCount(); ++p)
            parameters << QString::fromLatin1(method.parameterTypes()[p] + ' ' + method.parameterNames()[p]);
        const QString written = QString::fromLatin1(method.name()) + '(' + parameters.join(',') + ')';
        EXPECT_EQ(written, QLatin1String(methods[i])) << i;
        // The first 29 entries of the list are the signals.
        EXPECT_EQ(method.methodType(), i < 29 ? QMetaMethod::Signal : QMetaMethod::Slot) << i;
        EXPECT_EQ(method.access(), QMetaMethod::Public) << i;
    }
}

TEST_F(WindowTest, Form_SectionsInOrderAndFirstItemsBeforeTheOptionsArrive)
{
    EXPECT_EQ(window_->windowTitle(), "Create Build");
    EXPECT_EQ(window_->objectName(), "AssemblyWindow");
    EXPECT_EQ(window_->size(), QSize(600, 800));

    auto *accordion = window_->findChild<AccordionWidget *>();
    ASSERT_NE(accordion, nullptr);
    const QStringList titles = {"Common Settings", "Launcher Default Settings", "Delete Unused Assets",
                                "Copy User Files", "Pack data files"};
    ASSERT_EQ(accordion->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(accordion->section(i)->title(), titles[i]);
        // Only the first two sections start expanded; only the third and fifth carry a header
        // check box.
        EXPECT_EQ(accordion->section(i)->isCollapsed(), i >= 2) << i;
        EXPECT_EQ(accordion->section(i)->isCheckable(), i == 2 || i == 4) << i;
    }
    // The "Delete Unused Assets" section holds the asset wildcards editor.
    EXPECT_NE(qobject_cast<build::AssetWildcardsWidget *>(accordion->section(2)->content()), nullptr);
    // "Arguments" is also a section, found among the window's descendants, and it starts
    // collapsed.
    EXPECT_TRUE(section("Arguments")->isCollapsed());

    struct Combo
    {
        const char *name;
        QStringList texts;
        QVector<int> data;
    };
    // The item data is not the row position: precision lists Float first with data 1 and Double
    // second with data 0.
    const Combo combos[] = {
        {"configuration", {"Release", "Development"}, {0, 1}},
        {"precision", {"Float", "Double"}, {1, 0}},
        {"launcher", {"Gui Based", ".bat"}, {1, 0}},
        {"fullscreen", {"Disabled", "Enabled", "Borderless Window"}, {0, 1, 2}},
        {"binary", {"Development", "Debug"}, {1, 0}},
        {"video_debug", {"Disabled", "Messages", "Asserts"}, {0, 1, 2}},
    };
    for (const Combo &c : combos) {
        auto *combo = child<ComboBox>(c.name);
        ASSERT_EQ(combo->count(), c.texts.size()) << c.name;
        for (int i = 0; i < combo->count(); ++i) {
            EXPECT_EQ(combo->itemText(i), c.texts[i]) << c.name;
            EXPECT_EQ(combo->itemData(i).toInt(), c.data[i]) << c.name;
        }
        // Every combo starts on its first row.
        EXPECT_EQ(combo->currentIndex(), 0) << c.name;
    }
    // The resolution combo has its 23 rows from the start, but none is checked until
    // setResolutions is called.
    EXPECT_EQ(child<ComboBox>("resolution")->count(), 23);
    EXPECT_TRUE(checkedRows().isEmpty());
    EXPECT_TRUE(child<QLineEdit>("output_path")->isReadOnly());
    // The create button's style sheet has to begin with this exact rule.
    EXPECT_TRUE(child<QPushButton>("create_build")->styleSheet().startsWith("QPushButton { min-width : 120px; }"));
}

// A new Window is built for each language while its translator is installed; removing the
// translator afterwards must not change texts already set.
TEST_F(WindowTest, PngRows_NoteReadsInTheChosenLanguage)
{
    const struct
    {
        const char *code;
        const char *note;
    } languages[] = {{"en", "(.png only)"}, {"de", "(nur .png)"}, {"ru", "(только .png)"}, {"zh", "（仅限 .png）"}};
    for (const auto &language : languages) {
        const std::unique_ptr<QTranslator> translator = translations::createSupportedTranslator(language.code);
        ASSERT_NE(translator, nullptr) << language.code;
        QCoreApplication::installTranslator(translator.get());
        // This window lives only for one loop pass and is separate from the fixture's window_.
        Window window(project_.assetManager(), *engine_info_, build::defaultAssetWildcards());
        window.ensureContent();
        QCoreApplication::removeTranslator(translator.get());
        for (const char *row : {"app_icon", "banner"}) {
            auto *field = window.findChild<AssetWidget *>(QLatin1String(row));
            ASSERT_NE(field, nullptr) << row;
            QStringList texts;
            for (const QLabel *label : field->findChildren<QLabel *>())
                texts.append(label->text());
            // Every QLabel inside the asset field is searched; on failure the message lists their
            // texts joined by '|'.
            EXPECT_TRUE(texts.contains(QString::fromUtf8(language.note))) << language.code << " " << row << ": "
                                                                          << texts.join('|').toStdString();
        }
    }
}

TEST_F(WindowTest, Slots_SetTheWidgetsAndReEmitOnlyWhatTheWidgetsReport)
{
    // Spies are attached before any slot is called, so each count covers only this test's calls.
    QSignalSpy configuration(window_.get(), &Window::configurationChanged);
    QSignalSpy binary(window_.get(), &Window::binaryChanged);
    QSignalSpy launcher(window_.get(), &Window::launcherChanged);
    QSignalSpy arguments(window_.get(), &Window::argumentsChanged);
    QSignalSpy copy_rules(window_.get(), &Window::copyRulesChanged);
    QSignalSpy wildcards(window_.get(), &Window::assetWildcardsChanged);
    QSignalSpy dirs(window_.get(), &Window::packExcludeDirsChanged);
    QSignalSpy name(window_.get(), &Window::projectNameChanged);
    QSignalSpy precompile(window_.get(), &Window::precompileShadersChanged);

    window_->setConfiguration(ce::BuildConfiguration::Release); // shown already
    EXPECT_EQ(configuration.count(), 0);
    // Only a change of the combo's value produces a signal, carrying the new enum value.
    window_->setConfiguration(ce::BuildConfiguration::Development);
    ASSERT_EQ(configuration.count(), 1);
    EXPECT_EQ(configuration[0][0].value<ce::BuildConfiguration>(), ce::BuildConfiguration::Development);
    window_->setBinary(ce::Binary::Debug);
    window_->setBinary(ce::Binary::Release); // not offered: the combo stays
    // Only the switch to Debug changed the combo, so one signal in all.
    EXPECT_EQ(binary.count(), 1);
    EXPECT_EQ(child<ComboBox>("binary")->currentText(), "Debug");
    window_->setLauncher(ce::Launcher::ScriptFile);
    EXPECT_EQ(launcher.count(), 1);
    EXPECT_EQ(child<ComboBox>("launcher")->currentText(), ".bat");

    window_->setArguments("-x 1");
    window_->setArguments("-x 1");
    // Setting the same text twice emits once.
    EXPECT_EQ(arguments.count(), 1);
    EXPECT_EQ(child<QPlainTextEdit>("arguments")->toPlainText(), "-x 1");

    const build::CopyRuleList rules = {{"/a", "b"}};
    window_->setCopyRules(rules);
    ASSERT_EQ(copy_rules.count(), 1);
    // The emitted rule list equals the list that was passed in.
    EXPECT_EQ(copy_rules[0][0].value<build::CopyRuleList>(), rules);

    window_->setAssetWildcards(build::defaultAssetWildcards());
    window_->setAssetWildcards(build::defaultAssetWildcards());
    // Of two identical wildcard lists only one emits.
    EXPECT_EQ(wildcards.count(), 1);

    window_->setPackExcludeDirs(Korvane::Vector<Korvane::String>{Korvane::String("bin"), Korvane::String("docs")});
    // Setting the pack exclude folders emits nothing, yet the excludes widget now holds both
    // entries.
    EXPECT_EQ(dirs.count(), 0);
    EXPECT_EQ(window_->findChild<build::PackExcludesWidget *>()->excludes(build::PackExcludesWidget::Dirs).size(), 2u);

    window_->setProjectName("Forest");
    window_->setOutputPath("/tmp/out/");
    window_->setReleaseFile("/opt/bin/forest");
    window_->setPrecompileShaders(true);
    window_->setVRVarjo(true);
    window_->setDeleteUnused(true);
    window_->setPackEnabled(true);
    // These slots fill their widgets without re-emitting the project name or shader precompile
    // signals.
    EXPECT_EQ(name.count() + precompile.count(), 0);
    EXPECT_EQ(child<QLineEdit>("project_name")->text(), "Forest");
    EXPECT_EQ(child<QLineEdit>("output_path")->text(), "/tmp/out/");
    EXPECT_EQ(child<QLineEdit>("release_file")->text(), "/opt/bin/forest");
    EXPECT_TRUE(child<QCheckBox>("precompile_shaders")->isChecked());
    EXPECT_EQ(child<QCheckBox>("vr_varjo")->checkState(), Qt::Checked);
    // Delete Unused and pack enabling are shown by the header check boxes of their sections.
    EXPECT_TRUE(section("Delete Unused Assets")->headerCheckbox()->isChecked());
    EXPECT_TRUE(section("Pack data files")->headerCheckbox()->isChecked());

    // Rows and switches.
    window_->setBinaryEnabled(false);
    // Hiding a row hides its label, so rowShown sees it; the neighbouring "Debug App" row must
    // stay shown.
    window_->setPrecisionVisible(false);
    window_->setReleaseFileVisible(false);
    window_->setBannerVisible(false);
    EXPECT_FALSE(child<ComboBox>("binary")->isEnabled());
    EXPECT_FALSE(rowShown("Precision"));
    EXPECT_FALSE(rowShown("Release App"));
    EXPECT_FALSE(rowShown("Banner Image"));
    EXPECT_TRUE(rowShown("Debug App"));
    window_->setBannerVisible(true);
    // Visibility can be restored after hiding.
    EXPECT_TRUE(rowShown("Banner Image"));
}

TEST_F(WindowTest, UserInput_EmitsTheNewValue)
{
    QSignalSpy precision(window_.get(), &Window::precisionChanged);
    // Row 1 of precision is Double, whose item data is 0, and the emitted value is the Double
    // enum.
    child<ComboBox>("precision")->setCurrentIndex(1);
    ASSERT_EQ(precision.count(), 1);
    EXPECT_EQ(precision[0][0].value<ce::Precision>(), ce::Precision::Double);

    QSignalSpy name(window_.get(), &Window::projectNameChanged);
    QLineEdit *project_name = child<QLineEdit>("project_name");
    // The window is shown so that key events reach the focused line edit.
    window_->show();
    project_name->setFocus();
    QTest::keyClicks(project_name, "My:Game");
    // Typing alone does not emit the project name; pressing Return does.
    EXPECT_EQ(name.count(), 0);
    QTest::keyClick(project_name, Qt::Key_Return);
    ASSERT_EQ(name.count(), 1);
    // The emitted name lacks the typed colon.
    EXPECT_EQ(name[0][0].toString(), "MyGame");

    QSignalSpy arguments(window_.get(), &Window::argumentsChanged);
    QTest::keyClicks(child<QPlainTextEdit>("arguments"), "-a");
    // Each keystroke in the arguments field emits the whole text, so two characters give two
    // signals, the second being "-a".
    ASSERT_EQ(arguments.count(), 2);
    EXPECT_EQ(arguments[1][0].toString(), "-a");

    QSignalSpy delete_unused(window_.get(), &Window::deleteUnusedChanged);
    QSignalSpy pack(window_.get(), &Window::packEnabledChanged);
    // A single wildcard, then "Check", fills the widget's check list so that the next step can be
    // seen to empty it.
    window_->setAssetWildcards({{"*.world", true, false}});
    auto *wildcards = window_->findChild<build::AssetWildcardsWidget *>();
    for (QPushButton *button : wildcards->findChildren<QPushButton *>())
        if (button->text() == "Check")
            button->click();
    ASSERT_NE(wildcards->checkList(), nullptr);
    ASSERT_GT(wildcards->checkList()->model()->rowCount(), 0);
    // Ticking the Delete Unused header emits true and clears the check list.
    section("Delete Unused Assets")->headerCheckbox()->click();
    ASSERT_EQ(delete_unused.count(), 1);
    EXPECT_TRUE(delete_unused[0][0].toBool());
    EXPECT_EQ(wildcards->checkList()->model()->rowCount(), 0);
    section("Pack data files")->headerCheckbox()->click();
    ASSERT_EQ(pack.count(), 1);
    EXPECT_TRUE(pack[0][0].toBool());

    QSignalSpy icon(window_.get(), &Window::appIconChanged);
    // Setting a GUID on the icon field emits once; the reset button of the row around the field
    // then emits an invalid GUID.
    child<AssetWidget>("app_icon")->changeGUID(Korvane::KGUID::fromString("5c0000000000000000000000000000000000a010"));
    for (ResettableWidget *row : window_->findChildren<ResettableWidget *>())
        if (row->isAncestorOf(child<AssetWidget>("app_icon")))
            row->resetButton()->click();
    ASSERT_EQ(icon.count(), 2);
    EXPECT_FALSE(icon[1][0].value<Korvane::KGUID>().isValid());

    QSignalSpy start(window_.get(), &Window::startBuild);
    // The create button is the source of startBuild.
    child<QPushButton>("create_build")->click();
    EXPECT_EQ(start.count(), 1);
}

TEST_F(WindowTest, BuildFolder_RefusedInsideTheDataFolderAcceptedElsewhereCleaned)
{
    QSignalSpy emitted(window_.get(), &Window::outputPathChanged);
    // The data folder's path is cleaned first so that the paths built from it compare as text.
    const QString data = QDir::cleanPath(project_.dataPath());
    const QString parent = QFileInfo(data).path();
    // Sibling folders named with the data folder's name plus "X", and with its upper-case name,
    // must be accepted, so the refusal is not a name-prefix or case-blind match.
    QDir(parent).mkpath(QFileInfo(data).fileName() + "X");
    QDir(parent).mkpath(QFileInfo(data).fileName().toUpper());
    {
        testsupport::ScriptedDialogs dialogs;
        // The dialog reopens after each refusal: the data folder and then a subfolder of it are
        // each answered with a warning, and declining finally ends the loop.
        dialogs.expect(Kind::OpenDirectory, "Select destination path").answerPath(data);
        dialogs.expect(Kind::Warning, "Error")
            .withText("Build Folder cannot be set to the current data directory, or any of its subdirectories.\n"
                      "Please choose another location.")
            .answer(QMessageBox::Ok);
        dialogs.expect(Kind::OpenDirectory, "Select destination path").answerPath(data + "/levels");
        dialogs.expect(Kind::Warning, "Error").answer(QMessageBox::Ok);
        dialogs.expect(Kind::OpenDirectory, "Select destination path").decline();
        child<QToolButton>("output_path_browse")->click();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(dialogs.requests()[0].startDir, QDir::homePath()); // the field is empty
    }
    // Refused or declined choices emit nothing.
    EXPECT_EQ(emitted.count(), 0);

    struct Case
    {
        QString chosen;
        QString emitted;
    };
    // Accepted folders are cleaned and given a trailing slash: "/tmp//builds/./a/../b" becomes
    // "/tmp/builds/b/".
    const Case cases[] = {
        {data + "X", data + "X/"},
        {parent + "/" + QFileInfo(data).fileName().toUpper(), parent + "/" + QFileInfo(data).fileName().toUpper() + "/"},
        {"/tmp//builds/./a/../b", "/tmp/builds/b/"},
    };
    for (const Case &c : cases) {
        // Each case starts with an empty spy and a fresh dialog script.
        emitted.clear();
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(Kind::OpenDirectory, "Select destination path").answerPath(c.chosen);
        child<QToolButton>("output_path_browse")->click();
        ASSERT_EQ(emitted.count(), 1) << c.chosen.toStdString();
        EXPECT_EQ(emitted[0][0].toString(), c.emitted);
    }

    // The field's folder is where the dialog starts.
    window_->setOutputPath(parent);
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::OpenDirectory, "Select destination path").decline();
    child<QToolButton>("output_path_browse")->click();
    EXPECT_EQ(dialogs.requests()[0].startDir, parent);
}

// Checks where the executable picker opens and what path it emits.
TEST_F(WindowTest, ExecutableRow_StartsAtTheFileOrTheAppFolderAndEmitsTheCleanedChoice)
{
    QSignalSpy dev(window_.get(), &Window::devFileChanged);
    QTemporaryDir folder;
    const QString tool = folder.filePath("tool");
    // An empty file is created so the chosen path names an existing file.
    QFile(tool).open(QIODevice::WriteOnly);

    {
        testsupport::ScriptedDialogs dialogs;
        // The redundant segments are cleaned away: "<folder>//bin/../tool" is emitted as
        // "<folder>/tool".
        dialogs.expect(Kind::OpenFile, "Select an executable file").answerPath(folder.path() + "//bin/../tool");
        child<QToolButton>("dev_file_browse")->click();
        // With the field empty the picker starts in the application folder.
        EXPECT_EQ(dialogs.requests()[0].startDir, engine_info_->getAppDirPath());
    }
    ASSERT_EQ(dev.count(), 1);
    EXPECT_EQ(dev[0][0].toString(), tool);

    window_->setDevFile(tool);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(Kind::OpenFile, "Select an executable file").decline();
        child<QToolButton>("dev_file_browse")->click();
        // Once the field holds a file, the picker starts at that file itself; declining emits
        // nothing more.
        EXPECT_EQ(dialogs.requests()[0].startDir, tool);
    }
    EXPECT_EQ(dev.count(), 1);
}

TEST(ExecutableFileFilter, FoldersAlwaysAndTheSystemsExecutables)
{
    QTemporaryDir tree;
    // Creates a file; an executable one gains the owner-execute bit, any other is left read/write
    // for the owner only.
    const auto make = [&tree](const QString &name, bool executable) {
        QFile file(tree.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.setPermissions(executable ? file.permissions() | QFileDevice::ExeOwner : QFileDevice::ReadOwner |
                                                                                           QFileDevice::WriteOwner);
        return QFileInfo(file.fileName());
    };
    QDir(tree.path()).mkdir("folder.exe");
    struct Case
    {
        QFileInfo entry;
        bool windows, linux;
    };
    // Folders pass on both systems, even one named "folder.exe". On Windows only an executable
    // ".exe" file passes, with the extension's case ignored. On Linux any executable file passes
    // except the ".so" library.
    const Case cases[] = {
        {QFileInfo(tree.filePath("folder.exe")), true, true},
        {QFileInfo(tree.path()), true, true},
        {make("Game.EXE", true), true, true},
        {make("game.exe", false), false, false},
        {make("Game_x64", true), false, true},
        {make("libKorvane_x64.so", true), false, false},
        {make("readme.txt", false), false, false},
        {make("run.sh", true), false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(build::ExecutableFileFilterProxyModel::accepts(c.entry, ce::System::Windows), c.windows)
            << c.entry.fileName().toStdString();
        EXPECT_EQ(build::ExecutableFileFilterProxyModel::accepts(c.entry, ce::System::Linux), c.linux)
            << c.entry.fileName().toStdString();
    }
}

TEST_F(WindowTest, SetResolutions_OrderedMatchAndTheSelectedPosition)
{
    QSignalSpy resolutions(window_.get(), &Window::resolutionsChanged);
    QSignalSpy index(window_.get(), &Window::resolutionIndexChanged);
    ComboBox *combo = child<ComboBox>("resolution");
    struct Case
    {
        const char *name;
        QVector<Resolution> given;
        int selected;
        QVector<int> checked;
        int current;
    };
    // A resolution that matches no preset row, so it is left out.
    const Resolution stranger(QSize(1000, 700), QSize(10, 7));
    // selected indexes the given list, so {1, 3} with 1 makes row 3 current. Given in reverse,
    // only row 1 is checked. With an empty list, or an index past the matched entries, the current
    // row stays where the previous case left it.
    const Case cases[] = {
        {"second and fourth", presets({1, 3}), 1, {1, 3}, 3},
        {"reverse order: the fourth is searched after the second's place", presets({3, 1}), 0, {1}, 1},
        {"empty", {}, -1, {}, 1},
        {"a stranger", {stranger, build::defaultResolutions()[5]}, 0, {5}, 5},
        {"past the checked ones", presets({2}), 4, {2}, 5},
    };
    for (const Case &c : cases) {
        resolutions.clear();
        // Each call emits resolutionsChanged once, carrying only the entries matched to presets,
        // in preset order.
        window_->setResolutions(c.given, c.selected);
        EXPECT_EQ(checkedRows(), c.checked) << c.name;
        ASSERT_EQ(resolutions.count(), 1) << c.name;
        QVector<Resolution> expected;
        for (int row : c.checked)
            expected.append(build::defaultResolutions()[row]);
        EXPECT_EQ(resolutions[0][0].value<QVector<Resolution>>(), expected) << c.name;
        EXPECT_EQ(combo->currentIndex(), c.current) << c.name;
    }

    // Choosing rows: none checked gives -1, an unchecked row 0, the third checked one 2.
    window_->setResolutions({}, -1);
    index.clear();
    // With nothing checked, selecting row 7 sends -1.
    combo->setCurrentIndex(7);
    window_->setResolutions(presets({2, 4, 6}), -1);
    combo->setCurrentIndex(8);
    // Row 8 is unchecked and sends 0; row 6 is the third of rows 2, 4 and 6 and sends 2.
    combo->setCurrentIndex(6);
    EXPECT_EQ(index.takeFirst()[0].toInt(), -1);
    index.takeFirst(); // the position of row 7, sent with the new checks
    EXPECT_EQ(index.takeFirst()[0].toInt(), 0);
    EXPECT_EQ(index.takeFirst()[0].toInt(), 2);
}

TEST_F(WindowTest, TickingAResolution_SendsTheShownRowsNewPosition)
{
    // 1280x720 and 1920x1080 checked, 1920x1080 selected: ticking 1600x900 moves it to 2.
    window_->setResolutions(presets({2, 5}), 1);
    ComboBox *combo = child<ComboBox>("resolution");
    ASSERT_EQ(combo->currentIndex(), 5);
    QSignalSpy resolutions(window_.get(), &Window::resolutionsChanged);
    QSignalSpy index(window_.get(), &Window::resolutionIndexChanged);

    // Checking through the model, as a user's tick would, must emit the new list and the shown
    // row's new position.
    combo->model()->setData(combo->model()->index(4, 0), Qt::Checked, Qt::CheckStateRole);

    ASSERT_EQ(resolutions.count(), 1);
    EXPECT_EQ(resolutions[0][0].value<QVector<Resolution>>(), presets({2, 4, 5}));
    ASSERT_EQ(index.count(), 1);
    EXPECT_EQ(index[0][0].toInt(), 2);
}

TEST(PngRuntimeFilter, PngTexturesOnly)
{
    // A ".jpg" texture beside the sample's ".png" ones.
    testsupport::ProjectFixture::Options options;
    // The prepare step runs on the project copy before it loads, adding a ".jpg" copy of a sample
    // texture and a meta file for it.
    options.prepare = [](const QString &project_path) {
        const QString textures = project_path + "data/textures/";
        QFile::copy(textures + "wood_alb.png", textures + "photo.jpg");
        QFile meta(textures + "photo.jpg.meta");
        meta.open(QIODevice::WriteOnly);
        meta.write("<asset version=\"2.19.0.3\" guid=\"5c000000000000000000000000000000000af001\" type=\"6\">\n"
                   "\t<runtimes>\n\t\t<runtime guid=\"5c000000000000000000000000000000000bf001\" type=\"0\" "
                   "name=\"photo\" source=\"1\"/>\n\t</runtimes>\n</asset>\n");
    };
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());
    const auto guid = [](const char *text) { return Korvane::KGUID::fromString(text); };
    // The sample ".png" texture is accepted; the ".jpg" one is refused by both accepts and
    // acceptsAsset, and a world asset is refused too.
    const build::PngRuntimeFilter filter;
    const as::AssetManager &assets = *project.assetManager();
    EXPECT_TRUE(filter.accepts(assets, guid("5c0000000000000000000000000000000000a010"))) << "wood_alb.png";
    EXPECT_FALSE(filter.accepts(assets, guid("5c000000000000000000000000000000000af001"))) << "photo.jpg";
    EXPECT_FALSE(filter.acceptsAsset(guid("5c000000000000000000000000000000000af001")));
    EXPECT_FALSE(filter.accepts(assets, guid("5c0000000000000000000000000000000000a050"))) << "city.world";
}

} // namespace
