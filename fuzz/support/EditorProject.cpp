#include "EditorProject.h"

#include "InputFolder.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/assets/SyncScheduler.h>
#include <editor_core/core/MetaTypes.h>
#include <editor_core/dialogs/DialogResponder.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/EditorSections.h>
#include <editor_core/shell/Shell.h>

#include <korvane/KorvaneMetaTypes.h>
#include <korvane/testing/EngineScope.h>

#include <QApplication>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>

namespace {

// The index of a small project takes well under this, even under the sanitizers.
constexpr int InitTimeoutMs = 60000;

class DecliningDialogs final : public core::DialogResponder
{
public:
    std::optional<core::DialogAnswer> respond(const core::DialogRequest &) override
    {
        return core::DialogAnswer::decline();
    }
};

// The application lives until the process ends, after every project that needs it.
void startApplication()
{
    static int argc = 1;
    static char name[] = "korvane_fuzz";
    static char *argv[] = {name, nullptr};
    if (qApp)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    new QApplication(argc, argv);
    Korvane::registerQtMetaTypes();
    core::registerQtMetaTypes();
    tbb::Queue::instance();
    static DecliningDialogs dialogs;
    core::setDialogResponder(&dialogs);
    core::setShellHandler([](const core::ShellRequest &) { return false; });
}

} // namespace

struct EditorProject::Private
{
    InputFolder folder;
    QString project;
    std::unique_ptr<Korvane::testing::EngineScope> engine;
    engine::EngineFileSystem file_system;
    std::unique_ptr<ConfigFile> settings_file;
    std::unique_ptr<AssetsSection> settings;
    std::unique_ptr<as::ImportSystem> import_system;
    std::unique_ptr<as::AssetManager> asset_manager;
    bool valid = false;
};

EditorProject::EditorProject(const QString &source, const QStringList &read_only_mounts)
    : d_(std::make_unique<Private>())
{
    startApplication();
    d_->project = QString::fromStdString(d_->folder.path("project/"));
    if (!d_->folder.copyFolder(source.toStdString(), "project"))
        return;
    QStringList arguments{"-video_app", "null", "-engine_log", "/dev/null"};
    for (const QString &mount : read_only_mounts)
        arguments << QStringLiteral("-mount") << d_->project + mount + QStringLiteral(",ro");
    d_->engine = std::make_unique<Korvane::testing::EngineScope>(d_->project, arguments);
    if (!d_->engine->engine())
        return;
    d_->settings_file = std::make_unique<ConfigFile>(QString::fromStdString(d_->folder.path("editor.json")));
    d_->settings = std::make_unique<AssetsSection>(*d_->settings_file);
    d_->settings->autoImport.set(false);
    auto own_queue = new tbb::Queue(std::make_unique<as::SyncScheduler>());
    d_->import_system = std::make_unique<as::ImportSystem>(tbb::Queue::instance(), own_queue, nullptr, [] { return true; });
    d_->asset_manager.reset(as::createAssetManager(&d_->file_system, nullptr));
    QEventLoop wait;
    bool initialized = false;
    QObject::connect(d_->asset_manager.get(), &as::AssetManager::initialized, &wait, [&] {
        initialized = true;
        wait.quit();
    });
    QTimer::singleShot(InitTimeoutMs, &wait, &QEventLoop::quit);
    d_->asset_manager->init(dataPath(), d_->import_system.get(), tbb::Queue::instance(), &d_->file_system,
                            d_->settings.get());
    if (!initialized)
        wait.exec();
    d_->valid = initialized;
}

EditorProject::~EditorProject()
{
    // The manager and the pipeline go before the engine they work on.
    if (d_->asset_manager)
        d_->asset_manager->shutdown();
    d_->asset_manager.reset();
    d_->import_system.reset();
    d_->engine.reset();
}

bool EditorProject::isValid() const
{
    return d_->valid;
}

as::AssetManager *EditorProject::assetManager() const
{
    return d_->asset_manager.get();
}

QString EditorProject::projectPath() const
{
    return d_->project;
}

QString EditorProject::dataPath() const
{
    return d_->project + QStringLiteral("data/");
}

QString EditorProject::sample(const char *name)
{
    return QStringLiteral(KORVANE_SOURCE_DIR "/examples/") + QString::fromUtf8(name);
}

QString EditorProject::testProject(const char *name)
{
    return QStringLiteral(KORVANE_SOURCE_DIR "/tests/data/projects/") + QString::fromUtf8(name);
}
