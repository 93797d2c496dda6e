#pragma once

#include <packages/addon/IconProvier.h>
#include <packages/addon/Meta.h>

#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneString.h>

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class ConsoleWidget;
class EditorSettings;
class Thumbnails;

namespace as {
class AssetManager;
}

namespace core {
class TreeItem;
class TreeModel;
}

namespace pkg::addon {

class Manager;
class Window;

// The package history of the add-ons installed into this project from the Cratehold store: the
// history window (made when shown while absent, gone when the user closes it), the list of
// add-ons and the selected one's files, and the deletion or unlinking of an add-on, each
// outcome reported by a notification. GUI thread only.
class Presenter : public QObject
{
    Q_OBJECT

public:
    // Nothing is owned but what the presenter makes; the thumbnails and the console may be null.
    Presenter(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *main_window, ConsoleWidget *console,
              EditorSettings &settings);
    ~Presenter() override;

    // Shows and activates the history window; an absent one is first made, filled from the
    // meta files on disk and placed where it was last closed.
    void showWindow();
    QWidget *window() const;

signals:
    void showPlugin();

private:
    // Tests reach the notifications without a window through it.
    friend struct PresenterProbe;

    using DirectoryTable = Korvane::HashMap<Korvane::String, core::TreeItem *>;

    void createWindow();
    void addMeta(Meta meta);
    void selectionChanged(const QModelIndex &index);
    void removePackage(const QModelIndex &index);
    void unlinkPackage(const QModelIndex &index);
    void clearFileTree();
    void fillFileTree(const Meta &meta);
    DirectoryTable buildDirectories(const Meta &meta);
    core::TreeItem *ensureDirectory(DirectoryTable &table, const Korvane::String &path);
    void forgetAddon(const Korvane::String &meta_name);
    void notify(int type, const QString &title, const QString &text);
    void restoreWindowGeometry();
    void saveWindowGeometry();

    core::TreeModel *list_model_;
    core::TreeModel *tree_model_;
    IconProvier icon_provider_;
    EditorSettings *settings_;
    QPointer<ConsoleWidget> console_;
    QPointer<QWidget> main_window_;
    Window *window_ = nullptr;
    // Keyed by the name of the meta file each was read from.
    Korvane::HashMap<Korvane::String, Meta> metas_;
    Manager *manager_;
};

} // namespace pkg::addon
