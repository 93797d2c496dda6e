#pragma once

#include <korvane/KorvaneGUID.h>

#include <QObject>

class EditorLogic;

namespace sh {
class ShortcutManager;
}

namespace CurveEditor {

// The curve editor's keeper: which node, material or property curve is being edited, closed
// when that object goes away.
class Manager : public QObject
{
    Q_OBJECT

public:
    enum class Owner
    {
        None,
        Node,
        Material,
        Property,
    };

    explicit Manager(EditorLogic *editor_logic, QObject *parent = nullptr);
    ~Manager() override;

    void init(sh::ShortcutManager *shortcut_manager);
    sh::ShortcutManager *getShortcutManager() const { return shortcut_manager_; }

    void editNodeCurve(int node_id);
    void editMaterialCurve(const Korvane::KGUID &material);
    void editPropertyCurve(const Korvane::KGUID &property);
    Owner getOwner() const { return owner_; }

public slots:
    void removedNode(int node_id);
    void removedMaterial(const Korvane::KGUID &material);
    void removedProperty(const Korvane::KGUID &property);

signals:
    // The edited curve's owner went away.
    void closed();

private:
    void edit(Owner owner, int node_id, const Korvane::KGUID &guid);
    void closeWhenOwner(Owner owner, int node_id, const Korvane::KGUID &guid);

    sh::ShortcutManager *shortcut_manager_ = nullptr;
    Owner owner_ = Owner::None;
    int node_id_ = 0;
    Korvane::KGUID guid_;
};

} // namespace CurveEditor
