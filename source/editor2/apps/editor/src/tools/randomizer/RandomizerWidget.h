#pragma once

#include <editor_core/assets/AssetTypes.h>

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

#include <QWidget>

#include <memory>
#include <vector>

class AssetWidget;
class AssetsMimeDataHandler;
class QSpinBox;

namespace Ui {
class RandomizerWidget;
}

// The node randomizer panel: replaces the selected nodes by nodes made from listed node and
// mesh assets, picked at random by weight, and places each with a random offset, rotation and
// scale; a node for which no asset is picked only gets the random transform. One Replace is one
// undo step, after which the new and the moved nodes are selected.
//
// The form's widgets are made when the panel is first shown, or by the first call that needs
// them: the editor makes the panel at start, and few sessions open it.
class RandomizerWidget : public QWidget
{
    Q_OBJECT

public:
    // One row of the asset list: the asset, its weight and its delete button.
    struct NodeRow
    {
        RandomizerWidget *owner;
        QWidget *container;
        AssetWidget *asset;
        QSpinBox *weight;
    };

    explicit RandomizerWidget(QWidget *parent);
    ~RandomizerWidget() override;

    // A new row at the end of the list, with weight 1 and no asset.
    NodeRow *addRow();
    void removeRow(NodeRow *row);
    const std::vector<std::unique_ptr<NodeRow>> &rows() const { return rows_; }

    void replace();
    // One random world transform for `node`: nine draws in a fixed order, always.
    Korvane::Math::dmat4 randomTransform(const Korvane::Ptr<Korvane::Node> &node);

    void setVisible(bool visible) override;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Makes the form's widgets once.
    void ensureForm();
    void onUniformScaleToggled(bool checked);
    void addDroppedAssets(const AssetsMimeDataHandler &handler, as::AssetType type);

    std::unique_ptr<Ui::RandomizerWidget> ui_;
    std::vector<std::unique_ptr<NodeRow>> rows_;
};

// The node whose transform a random transform starts from: the root of a node reference's
// contents, or the node itself.
Korvane::Ptr<Korvane::Node> referenceRootNode(const Korvane::Ptr<Korvane::Node> &node);
