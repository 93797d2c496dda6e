#pragma once

#include <editor_core/asset_browser/Browser.h>
#include <editor_core/assets/Asset.h>
#include <editor_core/tool_windows/ToolWindow.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMetaTypes.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QMultiHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class NodeControls;
class NodeReferenceControls;
class QMainWindow;
class QMenu;
class QWidget;
class Thumbnails;
class UserProjectSettings;
struct AssetsSection;

namespace sh {
class ShortcutManager;
}

namespace wm {
class WindowManagerPrivate;
}

namespace as {

class AssetFilter;
class AssetManager;
class DirIconStorage;
class Model;

// The asset browsers: makes them, registers them with the window manager, keeps their folders
// from one run to the next and passes on what the user asks for in any of them. Renames go
// through the name validators of the asset's type.
class Presenter : public QObject
{
    Q_OBJECT

public:
    // The parameter windows' hold on the selection, which the presenter keeps while a menu of
    // a browser is open, so that what they show does not change under the user.
    class InspectorInterface
    {
    public:
        virtual ~InspectorInterface() = default;
        virtual Korvane::Vector<QWidget *> lockSelection() = 0;
        virtual void unlockSelection(const Korvane::Vector<QWidget *> &locked) = 0;
    };

    // Whether an asset may take a new name.
    using NameValidator = std::function<bool(const Asset &asset, const QString &new_name)>;
    // The batch renamer's name for an old name.
    using NameFunction = std::function<Korvane::String(const char *old_name)>;
    // What the asset picker hands back: the picked asset and what was picked of it (the
    // asset's own GUID, or one of its runtimes').
    using BrowseCallback = std::function<void(const Korvane::KGUID &asset, const Korvane::KGUID &picked)>;

    // The thumbnails, shortcuts and node controls may be null. Takes the inspector interface.
    // `data_path` is the folder whose tree the browsers show.
    Presenter(AssetManager *manager, Thumbnails *thumbnails, sh::ShortcutManager *shortcuts,
              NodeControls *node_controls, NodeReferenceControls *node_refs_controls,
              AssetsSection &settings, InspectorInterface *inspector,
              wm::WindowManagerPrivate *window_manager, const QString &data_path, QObject *parent = nullptr);
    ~Presenter() override;

    // Brings back the browsers of the last run (one at least) in their folders.
    void init(QMainWindow *main_window, UserProjectSettings *settings, DirIconStorage *dir_icons);
    // Stores the browsers' folders and takes the browsers away.
    void shutdown(UserProjectSettings *settings);
    // Stores the browsers' folders in the settings given to init.
    void saveViewState();

    // A new browser in the window manager, shown; null before init.
    Browser *addAssetBrowser();
    void removeAllAssetBrowsers();
    std::vector<int> getAssetBrowsersIds() const;
    Browser *getAssetBrowser(int id) const;

    void addAssetNameValidator(int type, NameValidator validator);
    // Renames after asking the validators of the asset's type: refused without a reason when
    // one refuses (it told the user), else as AssetManager::rename ends.
    RenameOutcome renameAsset(const Korvane::KGUID &guid, const QString &new_name);
    // Gives each asset the name `name` makes of its base name, as renameAsset does. The
    // refusals with their reasons (a name that is no name, held, too long, a place that can't
    // be written), one per asset, translated for the window.
    QStringList renameAssets(const Korvane::Vector<Korvane::KGUID> &guids, const NameFunction &name);

    // The browsers' shared model, for windows that show folders and assets as the browsers do.
    Model *getModel() const { return model_.get(); }

    // Where new assets go: the folder of the browser the user worked in last, else the data
    // folder; absolute.
    QString getCurrentSavePath() const;
    // Copies the files into `folder` on the job queue (a name that is taken there gets a unique
    // one) and then imports each copy as an asset. False when nothing was given.
    bool importExternalFilesAsync(const Korvane::Vector<QString> &paths, const QString &folder);
    // Renames the assets selected in the browser the user worked in last; the refusals, as
    // renameAssets gives them.
    QStringList batchRenameTriggered(const NameFunction &name);

    // The editor's one asset picker, modal over the main window: the assets the filter offers,
    // `preselected` current when offered, their runtimes too with `runtimes_selectable`. The
    // callback runs once the user picks; never on cancel.
    void showBrowseDialog(const BrowseCallback &callback, const std::shared_ptr<AssetFilter> &filter,
                          const QString &title, const Korvane::KGUID &preselected, bool runtimes_selectable);

    using SavePathCallback = std::function<void(const QString &path)>;
    // The editor's save dialog for a new asset, through core::PathDialogs: it opens in
    // `folder` (a folder asset; none: the folder new assets go to) with `name`, offers the
    // `extensions` (none: any file), and hands the chosen absolute path to the callback, which
    // does not run on cancel. `filter` and the two flags are kept for browsers that list assets.
    void showSaveDialog(const SavePathCallback &callback, const QString &title = QString(),
                        const QStringList &extensions = QStringList(), AssetFilter *filter = nullptr,
                        const QString &name = QString(), const Korvane::KGUID &folder = Korvane::KGUID(),
                        bool allow_new_folders = true, bool confirm_overwrite = false);

signals:
    void activateAsset(const Korvane::KGUID &guid);
    void showWhoUsesAssets(const Korvane::Vector<Korvane::KGUID> &guids);
    void showWhatNodesUseAssets(const Korvane::Vector<Korvane::KGUID> &guids);
    void showWhatAssetsUsed(const Korvane::Vector<Korvane::KGUID> &guids);
    void replaceAssetsAndRuntimes(const Korvane::Vector<Korvane::KGUID> &guids);
    void exportPackage(const Korvane::Vector<Korvane::KGUID> &guids, const Korvane::Vector<QString> &paths);
    void batchRenameRequest();
    // After a browser's Create menu got the registered extenders' items.
    void fillAssetCreateMenu(const QString &path, QMenu *menu, as::Browser::View view);

private:
    void connectBrowser(Browser *browser);
    void onAssetsSelected(const Korvane::Vector<Korvane::KGUID> &guids);
    Browser *currentBrowser() const;

    AssetManager *manager_;
    std::unique_ptr<InspectorInterface> inspector_;
    QString data_path_;
    QMainWindow *main_window_ = nullptr;
    UserProjectSettings *settings_ = nullptr;
    DirIconStorage *dir_icons_ = nullptr;
    QMultiHash<int, NameValidator> validators_;
    std::map<int, std::unique_ptr<KorvaneEditor::ToolWindow>> browsers_;
    QPointer<Browser> current_;
    std::unique_ptr<Model> model_;
};

} // namespace as
