/*
 * Fills a menu with one action per entry of a fixed table of node classes. When an action fires,
 * it creates that node through the undo system. Each table row pairs a type used for the icon, a
 * label marked for translation and a factory function. The action captures the factory and whether
 * the new node should go under the first selected node.
 */
#include <editor_core/nodes/Creators.h>

#include <editor_core/nodes/NodeIconProvider.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/CreateNodesAction.h>
#include <editor_core/undo/Undo.h>

#include <QAction>
#include <QMenu>

#include <memory>

namespace {

template <typename T>
Korvane::Ptr<Korvane::Node> make()
{
    return T::create();
}

struct NodeClass
{
    int type;
    // Stored untranslated with the "Creators" context; tr translates it when the menu is built.
    const char *text;
    Korvane::Ptr<Korvane::Node> (*make)();
};

// In menu order.
const NodeClass NODE_CLASSES[] = {
    {Korvane::NodeDummy::TYPE, QT_TRANSLATE_NOOP("Creators", "Node Dummy"), &make<Korvane::NodeDummy>},
    {Korvane::LightWorld::TYPE, QT_TRANSLATE_NOOP("Creators", "World Light"), &make<Korvane::LightWorld>},
    {Korvane::LightOmni::TYPE, QT_TRANSLATE_NOOP("Creators", "Omni Light"), &make<Korvane::LightOmni>},
    {Korvane::PlayerDummy::TYPE, QT_TRANSLATE_NOOP("Creators", "Player Dummy"), &make<Korvane::PlayerDummy>},
};

Korvane::Ptr<Korvane::Node> firstSelectedNode()
{
    const KorvaneEditor::SelectorNodes *selector = KorvaneEditor::Selection::getSelectorNodes();
    // No node selector, or an empty one, gives null, and the new node is then created without a
    // parent.
    if (!selector || selector->getNodes().empty())
        return {};
    return selector->getNodes()[0];
}

} // namespace

Creators::Creators(nodes::NodeIconProvider *icon_provider, QObject *parent)
    : QObject(parent)
    , icon_provider_(icon_provider)
{
}

Creators::~Creators() = default;

void Creators::createMenu(QMenu *menu, bool under_selection)
{
    for (const NodeClass &node_class : NODE_CLASSES) {
        QAction *action = menu->addAction(icon_provider_->typeIcon(node_class.type), tr(node_class.text));
        connect(action, &QAction::triggered, this,
                [this, make = node_class.make, under_selection] { create(make, under_selection); });
    }
}

void Creators::create(Korvane::Ptr<Korvane::Node> (*make)(), bool under_selection)
{
    // The selection is read when the action fires, not when the menu was built, so it follows the
    // current selection.
    const Korvane::Ptr<Korvane::Node> parent = under_selection ? firstSelectedNode() : Korvane::Ptr<Korvane::Node>();
    const Korvane::Ptr<Korvane::Node> node = make();
    if (parent)
        node->setParent(parent);
    KorvaneEditor::Undo::apply(std::make_unique<KorvaneEditor::CreateNodesAction>(
        Korvane::Vector<Korvane::Ptr<Korvane::Node>>{node}));
}
