#pragma once

// What the dependency benchmarks share: writing a generated project and running the engine and
// the asset manager on it.

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/assets/SyncScheduler.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/EditorSections.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/testing/EngineScope.h>

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace bench {

inline bool writeFile(const QByteArray &path, const QByteArray &content)
{
    std::FILE *file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
    return std::fclose(file) == 0 && ok;
}

inline QByteArray guidPath(const Korvane::KGUID &guid)
{
    return QByteArray("guid://") + guid.makeString().get();
}

// One generated project with the engine and the asset manager running on it. The engine is
// one per process, so only one project lives at a time.
class Project
{
public:
    // `write` fills the data folder (given with its final "/") with `count` assets.
    Project(int count, const std::function<bool(const QByteArray &data)> &write)
    {
        const QString project = folder_.path() + QStringLiteral("/");
        const QString data = project + QStringLiteral("data/");
        if (!QDir().mkpath(data) || !write(data.toUtf8()))
            return;
        engine_ = std::make_unique<Korvane::testing::EngineScope>(project);
        if (!engine_->engine())
            return;
        settings_file_ = std::make_unique<ConfigFile>(folder_.filePath(QStringLiteral("editor.json")));
        settings_ = std::make_unique<AssetsSection>(*settings_file_);
        settings_->autoImport.set(false);
        import_system_ = std::make_unique<as::ImportSystem>(tbb::Queue::instance(), new tbb::Queue(std::make_unique<as::SyncScheduler>()),
                                                            nullptr, [] { return true; });
        manager_.reset(as::createAssetManager(&file_system_, nullptr));
        QEventLoop loop;
        QObject::connect(manager_.get(), &as::AssetManager::initialized, &loop, &QEventLoop::quit);
        manager_->init(data, import_system_.get(), tbb::Queue::instance(), &file_system_, settings_.get());
        if (!manager_->isInitialized())
            loop.exec();
        valid_ = manager_->getNumAssets() == size_t(count);
    }

    ~Project()
    {
        if (manager_)
            manager_->shutdown();
        manager_.reset();
        import_system_.reset();
        engine_.reset();
    }

    bool isValid() const { return valid_; }
    const as::AssetManager &assetManager() const { return *manager_; }

private:
    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
    engine::EngineFileSystem file_system_;
    std::unique_ptr<ConfigFile> settings_file_;
    std::unique_ptr<AssetsSection> settings_;
    std::unique_ptr<as::ImportSystem> import_system_;
    std::unique_ptr<as::AssetManager> manager_;
    bool valid_ = false;
};

// The project of `count` assets, made once while the same count is asked for; null when it
// could not be made.
inline const Project *projectOf(int count, const std::function<bool(const QByteArray &data)> &write)
{
    static int current_count = 0;
    static std::unique_ptr<Project> current;
    if (current_count != count) {
        current.reset();
        current = std::make_unique<Project>(count, write);
        current_count = count;
    }
    return current->isValid() ? current.get() : nullptr;
}

} // namespace bench
