/*
 * Tracks the one curve owner being edited: a node by id, or a material or property by GUID. Each
 * edit call replaces the owner, and a removal closes the editor only for that owner.
 */
#include <editor_core/curves/CurveEditorManager.h>

namespace CurveEditor {

Manager::Manager(EditorLogic * /*editor_logic*/, QObject *parent)
    : QObject(parent)
{
}

Manager::~Manager() = default;

void Manager::init(sh::ShortcutManager *shortcut_manager)
{
    shortcut_manager_ = shortcut_manager;
}

void Manager::editNodeCurve(int node_id)
{
    edit(Owner::Node, node_id, Korvane::KGUID());
}

void Manager::editMaterialCurve(const Korvane::KGUID &material)
{
    edit(Owner::Material, 0, material);
}

void Manager::editPropertyCurve(const Korvane::KGUID &property)
{
    edit(Owner::Property, 0, property);
}

void Manager::removedNode(int node_id)
{
    closeWhenOwner(Owner::Node, node_id, Korvane::KGUID());
}

void Manager::removedMaterial(const Korvane::KGUID &material)
{
    closeWhenOwner(Owner::Material, 0, material);
}

void Manager::removedProperty(const Korvane::KGUID &property)
{
    closeWhenOwner(Owner::Property, 0, property);
}

void Manager::edit(Owner owner, int node_id, const Korvane::KGUID &guid)
{
    owner_ = owner;
    node_id_ = node_id;
    guid_ = guid;
}

void Manager::closeWhenOwner(Owner owner, int node_id, const Korvane::KGUID &guid)
{
    // Kind, id and GUID must all match, so removing node 5 leaves a material's curve open, whose
    // id is 0.
    if (owner_ != owner || node_id_ != node_id || !(guid_ == guid))
        return;
    edit(Owner::None, 0, Korvane::KGUID());
    emit closed();
}

} // namespace CurveEditor
