#pragma once

#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>
#include <functional>

// Finds which inserted file paths a string names: the whole path, or a tail of it that begins
// right after a "/". The paths are entered from their last byte to their first, so all tails
// of a path share one chain of nodes and a lookup costs one step per byte of the string,
// whatever the number of paths. Matching is byte for byte and case-sensitive.
//
// A tail that several paths share (two files of one name in different folders, or one path
// entered twice) names all of them: every callback entered for it is called, in insertion
// order. Marking a file as named by mistake is harmless; missing one is not.
class PathSuffixTrie
{
public:
    PathSuffixTrie();

    // Room for paths of `bytes` bytes in all, `slashes` of them "/", and `paths` callbacks, so
    // that inserting them grows nothing.
    void reserve(int bytes, int slashes, int paths);
    void insert(const Korvane::String &path, std::function<void()> callback);
    // Calls the callbacks of every path that the string names.
    void match(const Korvane::String &string);

    // Nodes made so far, the root included.
    int nodeCount() const { return int(nodes_.size()); }

private:
    // Nearly all nodes have one child, which the node holds itself; the children of the few
    // nodes with more live in one table keyed by node and byte. Big projects make millions of
    // nodes, so there is no map per node, and a lookup touches one place, not a list of siblings.
    struct Node
    {
        // The only child, or -1: none, or more than one (then in children_).
        int child = -1;
        // The newest entry of this node's callback list in refs_, or -1.
        int last_ref = -1;
        char child_byte = 0;
        bool many_children = false;
    };

    // One entry of a node's callback list, linked from the newest to the oldest.
    struct CallbackRef
    {
        int callback;
        int previous;
    };

    int childOf(int node, char byte) const;
    int addChild(int node, char byte);
    void addCallback(int node, int callback);

    static uint64_t edgeKey(int node, char byte) { return (uint64_t(uint32_t(node)) << 8) | uint8_t(byte); }

    Korvane::Vector<Node> nodes_;
    Korvane::HashMap<uint64_t, int> children_;
    Korvane::Vector<CallbackRef> refs_;
    Korvane::Vector<std::function<void()>> callbacks_;
    // Room for one node's callback indices while they are called oldest first.
    Korvane::Vector<int> pending_;
};
