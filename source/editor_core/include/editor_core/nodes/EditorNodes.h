#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

namespace Common {

// The nodes the editor edits: every node of the open world, parents before their children, in
// the world's order; none without a world. Nodes of the editor's own (viewport players) are no
// part of the world and never listed.
void getEditorNodes(Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes);

} // namespace Common
