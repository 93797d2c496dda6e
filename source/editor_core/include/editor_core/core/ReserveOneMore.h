#pragma once

namespace core {

// Makes room for one more element of a Qt or standard container, growing by half as appending
// does, so that the append after it needs no memory: a change that views or the undo history
// are told of then never runs out of memory half-way.
template <typename Container>
void reserveOneMore(Container &container)
{
    if (container.size() == container.capacity())
        container.reserve(container.size() + container.size() / 2 + 1);
}

} // namespace core
