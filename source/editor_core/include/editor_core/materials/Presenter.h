#pragma once

#include <editor_core/properties/AssetRequestActions.h>
#include <editor_core/tool_windows/ToolWindow.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMetaTypes.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class EditorLogic;
class QListView;
class QMainWindow;
class QStandardItemModel;
class ThumbnailProvider;
class UserProjectSettings;

namespace as {
class AssetManager;
class Presenter;
} // namespace as

namespace sh {
class ShortcutManager;
}

namespace mat {

// The kinds of base material the Create menu offers, by the number the creators take.
enum BaseMaterialType
{
    BASE_MATERIAL_MESH_OPAQUE = 0,
    BASE_MATERIAL_MESH_OPAQUE_TESSELLATED = 1,
    BASE_MATERIAL_MESH_TRANSPARENT = 2,
    BASE_MATERIAL_MESH_TRANSPARENT_TESSELLATED = 3,
    BASE_MATERIAL_MESH_UNLIT = 4,
    BASE_MATERIAL_MESH_UNLIT_TESSELLATED = 5,
    BASE_MATERIAL_DECAL = 6,
};

// The shader stages the Create menu offers, by the number the creators take.
enum ShaderType
{
    SHADER_COMPUTE = 0,
    SHADER_FRAGMENT = 1,
    SHADER_GEOMETRY = 2,
    SHADER_VERTEX = 3,
};

// The "Materials" window: every material, material graph and subgraph of the project, with
// their thumbnails when the thumbnails service has them. Selecting materials selects their
// assets; activating one asks to open it; the context menu holds the asset requests.
class Presenter : public prop::AssetRequests, public KorvaneEditor::ToolWindowOwner
{
    Q_OBJECT

public:
    // Takes the thumbnail provider (may be null, as may the shortcuts and the user settings).
    // `save_path` gives the folder where new materials go.
    Presenter(EditorLogic *editor_logic, as::AssetManager *manager, as::Presenter *asset_presenter,
              sh::ShortcutManager *shortcuts, QMainWindow *main_window, UserProjectSettings *user_settings,
              ThumbnailProvider *thumbnails, std::function<QString()> save_path, QObject *parent = nullptr);
    ~Presenter() override;

    QListView *view() const { return view_; }

    // Selects the materials that the editor's selection holds, without echoing it back.
    void syncViewSelection();
    // Renames the selected materials with the batch renamer's name function; the refusals, as
    // the asset presenter gives them.
    QStringList batchRenameTriggered(const std::function<Korvane::String(const char *)> &name);
    Korvane::Vector<Korvane::KGUID> selectedMaterials() const;

    // New assets in a folder: the path of the new file, or "". The numbers are those of
    // `BaseMaterialType` and `ShaderType`.
    QString createMaterial(const QString &folder);
    QString createBaseMaterial(const QString &folder, int type);
    QString createPostMaterial(const QString &folder);
    QString createShader(const QString &folder, int type);

signals:
    void activateMaterialRequest(const Korvane::KGUID &guid);

private:
    void rebuild();
    void onViewSelectionChanged();

    as::AssetManager *manager_;
    as::Presenter *asset_presenter_;
    std::unique_ptr<ThumbnailProvider> thumbnails_;
    QStandardItemModel *model_;
    QListView *view_;
    // Set while the view follows the editor's selection, so the change is not sent back.
    bool syncing_ = false;
};

} // namespace mat
