#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

namespace utils {

// The selected world nodes in the order the user selected them; empty when the selection holds
// no nodes.
Korvane::Vector<Korvane::Ptr<Korvane::Node>> getNodesInSelectOrder();

} // namespace utils
