/*
 * Tests the build presenter against a temporary Showcase project, and the editor stopper as a
 * stage of a build pipeline. Each presenter test makes the project through ProjectFixture with a
 * prepare hook that may write an options file, delete the project file or fake an SDK, then
 * creates a Presenter over view_, whose central widget is the window manager's widget. Checks read
 * three places: the widgets of the presenter's window, the user options it holds, and the options
 * file on disk. The stopper tests build an Executor from the stopper, recording pre-actions, one
 * source and a copier, run it on a worker thread, and sample the editor's state on the GUI thread
 * from inside a pre-action and a post-operation.
 */
#include <build_tool/Presenter.h>

#include <build_tool/EditorStopper.h>
#include <build_tool/ui/Window.h>

#include "../../../internal/build_tool_core/PipelineTestStages.h"

#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/OptionsFile.h>
#include <build_tool_core/PathRules.h>
#include <build_tool_core/PipelineFactories.h>
#include <build_tool_core/UserOptions.h>
#include <build_tool_core/executor/Executor.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/engine/LoopState.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/MainThreadRunner.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/ElidedLabel.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/testing/EngineScope.h>

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using WM = KorvaneEditor::WindowManager;
namespace ce = build::core_enums;

// An unreadable or missing file gives an empty array, so stored() on it yields an empty JSON
// object rather than failing.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first, so nested paths inside the project need no setup; a failed open
// records a test failure and skips the write.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// What a test project holds besides the sample: an options file, the project file's SDK.
struct ProjectSetup
{
    // The options file is written to data/.editor2/.assemblytool inside the project.
    QByteArray options;            // none when empty
    // Only used when project_file is true, since removing the project file ends the hook before
    // the SDK step.
    QString edition;               // with a valid SDK of this edition when set
    // When false, Showcase.project is deleted and nothing else about the SDK is done.
    bool project_file = true;
};

// The hook captures a copy of `setup`, so it stays valid after the caller's value is gone. The
// project path is joined to relative names without a separator, so it is expected to end with one.
testsupport::ProjectFixture::Options prepared(const ProjectSetup &setup)
{
    testsupport::ProjectFixture::Options options;
    options.prepare = [setup](const QString &project) {
        if (!setup.options.isEmpty())
            writeFile(project + "data/.editor2/.assemblytool", setup.options);
        if (!setup.project_file) {
            QFile::remove(project + "Showcase.project");
            return;
        }
        if (setup.edition.isEmpty())
            return;
        // An SDK with every engine library of the editor's system.
        const QString sdk = project + "sdk/";
        QDir().mkpath(sdk + "bin/development");
        // Two binaries times two precisions give four library names, each written empty both in
        // bin/ and bin/development/, eight files in all.
        for (const ce::Binary binary : {ce::Binary::Development, ce::Binary::Debug})
            for (const ce::Precision precision : {ce::Precision::Double, ce::Precision::Float}) {
                const QString name = build::makeLibraryName(build::EngineInfo::EditorSystem, binary, precision,
                                                            build::EngineLibraryName);
                writeFile(sdk + "bin/" + name, "");
                writeFile(sdk + "bin/development/" + name, "");
            }
        // Only the "sdk" key is replaced or added; every other key of the project file is kept
        // when it is written back.
        QJsonObject root = QJsonDocument::fromJson(readFile(project + "Showcase.project")).object();
        root["sdk"] = QJsonObject{{"path", sdk}, {"edition", setup.edition}};
        writeFile(project + "Showcase.project", QJsonDocument(root).toJson());
    };
    return options;
}

class BuildPresenterTest : public ::testing::Test
{
protected:
    // The window manager's widget must sit in the view before any presenter registers its window.
    BuildPresenterTest() { view_.setCentralWidget(manager_.widget()); }
    // Puts the build configuration back to -1 after any test that set it, so the next test starts
    // from the same value.
    ~BuildPresenterTest() override { Korvane::testing::setBuildConfiguration(-1); }

    // `cs_initialized` goes straight to the Presenter's constructor; only the C# case of the rules
    // test sets it.
    void open(const ProjectSetup &setup = ProjectSetup(), bool cs_initialized = false)
    {
        // One engine at a time: the last project goes first.
        presenter_.reset();
        // The presenter goes before its project, because it was built over that project's asset
        // manager.
        project_.reset();
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), prepared(setup));
        ASSERT_TRUE(project_->isValid());
        presenter_ = std::make_unique<build::Presenter>(&view_, project_->assetManager(), cs_initialized, nullptr);
    }

    // stored() reads this path afresh on each call, so it always shows what the presenter last
    // wrote.
    QString optionsPath() const { return build::OptionsFile::path(project_->dataPath()); }
    QJsonObject stored() const { return QJsonDocument::fromJson(readFile(optionsPath())).object(); }
    // The form's widgets, made (and filled by the presenter) as at the window's first show.
    build::Window *window() const
    {
        // The window makes its widgets lazily; calling this on every access keeps findChild from
        // searching an empty window.
        presenter_->window()->ensureContent();
        return presenter_->window();
    }
    const build::UserOptions &options() const { return presenter_->userOptions(); }

    // The first label with this text decides; a missing label is recorded as a failure and counts
    // as hidden.
    bool rowShown(const QString &title) const
    {
        for (ElidedLabel *label : window()->findChildren<ElidedLabel *>())
            if (label->text() == title)
                return !label->isHidden();
        ADD_FAILURE() << "no row " << title.toStdString();
        return false;
    }

    // Members are destroyed in reverse order: the presenter first, then the project, the manager
    // and last the view that hosts it.
    View view_;
    WM manager_{nullptr};
    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<build::Presenter> presenter_;
};

TEST_F(BuildPresenterTest, Lifetime_RegistersTheWindowAndTakesItBack)
{
    open();
    EXPECT_EQ(presenter_->objectName(), QStringLiteral("build_presenter"));
    ASSERT_TRUE(WM::contains(QStringLiteral("AssemblyWindow")));
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Create Build"));

    view_.show();
    // Two toggles return the window to hidden; two showUI calls in a row leave it visible, so
    // showUI does not toggle.
    presenter_->toggleUI();
    EXPECT_TRUE(WM::isVisible(window()));
    presenter_->toggleUI();
    EXPECT_FALSE(WM::isVisible(window()));
    presenter_->showUI();
    presenter_->showUI();
    EXPECT_TRUE(WM::isVisible(window()));
    presenter_->hideUI();
    EXPECT_FALSE(WM::isVisible(window()));

    // Destroying the presenter unregisters "AssemblyWindow" from the manager.
    presenter_.reset();
    EXPECT_FALSE(WM::contains(QStringLiteral("AssemblyWindow")));
}

TEST_F(BuildPresenterTest, MetaObject_SignalsThenSlotsInOrder)
{
    // Four public signals, three public slots, then five private slots; index 7 is where private
    // access starts.
    const char *const methods[] = {"buildFinished(bool)", "startWorldChanged(Korvane::KGUID)",
                                   "bannerChanged(Korvane::KGUID)", "appIconChanged(Korvane::KGUID)",
                                   "toggleUI()", "showUI()", "hideUI()", "make_build()", "set_output_path(QString)",
                                   "set_release_main_path(QString)", "set_dev_main_path(QString)",
                                   "set_debug_main_path(QString)"};
    const QMetaObject &meta = build::Presenter::staticMetaObject;
    // methodOffset skips QObject's inherited methods, so exactly the Presenter's own 12 are
    // compared in declaration order.
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), 12);
    for (int i = 0; i < 12; ++i) {
        const QMetaMethod method = meta.method(meta.methodOffset() + i);
        EXPECT_EQ(method.methodSignature(), QByteArray(methods[i])) << i;
        EXPECT_EQ(method.access(), i < 7 ? QMetaMethod::Public : QMetaMethod::Private) << i;
    }
}

// Never run here; only its identity in the factory list matters, and create returns no pre-action.
class NoPreAction : public build::PreActionFactoryInterface
{
public:
    std::unique_ptr<build::PreAction> create(const build::FactoryContext &) override { return nullptr; }
};

TEST_F(BuildPresenterTest, Factories_TheStopperFirstThenAsAdded)
{
    open();
    // open() alone yields one factory, the stopper's, whose priority is 100.
    ASSERT_EQ(presenter_->preActionFactoryCount(), 1); // the editor stopper's
    EXPECT_EQ(build::EditorStopper().priority(), 100);

    const auto other = std::make_shared<NoPreAction>();
    // The same shared pointer added twice is kept twice: duplicates are not merged, and added
    // factories follow the stopper in the order added.
    presenter_->addPreActionFactory(other);
    presenter_->addPreActionFactory(other);
    ASSERT_EQ(presenter_->preActionFactoryCount(), 3);
    EXPECT_EQ(presenter_->preActionFactories()[1], other);
    EXPECT_EQ(presenter_->preActionFactories()[2], other);
    EXPECT_EQ(presenter_->filesSourceFactoryCount(), 0);
}

TEST_F(BuildPresenterTest, Saving_NothingAtFirstStartEveryChangeAtOnce)
{
    open();
    // Opening with no options file writes nothing, yet defaults exist: one copy rule and the
    // project's own name.
    EXPECT_FALSE(QFile::exists(optionsPath()));
    EXPECT_EQ(options().getCopyRules().size(), 1);
    EXPECT_EQ(options().getProjectName(), "Showcase");

    auto *name = window()->findChild<QLineEdit *>("project_name");
    name->setText("Forest");
    // Each editingFinished saves at once, including a change back to the original value.
    emit name->editingFinished();
    EXPECT_EQ(stored()["name"].toString(), "Forest");
    name->setText("Showcase");
    emit name->editingFinished();
    EXPECT_EQ(stored()["name"].toString(), "Showcase");

    // With the file deleted, destroying the presenter must not recreate it, since nothing is left
    // unsaved.
    ASSERT_TRUE(QFile::remove(optionsPath()));
    presenter_.reset();
    EXPECT_FALSE(QFile::exists(optionsPath())) << "the last change was saved already";
}

TEST_F(BuildPresenterTest, Saving_WhatTheRulesChangeAtStartIsWrittenAndLaterEditsToo)
{
    // Stored as Development without precompiling; the engine runs Release binaries, no SDK.
    QJsonObject saved = QJsonDocument::fromJson(readFile(testsupport::dataPath("build/options_full.assemblytool"))).object();
    // The stored Development configuration disagrees with a Release engine, so loading must
    // correct it.
    saved["config"] = "Development";
    saved["binary"] = "Development";
    saved["precompile"] = false;
    Korvane::testing::setBuildConfiguration(2);
    open({QJsonDocument(saved).toJson(), QString(), true});

    // The corrected configuration and precompile flag are written at once, before any edit.
    EXPECT_EQ(options().getConfiguration(), ce::BuildConfiguration::Release);
    EXPECT_TRUE(options().getPrecompileShaders());
    EXPECT_EQ(stored()["config"].toString(), "Release");
    EXPECT_TRUE(stored()["precompile"].toBool());

    // A later edit through the window is saved too.
    window()->setArguments("-x");
    EXPECT_EQ(stored()["args"].toString(), "-x");
}

TEST_F(BuildPresenterTest, DamagedOptionsFiles_LoadWithoutBreakingTheRules)
{
    // Unparsable text, an empty object, unknown enum names, and values of wrong types or shapes.
    const QByteArray files[] = {
        "not json {",
        "{}",
        R"({"config":"Ultra","binary":"Release","launcher":"Rocket","precision":"Quad","full_screen":7})",
        R"({"config":"Development","binary":"Release","name":5,"resolutions":"1280;720","selected_res":"x",
            "rules":{"from":1},"wildcards":[3],"vrmodes":["Varjo","Nope"],"exclude_dirs":7})",
    };
    for (const QByteArray &file : files) {
        open({file, QString(), true});
        // What the row rules assert of the configuration and the binary holds.
        const bool release = options().getConfiguration() == ce::BuildConfiguration::Release;
        // Together these two checks say a Release configuration goes exactly with a Release
        // binary, whatever the file held.
        EXPECT_TRUE(!release || options().getBinary() == ce::Binary::Release) << file.constData();
        EXPECT_TRUE(release || options().getBinary() != ce::Binary::Release) << file.constData();
        presenter_.reset();
    }
    // No project file: the SDK counts as missing.
    open({QByteArray(), QString(), false});
    // Without a project file no SDK is found, and the configuration combo box is disabled.
    EXPECT_FALSE(window()->findChild<ComboBox *>("configuration")->isEnabled());
}

// Values of the wrong type cost only themselves: the window opens with their defaults, and the
// file stays as the user left it until the user changes an option.
TEST_F(BuildPresenterTest, WrongTypedValues_OpenTheWindowAndTheFileWaitsForAnEdit)
{
    // Every listed key holds a value of the wrong type or form.
    const QByteArray file = R"({"name": 5, "resolutions": "1280;720;16;9", "selected_res": "2",
        "wildcards": [3, {"pattern": 1, "primary": true}], "rules": ["x"], "fullscreen": "yes", "vrmodes": [1],
        "exclude_dirs": [null], "precompile": "no", "launcher": 1, "world": 7})";
    open({file, QString(), true});
    view_.show();
    presenter_->showUI();
    EXPECT_TRUE(WM::isVisible(window()));
    EXPECT_TRUE(options().getResolutions().isEmpty());
    EXPECT_EQ(options().getSelectedResolution(), -1);
    // Each bad wildcard element still becomes an entry with an empty pattern; the object's true
    // flag survives in its entry.
    EXPECT_EQ(options().getAssetWildcards(), (build::AssetWildcardList{{"", false, false}, {"", false, true}}));
    EXPECT_EQ(options().getCopyRules(), (build::CopyRuleList{{"", ""}}));
    EXPECT_EQ(options().getFullscreenMode(), ce::FullscreenMode::Disabled);
    // Loading with corrected values does not rewrite the file, byte for byte.
    EXPECT_EQ(readFile(optionsPath()), file);

    presenter_.reset();
    EXPECT_EQ(readFile(optionsPath()), file) << "closing writes nothing either";

    // Made directly rather than through open(), so the same project and untouched file are
    // reloaded.
    presenter_ = std::make_unique<build::Presenter>(&view_, project_->assetManager(), false, nullptr);
    EXPECT_EQ(readFile(optionsPath()), file);
    window()->setArguments("-x");
    EXPECT_EQ(stored()["args"].toString(), "-x");
    // An edit writes every option, so the bad resolutions string is replaced by the default empty
    // list.
    EXPECT_TRUE(stored()["resolutions"].toArray().isEmpty());
}

TEST_F(BuildPresenterTest, Rules_ConfigurationLauncherSdkAndCSharpDecideOptionsAndRows)
{
    struct Case
    {
        const char *name;
        QString edition;                  // valid SDK of this edition; none when empty
        bool cs;
        ce::BuildConfiguration to;        // the configuration chosen in the window
        ce::Launcher launcher;            // then the launcher chosen
        ce::Binary binary;
        QStringList shown, hidden;
        bool precision_enabled;
    };
    const Case cases[] = {
        {"to Release", "vellor", false, ce::BuildConfiguration::Release, ce::Launcher::BinaryFile,
         ce::Binary::Release, {"Release App", "Banner Image", "Application Icon"},
         {"Development App", "Debug App", "Binary", "Video Debug", "Precompile Shaders", "Precision"}, false},
        {"to Development with an SDK", "tavish", false, ce::BuildConfiguration::Development,
         ce::Launcher::BinaryFile, ce::Binary::Development,
         {"Development App", "Debug App", "Binary", "Video Debug", "Precompile Shaders"}, {"Release App", "Precision"},
         true},
        {"script launcher", "vellor", false, ce::BuildConfiguration::Development, ce::Launcher::ScriptFile,
         ce::Binary::Development, {"Video Debug"}, {"Banner Image", "Binary", "Application Icon"}, false},
        {"C# project", "vellor", true, ce::BuildConfiguration::Development, ce::Launcher::ScriptFile,
         ce::Binary::Development, {"Application Icon"}, {"Release App", "Development App", "Debug App"},
         false},
    };
    QJsonObject saved = QJsonDocument::fromJson(readFile(testsupport::dataPath("build/options_full.assemblytool"))).object();
    saved["config"] = "Release";
    saved["binary"] = "Release";
    saved["launcher"] = "BinaryFile";
    for (const Case &c : cases) {
        // The case's SDK edition goes to the fixture's hook and its C# flag to the presenter.
        open({QJsonDocument(saved).toJson(), c.edition, true}, c.cs);
        auto *configuration = window()->findChild<ComboBox *>("configuration");
        EXPECT_TRUE(configuration->isEnabled()) << c.name;
        // Release is stored: the other one first, so the chosen one is a change.
        configuration->setCurrentIndex(configuration->findData(int(c.to == ce::BuildConfiguration::Release
                                                                      ? ce::BuildConfiguration::Development
                                                                      : ce::BuildConfiguration::Release)));
        // Changing the configuration drives the binary, so the binary is checked against the case
        // without being chosen.
        configuration->setCurrentIndex(configuration->findData(int(c.to)));
        auto *launcher = window()->findChild<ComboBox *>("launcher");
        launcher->setCurrentIndex(launcher->findData(int(c.launcher)));

        EXPECT_EQ(options().getConfiguration(), c.to) << c.name;
        EXPECT_EQ(options().getBinary(), c.binary) << c.name;
        // Stored as Release, so precompiling was switched on at the start and stays on.
        EXPECT_TRUE(options().getPrecompileShaders()) << c.name;
        for (const QString &row : c.shown)
            EXPECT_TRUE(rowShown(row)) << c.name << " " << row.toStdString();
        for (const QString &row : c.hidden)
            EXPECT_FALSE(rowShown(row)) << c.name << " " << row.toStdString();
        // The precision combo box stays present but is enabled only in the case that expects it.
        EXPECT_EQ(window()->findChild<ComboBox *>("precision")->isEnabled(), c.precision_enabled) << c.name;
        // The configuration change is on disk already, without closing the presenter.
        EXPECT_EQ(stored()["config"].toString(), c.to == ce::BuildConfiguration::Release ? "Release" : "Development");
        presenter_.reset();
    }
}

TEST_F(BuildPresenterTest, VRTogglesAndPathSlots)
{
    QJsonObject saved = QJsonDocument::fromJson(readFile(testsupport::dataPath("build/options_full.assemblytool"))).object();
    // The duplicate OpenVR entry is kept on load, so the list holds two.
    saved["vrmodes"] = QJsonArray{"OpenVR", "OpenVR"};
    open({QJsonDocument(saved).toJson(), QString(), true});
    const QList<ce::VRMode> before = options().getVRModes();
    ASSERT_EQ(before.count(ce::VRMode::OpenVR), 2);

    // Turning on a mode already present, or off one absent, leaves the list alone.
    emit window()->VROpenChanged(true); // present: nothing
    EXPECT_EQ(options().getVRModes(), before);
    emit window()->VROpenXRChanged(false); // absent: nothing
    EXPECT_EQ(options().getVRModes(), before);
    // A newly enabled mode is appended after the existing entries.
    emit window()->VROpenXRChanged(true);
    EXPECT_EQ(options().getVRModes(), (QList<ce::VRMode>{ce::VRMode::OpenVR, ce::VRMode::OpenVR, ce::VRMode::OpenXR}));
    // Turning a mode off removes every occurrence, both OpenVR entries here.
    emit window()->VROpenChanged(false); // every occurrence goes
    EXPECT_EQ(options().getVRModes(), QList<ce::VRMode>{ce::VRMode::OpenXR});

    emit window()->outputPathChanged("/tmp/builds/forest/");
    EXPECT_EQ(options().getOutputPath(), "/tmp/builds/forest/");
    // The options keep the path as given, while the line edit shows it with native separators.
    EXPECT_EQ(window()->findChild<QLineEdit *>("output_path")->text(), QDir::toNativeSeparators("/tmp/builds/forest/"));
    emit window()->debugFileChanged("/opt/sdk/bin/forest_d");
    EXPECT_EQ(options().getDebugMainPath(), "/opt/sdk/bin/forest_d");
    // Path changes are written to the file as soon as they arrive.
    EXPECT_EQ(stored()["main_debug"].toString(), "/opt/sdk/bin/forest_d");
}

// The editor's three paused parts, as the GUI thread sees them.
struct EditorState
{
    // stopped is the engine loop in its Stopped state, watching the asset manager's file watcher,
    // blocked the editor's blocked signals.
    bool stopped, watching, blocked;
    bool operator==(const EditorState &o) const
    {
        return stopped == o.stopped && watching == o.watching && blocked == o.blocked;
    }
};

class EditorStopperTest : public ::testing::Test
{
protected:
    // The globals point at this fixture's asset manager and editor; the destructor clears them so
    // no later test reaches freed objects.
    EditorStopperTest()
    {
        depr::g.asset_manager = project_.assetManager();
        depr::g.editor = &editor_;
        // Activated so the starting state counts as running, with the watcher on.
        project_.assetManager()->activateFileSystemWatcher();
    }
    ~EditorStopperTest() override
    {
        depr::g.asset_manager = nullptr;
        depr::g.editor = nullptr;
    }

    EditorState state() const
    {
        return {engine::LoopState::getState() == engine::LoopState::Stopped,
                project_.assetManager()->isFileSystemWatcherActive(), editor_.signalsBlocked()};
    }

    // A pipeline of the stopper and test pre-actions of the given priorities (in that order of
    // registration), one source and a copier; the copier's answer is `copied`.
    bool run(const std::vector<int> &priorities, bool copied, pipelinetest::RecordingListener &listener)
    {
        build::PreActions pre_actions;
        for (int priority : priorities) {
            // Priority 100 stands for the stopper itself, matching EditorStopper's own priority.
            if (priority == 100) {
                pre_actions.append(std::make_unique<build::EditorStopper>());
                continue;
            }
            pre_actions.append(std::make_unique<pipelinetest::TestPreAction>(
                trace_, QString::number(priority),
                [this](core::ProgressListener *l, build::PostOperationQueue &) {
                    // The pre-action runs on the worker, so it samples the editor state on the GUI
                    // thread and waits for that.
                    core::MainThreadRunner::runWait(
                        [this] {
                            seen_ = state();
                            return 1;
                        },
                        100);
                    return pipelinetest::oneStep(l);
                },
                priority));
        }
        build::FilesSources sources;
        sources.append(std::make_unique<pipelinetest::TestSource>(trace_, "source", pipelinetest::listing({})));
        auto copier = std::make_unique<pipelinetest::TestCopier>(
            trace_, "copier", [this, copied](const build::FileList &, core::ProgressListener *l, build::PostOperationQueue &q) {
                // The sample is queued as a post-operation, so it shows the state after every
                // pre-action and stage but before later post-operations.
                q.add([this] {
                    core::MainThreadRunner::runWait(
                        [this] {
                            post_seen_ = state();
                            return 1;
                        },
                        100);
                });
                // A false `copied` makes the copier fail without taking its step.
                return copied && pipelinetest::oneStep(l);
            });
        std::unique_ptr<build::Executor> executor =
            build::Executor::create(std::move(pre_actions), std::move(sources), {}, std::move(copier));
        // The executor runs on a worker while this thread stays free to serve the runWait calls
        // above.
        return pipelinetest::runOnWorker([&] { return executor->run(&listener); });
    }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
    EditorLogic editor_;
    std::shared_ptr<pipelinetest::Trace> trace_ = std::make_shared<pipelinetest::Trace>();
    // Both samples start at the running state, so a sample never taken reads as running.
    EditorState seen_{false, true, false};
    EditorState post_seen_{false, true, false};
};

TEST_F(EditorStopperTest, PausesWhileTheBuildRunsAndResumesHoweverItEnds)
{
    const EditorState running{false, true, false};
    const EditorState paused{true, false, true};
    ASSERT_EQ(state(), running);

    pipelinetest::RecordingListener listener;
    // The stopper is registered third among four pre-actions, yet both samples show it paused, so
    // it ran before them.
    EXPECT_TRUE(run({0, -1, 100, 0}, true, listener));
    EXPECT_EQ(seen_, paused) << "the stopper runs first, whatever the order of registration";
    EXPECT_EQ(post_seen_, paused) << "the resume is the last post-operation";
    EXPECT_EQ(state(), running);
    const QStringList events = trace_->events();
    const std::vector<QThread *> threads = trace_->threads();
    // Every event not starting with '~' must come from a thread other than this test's.
    for (int i = 0; i < events.size(); ++i)
        if (!events[i].startsWith('~')) {
            EXPECT_NE(threads[size_t(i)], QThread::currentThread()) << events[i].toStdString();
        }
    EXPECT_TRUE(listener.descriptions.contains("Pausing Editor modules."));

    seen_ = running;
    // A failing copier fails the run, and the editor is still resumed afterwards.
    EXPECT_FALSE(run({100, 0}, false, listener));
    EXPECT_EQ(seen_, paused);
    EXPECT_EQ(state(), running) << "after a failing stage";

    pipelinetest::RecordingListener cancelling;
    // A listener cancelled from the start stops the run at the stopper, which must still resume.
    cancelling.cancelled = true;
    EXPECT_FALSE(run({100, 0}, true, cancelling));
    EXPECT_EQ(state(), running) << "after a cancel at the stopper";
}

TEST_F(EditorStopperTest, OnTheGuiThread_Dies)
{
    build::EditorStopper stopper;
    pipelinetest::RecordingListener listener;
    pipelinetest::NoPostOperations queue;
    // Executed on the GUI thread, the stopper dies on an assertion whose text the regular
    // expression matches.
    EXPECT_DEATH(stopper.execute(&listener, queue),
                 "QApplication::instance\\(\\)->thread\\(\\) != QThread::currentThread\\(\\)");
}

} // namespace
