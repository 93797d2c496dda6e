/*
 * Builds and searches a trie of paths entered from their last byte to their first. insert walks
 * the path backwards, making nodes as needed, and hangs the path's callback index on each node
 * reached just before a "/" and on the node of the whole path. match walks a string the same way
 * and runs the callbacks hung on the node where it ends. Nodes, callback refs and callbacks live
 * in flat vectors and refer to each other by index.
 */
#include <cleaner/PathSuffixTrie.h>

#include <utility>

PathSuffixTrie::PathSuffixTrie()
{
    // Node 0 is the root, standing for the empty tail; every walk starts there, so it must exist
    // before any insert or match.
    nodes_.append(Node());
}

void PathSuffixTrie::reserve(int bytes, int slashes, int paths)
{
    // A node per byte at most, and a callback entry per slash and per path.
    nodes_.reserve(size_t(nodes_.size()) + size_t(bytes));
    refs_.reserve(size_t(refs_.size()) + size_t(slashes) + size_t(paths));
    callbacks_.reserve(size_t(callbacks_.size()) + size_t(paths));
}

void PathSuffixTrie::insert(const Korvane::String &path, std::function<void()> callback)
{
    // The index is taken before the append below, so each ref made during this walk points at the
    // slot that append fills.
    const int callback_index = int(callbacks_.size());
    int node = 0;
    for (int i = path.size() - 1; i >= 0; --i) {
        const char byte = path.get()[i];
        // The node reached so far stands for the tail that follows this slash.
        if (byte == '/')
            addCallback(node, callback_index);
        const int child = childOf(node, byte);
        node = child != -1 ? child : addChild(node, byte);
    }
    // The last node stands for the whole path, so the full path matches as well.
    addCallback(node, callback_index);
    callbacks_.append(std::move(callback));
}

void PathSuffixTrie::match(const Korvane::String &string)
{
    int node = 0;
    for (int i = string.size() - 1; i >= 0; --i) {
        node = childOf(node, string.get()[i]);
        // A byte with no child means no entered tail equals the string, so nothing is called.
        if (node == -1)
            return;
    }
    pending_.clear();
    for (int ref = nodes_[size_t(node)].last_ref; ref != -1; ref = refs_[size_t(ref)].previous)
        pending_.append(refs_[size_t(ref)].callback);
    // The list runs newest to oldest; gathering it first and calling from the end runs callbacks
    // in insertion order.
    for (int i = pending_.size() - 1; i >= 0; --i)
        callbacks_[size_t(pending_[size_t(i)])]();
}

int PathSuffixTrie::childOf(int node, char byte) const
{
    const Node &parent = nodes_[size_t(node)];
    if (!parent.many_children)
        return parent.child != -1 && parent.child_byte == byte ? parent.child : -1;
    return children_.value(edgeKey(node, byte), -1);
}

int PathSuffixTrie::addChild(int node, char byte)
{
    const int child = int(nodes_.size());
    nodes_.append(Node());
    Node &parent = nodes_[size_t(node)];
    if (!parent.many_children && parent.child == -1) {
        parent.child = child;
        parent.child_byte = byte;
        return child;
    }
    // A second child moves the first into children_ too, so a node's children are either all in
    // the node or all in the table.
    if (!parent.many_children) {
        children_.insert(edgeKey(node, parent.child_byte), parent.child);
        parent.many_children = true;
        parent.child = -1;
    }
    children_.insert(edgeKey(node, byte), child);
    return child;
}

void PathSuffixTrie::addCallback(int node, int callback)
{
    refs_.append(CallbackRef{callback, nodes_[size_t(node)].last_ref});
    nodes_[size_t(node)].last_ref = int(refs_.size()) - 1;
}
