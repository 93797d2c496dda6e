#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

namespace core::utils {

// How a hierarchy is walked.
enum class VisitNodesMode
{
    // Each node, then its children, depth first; what node references load stays out.
    Children = 0,
    // The same, with the nodes a node reference loaded right after the reference.
    WithReferences = 1,
};

// The nodes of the hierarchies below `roots` (the roots included) in one list, depth first
// (pre-order), roots in their order; a node reached twice (a root inside another root's
// hierarchy, a root given twice) is listed once, where it came first. Empty handles are skipped.
Korvane::Vector<Korvane::Ptr<Korvane::Node>> getFlattenHierarchy(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &roots,
                                                                 VisitNodesMode mode);

} // namespace core::utils
