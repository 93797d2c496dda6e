/*
 * Replaces each selected world node with a node made from one of the rows' assets, picked at
 * random by the rows' weights, and places it with a random offset, rotation and scale drawn from
 * the form's from/to ranges around the original's world transform. When no row can be picked, the
 * selected nodes only get a random transform. The form is built lazily the first time it is shown
 * or used. Rows come from the add button or from dropped node, mesh and model assets. replace()
 * first gathers the lists of created, removed and transform-only nodes, then applies them as one
 * undo group.
 */
#include <tools/randomizer/RandomizerWidget.h>

#include "ui_RandomizerWidget.h"

#include <editor_core/assets/AssetFilter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetsMimeDataHandler.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/CreateNodesAction.h>
#include <editor_core/undo/RemoveNodesAction.h>
#include <editor_core/undo/SetNodeTransformAction.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/widgets/AssetReplacerDelegate.h>
#include <editor_core/widgets/AssetWidget.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/widgets/SpinBox.h>
#include <editor_core/world_presenter/NodeExtensions.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneGame.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneVector.h>
#include <korvane/KorvaneWorld.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QtDebug>

#include <cmath>
#include <cstring>

using Korvane::Node;
using Korvane::Ptr;
using Korvane::Math::dmat4;
using NodeList = Korvane::Vector<Ptr<Node>>;

namespace {

// Nodes a tool must leave where they are (the world's extension flag of that meaning).
constexpr int ExtensionFlagKeepInPlace = 2;
// Degrees to radians with π / 180 as a float holds it: the factor the engine's tools share.
constexpr double DegreesToRadians = 0.017453293005625408;

// The rotation of a unit quaternion as a 3 × 3 matrix, computed in single precision.
dmat4 rotationOf(const Korvane::Math::quat &q)
{
    // The entries follow the unit-quaternion rotation formula; e.g. 90° about Z, q ≈ (0, 0,
    // 0.7071, 0.7071), gives m[0][1] = -1 and m[1][0] = 1, turning X into Y.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float m[3][3] = {{1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y)},
                           {2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x)},
                           {2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y)}};
    dmat4 r;
    // Only the upper-left 3 × 3 is written; randomTransform sets the translation afterwards.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            r.set(row, column, double(m[row][column]));
    return r;
}

// The right-handed rotation by `radians` about one axis (0 X, 1 Y, 2 Z), for column vectors.
dmat4 axisRotation(int axis, double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // The other two axes in cyclic order (X gives Y,Z; Y gives Z,X; Z gives X,Y), so for Y the -s
    // lands at (2,0) and s at (0,2), the usual right-handed Ry.
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    dmat4 r;
    r.set(a, a, c);
    r.set(a, b, -s);
    r.set(b, a, s);
    r.set(b, b, c);
    return r;
}

// The cumulative weights of the rows, scaled so that the last is 1; empty when no row can be
// picked (no rows, or every weight 0).
Korvane::Vector<float> cumulativeWeights(const std::vector<std::unique_ptr<RandomizerWidget::NodeRow>> &rows)
{
    // A running sum, e.g. weights 1 and 3 give {1, 4}, then {0.25, 1} after scaling.
    Korvane::Vector<float> c;
    float total = 0.0f;
    for (const auto &row : rows) {
        total += float(row->weight->value());
        c.append(total);
    }
    // An empty result makes pickRow return -1 for every node, so replace only moves the selection.
    if (total == 0.0f)
        return {};
    const float scale = 1.0f / total;
    for (float &value : c)
        value *= scale;
    return c;
}

// The first row whose cumulative weight lies above `r`; -1 for none.
int pickRow(const Korvane::Vector<float> &c, float r)
{
    // With {0.25, 1}, r = 0.3 picks row 1. A zero-weight row repeats the previous sum, so for any
    // r not below 0 it is never picked.
    for (int i = 0; i < int(c.size()); ++i)
        if (r < c[i])
            return i;
    return -1;
}

// A new node made from one of the asset's files: a mesh object for a mesh, a node reference or
// the loaded nodes for a node file. `inner` gets the transform of a reference's root, whose
// contents are placed relative to it. Null when the file gives nothing; a half-made node is
// taken out of the world again.
Ptr<Node> makeNode(const as::Asset &asset, const as::Runtime &runtime, const char *path, bool as_reference,
                   dmat4 &inner)
{
    // Either the asset or its runtime may mark a mesh; an object with no surfaces counts as the
    // file giving nothing.
    if (asset.getType() == as::MESH || runtime.getType() == as::RUNTIME_MESH) {
        const Ptr<Korvane::ObjectMeshStatic> object = Korvane::ObjectMeshStatic::create(path);
        if (object->getNumSurfaces() > 0)
            return Ptr<Node>(object);
        Korvane::World::removeNode(Ptr<Node>(object));
        return {};
    }
    if (as_reference) {
        const Ptr<Korvane::NodeReference> reference = Korvane::NodeReference::create(path);
        // `inner` is written only when the reference resolves; the caller reads it just for
        // NODE_REFERENCE nodes.
        if (const Ptr<Node> root = reference->getReference()) {
            inner = root->getTransform();
            return Ptr<Node>(reference);
        }
        Korvane::World::removeNode(Ptr<Node>(reference));
        return {};
    }
    // Other files are loaded as nodes directly, and `inner` is left as it was.
    return Korvane::World::loadNode(path, true);
}

} // namespace

// For a resolved node reference this gives its contents' root, so transforms are read where the
// contents sit; any other node comes back as it is.
Ptr<Node> referenceRootNode(const Ptr<Node> &node)
{
    if (Korvane::NodeReference::convertible(node.get())) {
        if (const Ptr<Node> root = Ptr<Korvane::NodeReference>(node)->getReference())
            return root;
    }
    return node;
}

// Only the window's identity is set here; the form waits for ensureForm.
RandomizerWidget::RandomizerWidget(QWidget *parent)
    : QWidget(parent)
{
    // The window manager knows the panel by this name from the start, before the form is made.
    setObjectName(QStringLiteral("RandomizerWidget"));
    setWindowTitle(tr("Randomizer"));
    resize(424, 573);
    setAcceptDrops(true);
}

RandomizerWidget::~RandomizerWidget()
{
    // Each row's container is scheduled for deletion, and the NodeRow objects go with rows_.
    for (const auto &row : rows_)
        row->container->deleteLater();
}

void RandomizerWidget::setVisible(bool visible)
{
    // The form is built before the first show, so the window never appears empty.
    if (visible)
        ensureForm();
    QWidget::setVisible(visible);
}

void RandomizerWidget::ensureForm()
{
    // Every member that reads ui_ outside a form signal calls this first, so a second call must do
    // nothing.
    if (ui_)
        return;
    ui_ = std::make_unique<Ui::RandomizerWidget>();
    ui_->setupUi(this);
    connect(ui_->button_add, &QPushButton::clicked, this, [this] { addRow(); });
    connect(ui_->button_replace, &QPushButton::clicked, this, &RandomizerWidget::replace);
    connect(ui_->uniform_scale, &QCheckBox::clicked, this, &RandomizerWidget::onUniformScaleToggled);
    widgets::factory::createHelpButton(QStringLiteral("editor2/tools/randomizer/"), ui_->button_replace, false);
}

RandomizerWidget::NodeRow *RandomizerWidget::addRow()
{
    ensureForm();
    auto row = std::make_unique<NodeRow>();
    row->owner = this;
    // The row's widgets are owned by this container through Qt parenting. The NodeRow itself is
    // owned by rows_.
    row->container = new QWidget(ui_->scrollAreaWidgetContents);
    auto *layout = new QHBoxLayout(row->container);
    layout->setContentsMargins(0, 0, 0, 0);

    // The asset widget holds a runtime GUID, which is what replace looks up with hasRuntime and
    // runtime.
    const std::shared_ptr<as::AssetFilter> filter = as::AssetFilter::create(Korvane::Vector<int>{as::NODE, as::MESH});
    row->asset = new AssetWidget(row->container);
    row->asset->setFilter(filter);
    row->asset->setReplacerDelegate(AssetReplacerDelegateFactory::create(filter));
    row->asset->setHoldsRuntime(true);
    row->weight = new SpinBox(row->container);
    // A new row starts with weight 1, so it can be picked at once with an equal share.
    row->weight->setValue(1);
    auto *remove = new QToolButton(row->container);
    remove->setIcon(QIcon(QStringLiteral(":/images/icon_delete_cross.png")));
    remove->setMinimumSize(16, 16);
    remove->setMaximumSize(16, 16);
    layout->addWidget(row->asset);
    layout->addWidget(row->weight);
    layout->addWidget(remove);

    NodeRow *added = row.get();
    // The raw pointer is looked up again in removeRow, so a pointer no longer in rows_ is ignored.
    connect(remove, &QToolButton::clicked, this, [this, added] { removeRow(added); });
    // Rows go above the trailing spacer, in the order they were added.
    QVBoxLayout *list = ui_->layout_nodes;
    // With only the spacer (count 1) the row goes at 0; with two rows and the spacer (count 3) it
    // goes at 2, just before the spacer.
    list->insertWidget(list->count() == 1 ? 0 : list->count() - 1, row->container);
    rows_.push_back(std::move(row));
    return added;
}

void RandomizerWidget::removeRow(NodeRow *row)
{
    // Rows are matched by identity, not by content.
    const auto found = std::find_if(rows_.begin(), rows_.end(), [row](const auto &r) { return r.get() == row; });
    if (found == rows_.end())
        return;
    ui_->layout_nodes->removeWidget(row->container);
    // Deletion is deferred because the click that leads here comes from the container's own remove
    // button.
    row->container->deleteLater();
    rows_.erase(found);
}

void RandomizerWidget::onUniformScaleToggled(bool checked)
{
    // Under uniform scale only X's range is used; randomTransform copies X's draw to Y and Z.
    for (QDoubleSpinBox *box :
         {ui_->spin_from_scale_y, ui_->spin_from_scale_z, ui_->spin_to_scale_y, ui_->spin_to_scale_z})
        box->setEnabled(!checked);
}

void RandomizerWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Without an asset manager, or with foreign mime data, the drag is refused.
    const as::AssetManager *manager = depr::g.asset_manager;
    if (!manager || !AssetsMimeDataHandler::supports(event->mimeData()))
        return;
    const AssetsMimeDataHandler handler(event->mimeData(), *manager);
    if (handler.hasAssets(as::NODE) || handler.hasAssets(as::MESH) || handler.hasAssets(as::MODEL))
        event->acceptProposedAction();
}

void RandomizerWidget::dropEvent(QDropEvent *event)
{
    const as::AssetManager *manager = depr::g.asset_manager;
    if (!manager || !AssetsMimeDataHandler::supports(event->mimeData()))
        return;
    const AssetsMimeDataHandler handler(event->mimeData(), *manager);
    // Rows are appended in this order: node assets, then meshes, then models.
    for (const as::AssetType type : {as::NODE, as::MESH, as::MODEL})
        addDroppedAssets(handler, type);
    event->acceptProposedAction();
}

void RandomizerWidget::addDroppedAssets(const AssetsMimeDataHandler &handler, as::AssetType type)
{
    for (const as::Asset &asset : handler.getAssets(type)) {
        // Assets with no runtime are skipped, and only the first runtime is used.
        if (asset.getNumRuntimes() > 0)
            addRow()->asset->setGUID(asset.getRuntime(0).getGUID());
    }
}

dmat4 RandomizerWidget::randomTransform(const Ptr<Node> &node)
{
    ensureForm();
    // Each component is drawn on its own between its from and to spin boxes.
    const auto draw = [](const QDoubleSpinBox *from, const QDoubleSpinBox *to) {
        return Korvane::Game::getRandomDouble(from->value(), to->value());
    };
    const Ui::RandomizerWidget &ui = *ui_;
    const Korvane::Math::dvec3 offset{draw(ui.spin_from_offset_x, ui.spin_to_offset_x),
                                      draw(ui.spin_from_offset_y, ui.spin_to_offset_y),
                                      draw(ui.spin_from_offset_z, ui.spin_to_offset_z)};
    const double angles[3] = {draw(ui.spin_from_rot_x, ui.spin_to_rot_x), draw(ui.spin_from_rot_y, ui.spin_to_rot_y),
                              draw(ui.spin_from_rot_z, ui.spin_to_rot_z)};
    double scale[3] = {draw(ui.spin_from_scale_x, ui.spin_to_scale_x), draw(ui.spin_from_scale_y, ui.spin_to_scale_y),
                       draw(ui.spin_from_scale_z, ui.spin_to_scale_z)};
    if (ui.uniform_scale->isChecked())
        scale[1] = scale[2] = scale[0];

    // The node's world scale does not carry over. The X, Y and Z turns go on the right of the
    // world rotation, so they act in the node's own axes.
    dmat4 r = rotationOf(node->getWorldRotation());
    for (int axis = 0; axis < 3; ++axis)
        r = r * axisRotation(axis, angles[axis] * DegreesToRadians);
    // Scaling column j stretches along the rotated axis j; e.g. scale {2, 1, 1} doubles the length
    // along the local X.
    for (int column = 0; column < 3; ++column)
        r.setColumn3(column, r.getColumn3(column) * scale[column]);
    // The offset is added in world axes and is not rotated.
    r.setTranslate(node->getWorldPosition() + offset);
    return r;
}

void RandomizerWidget::replace()
{
    ensureForm();
    KorvaneEditor::SelectorNodes *selected = KorvaneEditor::Selection::getSelectorNodes();
    if (!selected || selected->getNodes().empty())
        return;
    const NodeList nodes = selected->getNodes();
    const bool as_reference = ui_->use_node_reference->isChecked();
    // The weights are computed once for the whole pass, and each node then draws once.
    const Korvane::Vector<float> c = cumulativeWeights(rows_);
    const as::AssetManager *manager = depr::g.asset_manager;
    const world::NodeExtensions *extensions = world::NodeExtensions::get();

    auto selection = std::make_unique<KorvaneEditor::SelectorNodes>();
    NodeList created;
    NodeList removed;
    NodeList transform_only;
    for (const Ptr<Node> &node : nodes) {
        // Nodes flagged to stay in place are neither replaced nor moved.
        if (extensions && extensions->checkExtension(node->getID(), ExtensionFlagKeepInPlace))
            continue;
        const int picked = pickRow(c, Korvane::Game::getRandomFloat(0.0f, 1.0f));
        if (picked < 0) {
            transform_only.append(node);
            continue;
        }
        const Korvane::KGUID guid = rows_[size_t(picked)]->asset->getGUID();
        // A picked row with an empty or unknown asset leaves that node untouched. This differs
        // from no pick, which still moves the node.
        if (!guid.isValid() || !manager || !manager->hasRuntime(guid))
            continue;
        const as::Runtime runtime = manager->runtime(guid);
        const as::Asset asset = manager->assetByRuntimeGUID(guid);
        const auto path = Korvane::FileSystem::guidToPath(guid);

        dmat4 inner;
        const Ptr<Node> made = makeNode(asset, runtime, path.get(), as_reference, inner);
        if (!made) {
            qWarning().noquote() << QStringLiteral("Can't open node ") + runtime.getName();
            continue;
        }
        // The replacement keeps the original's name and parent, so it sits where the original sat
        // in the hierarchy.
        if (std::strcmp(made->getName(), node->getName()) != 0)
            made->setName(node->getName());
        made->setParent(node->getParent());

        // For a reference the random transform is based on its contents' root, not on the
        // reference node itself.
        const dmat4 target = randomTransform(referenceRootNode(node));
        if (as_reference && made->getType() == Node::NODE_REFERENCE) {
            // The reference goes where its contents' root lands on the random transform; a root
            // that cannot be undone (a zero scale) leaves the reference itself there.
            const double det = Korvane::Math::determinant(inner);
            if (det != 0.0 && std::isfinite(det)) {
                // target × inner⁻¹, followed by inner, yields target. E.g. a root offset one unit
                // up puts the reference one unit below target, so the root lands exactly on it.
                made->setWorldTransform(target * Korvane::Math::inverse(inner));
            } else {
                qWarning().noquote() << QStringLiteral("Randomizer: the root of %1 cannot be inverted; the node "
                                                       "reference is placed without it")
                                            .arg(QString::fromUtf8(path.get()));
                made->setWorldTransform(target);
            }
        } else {
            made->setWorldTransform(target);
        }
        // created and removed grow together, so each new node pairs with the node it replaces.
        created.append(made);
        selection->extend(made);
        removed.append(node);
    }

    // When nothing changes, no undo step is recorded.
    if (created.empty() && transform_only.empty())
        return;
    using namespace KorvaneEditor;
    Undo::group([&] {
        // The old selection is snapshotted first, so undo restores it. The new selection, made of
        // the created and moved nodes, is applied last.
        SelectionAction::applySelection(Selection::getSelector()->clone());
        for (const Ptr<Node> &node : transform_only) {
            // Transform-only nodes are drawn from their own transform here, not from a reference
            // root.
            Undo::apply(std::make_unique<SetNodeTransformAction>(node, randomTransform(node)));
            selection->extend(node);
        }
        Undo::apply(std::make_unique<CreateNodesAction>(created));
        Undo::apply(std::make_unique<RemoveNodesAction>(removed));
        SelectionAction::applySelection(std::move(selection));
    });
}
