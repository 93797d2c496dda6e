/*
 * Tests the editor-wide settings stored in one editor.json: where that file is found, that section
 * values written by one EditorSettings are read by the next, that every parameter has its own key
 * in the same config, the startup-language and cache-folder rules, and saving and restoring a
 * form's inputs. The fixture sets KORVANE_EDITOR_CONFIG_DIR to a fresh temporary folder before
 * each test and unsets it afterwards, so each EditorSettings built in a test reads and writes its
 * own empty file. The Form helper builds one input of each kind and gives each one, except one
 * line edit, an object name.
 */
#include <editor_core/settings/EditorSettings.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the editor settings at a folder of the test's own.
class EditorSettingsTest : public ::testing::Test
{
protected:
    // The variable must be set before any EditorSettings is built, because filePath() follows it;
    // the temporary folder gives every test an empty settings file.
    void SetUp() override { qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8()); }
    void TearDown() override { qunsetenv("KORVANE_EDITOR_CONFIG_DIR"); }

    // QTemporaryDir deletes the folder and editor.json when the fixture is destroyed, which
    // happens after TearDown.
    QTemporaryDir dir_;
};

// Every input kind the form storage knows, named, plus one unnamed line edit.
struct Form
{
    Form()
    {
        // Object names become the last part of each stored key. The unnamed line edit gets none,
        // so the tests can show that it is skipped.
        name->setObjectName(QStringLiteral("name"));
        flag->setObjectName(QStringLiteral("flag"));
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        choice->setObjectName(QStringLiteral("choice"));
        // Three items make index 2 valid for the round trip and index 7 out of range in the last
        // test.
        choice->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        path->setObjectName(QStringLiteral("path"));
        // An editable combo box carries typed text, not just an index, so its current text is what
        // has to come back.
        path->setEditable(true);
        count->setObjectName(QStringLiteral("count"));
        count->setRange(0, 100);
        scale->setObjectName(QStringLiteral("scale"));
        level->setObjectName(QStringLiteral("level"));
        level->setRange(0, 10);
        group->setObjectName(QStringLiteral("group"));
        // A checkable group box has a checked state of its own, stored next to the radio buttons
        // inside it.
        group->setCheckable(true);
        // first starts checked, so restoring second checked must also leave first unchecked.
        first->setChecked(true);
    }

    // root is declared first, so it exists before the member initialisers below create their
    // children. As the Qt parent, it deletes them. The radio buttons are children of group, not
    // root.
    QWidget root;
    QLineEdit *name = new QLineEdit(&root);
    QLineEdit *unnamed = new QLineEdit(&root);
    QCheckBox *flag = new QCheckBox(&root);
    QGroupBox *group = new QGroupBox(&root);
    QRadioButton *first = new QRadioButton(group);
    QRadioButton *second = new QRadioButton(group);
    QComboBox *choice = new QComboBox(&root);
    QComboBox *path = new QComboBox(&root);
    QSpinBox *count = new QSpinBox(&root);
    QDoubleSpinBox *scale = new QDoubleSpinBox(&root);
    QSlider *level = new QSlider(&root);
};

} // namespace

TEST_F(EditorSettingsTest, FilePath_FollowsTheEnvironmentElseTheConfigLocation)
{
    // With the variable set, the file is editor.json directly inside that folder.
    EXPECT_EQ(EditorSettings::filePath(), dir_.path() + QStringLiteral("/editor.json"));
    // Unset, the path falls back to Qt's AppConfigLocation plus /editor.json.
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    EXPECT_EQ(EditorSettings::filePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/editor.json"));
}

TEST_F(EditorSettingsTest, Sections_KeepTheirValuesAcrossARestart)
{
    {
        EditorSettings settings;
        // The argument to getBool is the value returned when nothing is stored yet.
        EXPECT_FALSE(settings.editor().backgroundUpdate.getBool(false));
        EXPECT_TRUE(settings.assets().gpuCompression.getBool(true));
        settings.editor().backgroundUpdate.set(true);
        settings.assets().gpuCompression.set(false);
        // The explicit length of 2 keeps these raw, non-text bytes exact through the file.
        settings.windows().mainWindowGeometry.set(QByteArray("\x01\x02", 2));
        // geometry(name) makes one parameter per window name. A name never set, such as "Other"
        // below, reports exists() as false.
        settings.windows().geometry(QStringLiteral("AddonWindow")).set(QByteArray("geo"));
        settings.viewports().gridStep.set(0.5f);
        settings.textureProfiler().location.set(1);
    }
    EditorSettings settings;
    EXPECT_TRUE(settings.editor().backgroundUpdate.getBool(false));
    EXPECT_FALSE(settings.assets().gpuCompression.getBool(true));
    EXPECT_EQ(settings.windows().mainWindowGeometry.getBytes(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(settings.windows().geometry(QStringLiteral("AddonWindow")).getBytes(), QByteArray("geo"));
    EXPECT_FALSE(settings.windows().geometry(QStringLiteral("Other")).exists());
    EXPECT_FLOAT_EQ(settings.viewports().gridStep.getFloat(1.f), 0.5f);
    EXPECT_EQ(settings.textureProfiler().location.getInt(0), 1);
}

TEST_F(EditorSettingsTest, Sections_EveryParameterHasAKeyOfItsOwnInTheEditorFile)
{
    EditorSettings settings;
    const EditorSection &e = settings.editor();
    const ViewportsSection &v = settings.viewports();
    // The same name "w" is passed to both geometry and visibility, so the loop also checks that
    // these two per-window parameters get different keys.
    const std::vector<ConfigParameter> parameters = {
        e.language, e.editorCacheDir, e.userTerrainCacheDir, e.reopenLastWorld, e.showTooltips,
        e.precompileAllShaders, e.advancedNodeView, e.consoleMaxLines, e.consoleWordWrap, e.confirmOnQuit,
        e.autosaveMinutes, e.showFps, e.uiScale, e.backgroundUpdate, settings.assets().gpuCompression,
        settings.assets().autoImport, settings.windows().layout, settings.windows().mainWindowGeometry,
        settings.windows().showHelpAtStartup, settings.windows().geometry(QStringLiteral("w")),
        settings.windows().visibility(QStringLiteral("w")), settings.preview().showEnvironment,
        settings.preview().autoRotate, settings.preview().view, settings.shortcuts().layoutIndependentKeys,
        settings.shortcuts().activePreset, settings.shortcuts().userPresets, v.layout, v.state, v.cameraSpeed,
        v.cameraFov, v.showGrid, v.showGizmos, v.renderMode, v.showIcons, v.showStatistics, v.snapToGrid,
        v.snapRotation, v.snapScale, v.localSpace, v.showBounds, v.showWireframe, v.showHelpers, v.gridStep,
        v.invertMouseY, v.mouseSensitivity, settings.world().selectCreatedNodes,
        settings.textureProfiler().geometry, settings.textureProfiler().displayCoreAssets,
        settings.textureProfiler().location};
    QSet<QString> keys;
    for (const ConfigParameter &parameter : parameters) {
        // Comparing addresses checks that every parameter writes to this instance's single config
        // and not to a file of its own.
        EXPECT_EQ(parameter.file, &settings.config()) << parameter.key.toStdString();
        EXPECT_FALSE(keys.contains(parameter.key)) << parameter.key.toStdString();
        keys.insert(parameter.key);
    }
    // Keys are section/name paths, for example assets/auto_import.
    EXPECT_EQ(settings.assets().autoImport.key, QStringLiteral("assets/auto_import"));
}

TEST_F(EditorSettingsTest, Language_StartupNameStaysUntilResetCompletely)
{
    // A temporary instance stores "de" and is destroyed at once, so the next instance starts with
    // "de" already stored.
    EditorSettings(/*first run*/).editor().setLanguageName(QStringLiteral("de"));
    EditorSettings settings;
    EditorSection &editor = settings.editor();
    // The startup name is the one stored when this instance was built.
    EXPECT_EQ(editor.getStartupLanguageName(), QStringLiteral("de"));

    // A new name shows at once in getLanguageName, while the startup name stays "de".
    editor.setLanguageName(QStringLiteral("fr"));
    EXPECT_EQ(editor.getLanguageName(), QStringLiteral("fr"));
    EXPECT_EQ(editor.getStartupLanguageName(), QStringLiteral("de"));

    // A complete reset clears both names and removes the key from the file.
    editor.resetLanguageNameCompletely();
    EXPECT_EQ(editor.getLanguageName(), QString());
    EXPECT_EQ(editor.getStartupLanguageName(), QString());
    EXPECT_FALSE(editor.language.exists());
}

TEST_F(EditorSettingsTest, CacheDirectories_DefaultWithoutAnEngineAndFollowTheStoredOnes)
{
    EditorSettings settings;
    EditorSection &editor = settings.editor();
    // The expected default is Qt's CacheLocation with a trailing slash added.
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/');
    EXPECT_EQ(EditorSection::getDefaultCacheDirectory(), fallback);
    EXPECT_EQ(editor.getEditorCacheDir(), fallback);
    // The user cache is "user/" under the editor cache folder. The editor terrain cache defaults
    // to the editor cache folder itself.
    EXPECT_EQ(editor.getUserCacheDir(), fallback + QStringLiteral("user/"));
    EXPECT_EQ(editor.getEditorTerrainCacheDir(), fallback);

    // The doubled trailing slash is collapsed: ".../cache//" gives ".../cache/user/" as the user
    // folder.
    editor.editorCacheDir.set(dir_.path() + QStringLiteral("/cache//"));
    // The folder is stored without a trailing slash and read back with one.
    editor.setUserTerrainCacheDir(dir_.path() + QStringLiteral("/terrain"));
    EXPECT_EQ(editor.getUserCacheDir(), dir_.path() + QStringLiteral("/cache/user/"));
    EXPECT_EQ(editor.getEditorTerrainCacheDir(), dir_.path() + QStringLiteral("/terrain/"));
}

TEST_F(EditorSettingsTest, Forms_PutEveryNamedInputBack)
{
    // settings outlives the first form, so the stored values are still there when the second form
    // is restored.
    EditorSettings settings;
    {
        Form form;
        form.name->setText(QStringLiteral("wood"));
        form.unnamed->setText(QStringLiteral("not kept"));
        form.flag->setChecked(true);
        form.second->setChecked(true);
        form.group->setChecked(false);
        form.choice->setCurrentIndex(2);
        form.path->setCurrentText(QStringLiteral("typed/path"));
        form.count->setValue(42);
        form.scale->setValue(2.5);
        form.level->setValue(7);
        // Each named input is stored under forms/<prefix>/<object name>, for example
        // forms/tools/test/name. Because the unnamed edit is skipped, no key ending in a bare
        // slash exists.
        settings.saveForm(&form.root, QStringLiteral("tools/test"));
    }
    EXPECT_EQ(settings.config().getString(QStringLiteral("forms/tools/test/name")), QStringLiteral("wood"));
    EXPECT_FALSE(settings.config().exists(QStringLiteral("forms/tools/test/")));

    Form form;
    settings.restoreForm(&form.root, QStringLiteral("tools/test"));
    EXPECT_EQ(form.name->text(), QStringLiteral("wood"));
    EXPECT_EQ(form.unnamed->text(), QString());
    EXPECT_TRUE(form.flag->isChecked());
    EXPECT_FALSE(form.first->isChecked());
    EXPECT_TRUE(form.second->isChecked());
    EXPECT_FALSE(form.group->isChecked());
    EXPECT_EQ(form.choice->currentIndex(), 2);
    EXPECT_EQ(form.path->currentText(), QStringLiteral("typed/path"));
    EXPECT_EQ(form.count->value(), 42);
    EXPECT_DOUBLE_EQ(form.scale->value(), 2.5);
    EXPECT_EQ(form.level->value(), 7);

    // Restoring under a prefix with nothing stored leaves the inputs at their own values, so count
    // stays 0.
    Form other;
    settings.restoreForm(&other.root, QStringLiteral("tools/other"));
    EXPECT_EQ(other.count->value(), 0);
}

TEST_F(EditorSettingsTest, Forms_ComboIndexOutOfRangeLeavesTheChoice)
{
    EditorSettings settings;
    // Index 7 is stored for a combo box that has only three items.
    settings.config().set(QStringLiteral("forms/tools/test/choice"), 7);
    Form form;
    form.choice->setCurrentIndex(1);
    // The out-of-range index is ignored, not applied, so the index of 1 chosen before the restore
    // stays.
    settings.restoreForm(&form.root, QStringLiteral("tools/test"));
    EXPECT_EQ(form.choice->currentIndex(), 1);
}
