#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace KorvaneEditor {

// One editor plug-in: a library file whose name ends in core::getPluginEditorSuffix().
class PluginInfo
{
public:
    explicit PluginInfo(const QString &absoluteFilePath);

    const QString &absoluteFilePath() const { return absolute_file_path_; }
    // The file name without the plug-in suffix.
    const QString &name() const { return name_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class PluginManager;

    QString absolute_file_path_;
    QString name_;
    bool loaded_ = false;
};

// Keeps the editor's plug-ins: finds their files, loads and unloads them and tells about it.
// Plug-in binaries are not run on this system: loading marks a found plug-in as loaded (so
// the add-on packages can list and remove it) without opening the library.
//
// One object per process, made with the application as parent and reached through static calls.
class PluginManager : public QObject
{
    Q_OBJECT

public:
    explicit PluginManager(QObject *parent);
    ~PluginManager() override;

    static PluginManager *instance();

    // Finds the plug-in files below the folders (in name order), skipping known ones.
    static void loadPluginSpecs(const QStringList &dirs);
    // Loads every plug-in found and not loaded yet.
    static void loadPlugins();
    // Unloads every loaded plug-in, the last loaded first, and forgets them.
    static void unloadPlugins();
    // The loaded plug-ins, in loading order.
    static QVector<PluginInfo *> plugins();
    // Unloads and forgets the plug-in; false when it is not a loaded one of this manager.
    static bool removePlugin(PluginInfo *plugin);

signals:
    void loadedPlugin(KorvaneEditor::PluginInfo *plugin);
    // The plug-in still exists while this is delivered: its windows, undo steps and selection
    // can go first.
    void aboutToBeUnloadedPlugin(KorvaneEditor::PluginInfo *plugin);
    void unloadedPlugin(const QString &absoluteFilePath);

private:
    bool isLoaded(const PluginInfo *plugin) const;
    void unload(PluginInfo *plugin);

    static PluginManager *instance_;

    // Every plug-in found, in the order found (which is also the loading order).
    std::vector<std::unique_ptr<PluginInfo>> plugins_;
};

} // namespace KorvaneEditor

Q_DECLARE_METATYPE(KorvaneEditor::PluginInfo *)
