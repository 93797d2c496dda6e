#pragma once

#include <editor_core/properties/AssetRequestActions.h>
#include <editor_core/tool_windows/ToolWindow.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMetaTypes.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QObject>
#include <QStringList>

#include <functional>

class QMainWindow;

namespace as {
class AssetManager;
class Presenter;
} // namespace as

namespace sh {
class ShortcutManager;
}

namespace prop {

class FieldsView;

// The "Parameters" window: the fields of the selected node or asset, read-only, with the
// requests about the shown asset (who uses it, what it uses, replace, export, batch rename) in
// its context menu. Property changes reported by the notifier refresh what it shows.
class Presenter : public AssetRequests, public KorvaneEditor::ToolWindowOwner
{
    Q_OBJECT

public:
    // The shortcut manager may be null.
    Presenter(as::AssetManager *manager, as::Presenter *asset_presenter, sh::ShortcutManager *shortcuts,
              QObject *parent = nullptr);
    ~Presenter() override;

    // Makes the window, a child of the main window, and registers it.
    void init(QMainWindow *main_window);
    // Takes the window back and deletes it.
    void shutdown();

    // Null outside init and shutdown.
    FieldsView *view() const;

    // Renames the selected property assets with the batch renamer's name function; the
    // refusals, as the asset presenter gives them.
    QStringList batchRenameTriggered(const std::function<Korvane::String(const char *)> &name);

    // A new property asset in a folder: the path of the new file, or "".
    QString createProperty(const QString &folder);

public slots:
    void added(const Korvane::KGUID &guid);
    void removed(const Korvane::KGUID &guid);
    void moved(const Korvane::KGUID &guid);
    void changed(const Korvane::KGUID &guid);
    void reloaded(const Korvane::KGUID &guid);
    void replaced(const Korvane::KGUID &old_guid, const Korvane::KGUID &new_guid);
    void reparented(const Korvane::KGUID &guid, const Korvane::KGUID &old_parent, const Korvane::KGUID &new_parent);

private:
    void refresh();

    as::AssetManager *manager_;
    as::Presenter *asset_presenter_;
};

} // namespace prop
