#include <cleaner/PathSuffixTrie.h>

#include <utility>

PathSuffixTrie::PathSuffixTrie()
{
    nodes_.append(Node());
}

void PathSuffixTrie::insert(const Korvane::String &path, std::function<void()> callback)
{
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
    addCallback(node, callback_index);
    callbacks_.append(std::move(callback));
}

void PathSuffixTrie::match(const Korvane::String &string)
{
    int node = 0;
    for (int i = string.size() - 1; i >= 0; --i) {
        node = childOf(node, string.get()[i]);
        if (node == -1)
            return;
    }
    pending_.clear();
    for (int ref = nodes_[size_t(node)].last_ref; ref != -1; ref = refs_[size_t(ref)].previous)
        pending_.append(refs_[size_t(ref)].callback);
    for (size_t i = pending_.size(); i-- > 0;)
        callbacks_[size_t(pending_[i])]();
}

int PathSuffixTrie::childOf(int node, char byte) const
{
    for (int child = nodes_[size_t(node)].first_child; child != -1; child = nodes_[size_t(child)].next_sibling) {
        if (nodes_[size_t(child)].byte == byte)
            return child;
    }
    return -1;
}

int PathSuffixTrie::addChild(int node, char byte)
{
    const int child = int(nodes_.size());
    Node added;
    added.byte = byte;
    added.next_sibling = nodes_[size_t(node)].first_child;
    nodes_.append(added);
    nodes_[size_t(node)].first_child = child;
    return child;
}

void PathSuffixTrie::addCallback(int node, int callback)
{
    refs_.append(CallbackRef{callback, nodes_[size_t(node)].last_ref});
    nodes_[size_t(node)].last_ref = int(refs_.size()) - 1;
}
