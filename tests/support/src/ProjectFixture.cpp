#include <testsupport/ProjectFixture.h>

#include <testsupport/Paths.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/assets/SyncScheduler.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/EditorSections.h>

#include <korvane/testing/EngineScope.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>

namespace testsupport {

namespace {

// The index of a sample project takes well under this, even under the sanitizers.
constexpr int InitTimeoutMs = 60000;

// A plain copy: QFile::copy also syncs each file to the disk, a wait a throwaway copy has no use
// for, paid once per file of every project a test copies.
bool copyFile(const QString &from, const QString &to)
{
    std::error_code error;
    return std::filesystem::copy_file(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
}

} // namespace

struct ProjectFixture::Private
{
    QTemporaryDir folder;
    QString project;
    std::unique_ptr<Korvane::testing::EngineScope> engine;
    engine::EngineFileSystem file_system;
    std::unique_ptr<ConfigFile> settings_file;
    std::unique_ptr<AssetsSection> settings;
    std::unique_ptr<as::ImportSystem> import_system;
    std::unique_ptr<as::AssetManager> asset_manager;
    bool valid = false;
};

bool copyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        const bool copied = it.fileInfo().isDir() ? QDir().mkpath(target) : copyFile(path, target);
        if (!copied)
            return false;
    }
    return true;
}

ProjectFixture::ProjectFixture(const QString &name)
    : ProjectFixture(name, Options())
{
}

ProjectFixture::ProjectFixture(const QString &name, const Options &options)
    : d_(std::make_unique<Private>())
{
    const QString example = examplePath(name);
    const QString source = QDir(example).exists() ? example : testsupport::dataPath(QStringLiteral("projects/") + name);
    d_->project = d_->folder.path() + QStringLiteral("/") + name + QStringLiteral("/");
    if (!d_->folder.isValid() || !copyFolder(source, d_->project)) {
        ADD_FAILURE() << "ProjectFixture: can't copy " << qPrintable(source);
        return;
    }
    if (options.prepare)
        options.prepare(d_->project);
    d_->engine = std::make_unique<Korvane::testing::EngineScope>(d_->project, options.engine_arguments);
    if (!d_->engine->engine()) {
        ADD_FAILURE() << "ProjectFixture: the engine did not start on " << qPrintable(d_->project);
        return;
    }
    if (options.before_assets)
        options.before_assets(d_->project);
    d_->settings_file = std::make_unique<ConfigFile>(d_->folder.filePath(QStringLiteral("editor.json")));
    d_->settings = std::make_unique<AssetsSection>(*d_->settings_file);
    d_->settings->autoImport.set(options.auto_import);

    auto own_queue = new tbb::Queue(std::make_unique<as::SyncScheduler>());
    d_->import_system = std::make_unique<as::ImportSystem>(tbb::Queue::instance(), own_queue, nullptr, [] { return true; });
    d_->asset_manager.reset(as::createAssetManager(&d_->file_system, nullptr));
    QSignalSpy initialized(d_->asset_manager.get(), &as::AssetManager::initialized);
    d_->asset_manager->init(dataPath(), d_->import_system.get(), tbb::Queue::instance(), &d_->file_system, d_->settings.get());
    if (initialized.isEmpty() && !initialized.wait(InitTimeoutMs)) {
        ADD_FAILURE() << "ProjectFixture: the asset manager did not initialise " << qPrintable(d_->project);
        return;
    }
    d_->valid = true;
}

ProjectFixture::~ProjectFixture()
{
    // The manager and the pipeline go before the engine they work on.
    if (d_->asset_manager)
        d_->asset_manager->shutdown();
    d_->asset_manager.reset();
    d_->import_system.reset();
    d_->engine.reset();
}

bool ProjectFixture::isValid() const
{
    return d_->valid;
}

as::AssetManager *ProjectFixture::assetManager() const
{
    return d_->asset_manager.get();
}

as::ImportSystem *ProjectFixture::importSystem() const
{
    return d_->import_system.get();
}

Korvane::Engine *ProjectFixture::engine() const
{
    return d_->engine ? d_->engine->engine() : nullptr;
}

QString ProjectFixture::projectPath() const
{
    return d_->project;
}

QString ProjectFixture::dataPath() const
{
    return d_->project + QStringLiteral("data/");
}

void ProjectFixture::iterate(int frames)
{
    if (d_->engine)
        d_->engine->iterate(frames);
}

} // namespace testsupport
