#pragma once

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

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

    void insert(const Korvane::String &path, std::function<void()> callback);
    // Calls the callbacks of every path that the string names.
    void match(const Korvane::String &string);

    // Nodes made so far, the root included.
    int nodeCount() const { return int(nodes_.size()); }

private:
    // Children are kept as a singly linked list of siblings rather than a map per node: big
    // projects make millions of nodes, nearly all with one child.
    struct Node
    {
        int first_child = -1;
        int next_sibling = -1;
        // The newest entry of this node's callback list in refs_, or -1.
        int last_ref = -1;
        char byte = 0;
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

    Korvane::Vector<Node> nodes_;
    Korvane::Vector<CallbackRef> refs_;
    Korvane::Vector<std::function<void()>> callbacks_;
    // Room for one node's callback indices while they are called oldest first.
    Korvane::Vector<int> pending_;
};
