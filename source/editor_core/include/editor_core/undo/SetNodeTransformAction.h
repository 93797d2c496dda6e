#pragma once

#include <editor_core/undo/Action.h>

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

namespace KorvaneEditor {

// A node taking a new world transform; undo() gives back its local transform from before.
class SetNodeTransformAction final : public Action
{
public:
    SetNodeTransformAction(const Korvane::Ptr<Korvane::Node> &node, const Korvane::Math::dmat4 &world_transform);

    void apply() override;
    void undo() override;

private:
    Korvane::Ptr<Korvane::Node> node_;
    Korvane::Math::dmat4 world_transform_;
    Korvane::Math::dmat4 previous_;
};

} // namespace KorvaneEditor
