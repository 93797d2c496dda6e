/*
 * Keeps one process-wide list of editor plug-in files, reached through static methods that act on
 * the single instance. loadPluginSpecs adds each new path that ends in the plug-in suffix.
 * loadPlugins marks entries loaded, logs them and emits loadedPlugin without opening any library.
 * unload warns listeners, erases the entry and then reports its path.
 */
#include <editor_core/plugins/PluginManager.h>

#include <editor_core/fs/FileUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace KorvaneEditor {

PluginInfo::PluginInfo(const QString &absoluteFilePath)
    : absolute_file_path_(absoluteFilePath)
{
    const QString file_name = QFileInfo(absoluteFilePath).fileName();
    // The scan admits only paths ending in the suffix, so cutting its length off the file name
    // leaves the bare name.
    name_ = file_name.left(file_name.size() - core::getPluginEditorSuffix().size());
}

PluginManager *PluginManager::instance_ = nullptr;

PluginManager::PluginManager(QObject *parent)
    : QObject(parent)
{
    // Only one manager may exist at a time; every static method reads instance_, which the
    // destructor resets to null.
    KORVANE_ASSERT(!instance_);
    instance_ = this;
}

PluginManager::~PluginManager()
{
    instance_ = nullptr;
}

PluginManager *PluginManager::instance()
{
    return instance_;
}

void PluginManager::loadPluginSpecs(const QStringList &dirs)
{
    SOFT_ASSERT(instance_);
    const QString suffix = core::getPluginEditorSuffix();
    for (const QString &dir : dirs) {
        QStringList found;
        QDirIterator files(dir, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = QFileInfo(files.next()).absoluteFilePath();
            if (path.endsWith(suffix, Qt::CaseSensitive))
                found.append(path);
        }
        // Each directory's matches are sorted so their order is stable. A path already listed by
        // an earlier directory or call is skipped.
        found.sort();
        for (const QString &path : found) {
            const bool known = std::any_of(instance_->plugins_.cbegin(), instance_->plugins_.cend(),
                                           [&path](const auto &plugin) { return plugin->absoluteFilePath() == path; });
            if (!known)
                instance_->plugins_.push_back(std::make_unique<PluginInfo>(path));
        }
    }
}

void PluginManager::loadPlugins()
{
    SOFT_ASSERT(instance_);
    for (size_t i = 0; i < instance_->plugins_.size(); ++i) {
        PluginInfo *plugin = instance_->plugins_[i].get();
        if (plugin->loaded_)
            continue;
        // Marked before the signal, so a listener already sees it among plugins().
        plugin->loaded_ = true;
        Korvane::Log::message("PluginManager: %s loaded; plug-in libraries are not opened on this system.\n",
                              qUtf8Printable(plugin->absoluteFilePath()));
        emit instance_->loadedPlugin(plugin);
    }
}

void PluginManager::unloadPlugins()
{
    SOFT_ASSERT(instance_);
    // Each pass unloads the last loaded entry, which reverses the load order. The search starts
    // afresh every time because unload erases entries and listeners may erase more.
    for (;;) {
        const auto last = std::find_if(instance_->plugins_.crbegin(), instance_->plugins_.crend(),
                                       [](const auto &plugin) { return plugin->loaded_; });
        if (last == instance_->plugins_.crend())
            break;
        instance_->unload(last->get());
    }
    // Entries that were never loaded are dropped too, so the specs must be scanned again before
    // loading.
    instance_->plugins_.clear();
}

QVector<PluginInfo *> PluginManager::plugins()
{
    SOFT_ASSERT_RETURN(instance_, {});
    QVector<PluginInfo *> loaded;
    for (const auto &plugin : instance_->plugins_) {
        if (plugin->loaded_)
            loaded.append(plugin.get());
    }
    return loaded;
}

bool PluginManager::removePlugin(PluginInfo *plugin)
{
    SOFT_ASSERT_RETURN(instance_, false);
    // Only a pointer that is listed and loaded is unloaded; anything else returns false.
    if (!instance_->isLoaded(plugin))
        return false;
    instance_->unload(plugin);
    return true;
}

bool PluginManager::isLoaded(const PluginInfo *plugin) const
{
    return std::any_of(plugins_.cbegin(), plugins_.cend(),
                       [plugin](const auto &known) { return known.get() == plugin && known->loaded_; });
}

void PluginManager::unload(PluginInfo *plugin)
{
    // Copied because erasing the entry destroys it before unloadedPlugin is emitted.
    const QString path = plugin->absoluteFilePath();
    emit aboutToBeUnloadedPlugin(plugin);
    // A listener may have removed it meanwhile, and told about it then.
    const auto it = std::find_if(plugins_.begin(), plugins_.end(),
                                 [plugin](const auto &known) { return known.get() == plugin; });
    if (it == plugins_.end())
        return;
    plugins_.erase(it);
    emit unloadedPlugin(path);
}

} // namespace KorvaneEditor
