#pragma once

#include <korvane/KorvaneHash.h>

namespace Korvane {

// The engine's hash map: the table of KorvaneHash.h with a value behind each key. Iterators
// give the value through `*it` and `it.value()`, the key through `it.key()`.
template <typename Key, typename Value, typename Counter = unsigned int>
class HashMap : public HashTable<Key, hash_detail::MapSlot<Key, Value>, Counter>
{
    using Base = HashTable<Key, hash_detail::MapSlot<Key, Value>, Counter>;

public:
    using typename Base::iterator;

    using Base::Base;

    // The key's value, inserted default-constructed when the key is absent.
    Value &operator[](const Key &key) { return this->slotAt(this->findOrInsert(key)).value; }
    Value &operator[](Key &&key) { return this->slotAt(this->findOrInsert(std::move(key))).value; }

    // Inserts the key or keeps its place; either way its value becomes a copy of `value`.
    iterator insert(const Key &key, const Value &value)
    {
        const auto index = this->findOrInsert(key);
        this->slotAt(index).value = value;
        return this->iteratorAt(index);
    }

    // A copy of the key's value, or `fallback` when the key is absent; inserts nothing.
    Value value(const Key &key, const Value &fallback = Value()) const
    {
        const auto *slot = this->findSlot(key);
        return slot ? slot->value : fallback;
    }

    // The value of a key that must be present.
    Value &get(const Key &key)
    {
        auto *result = this->findSlot(key);
        KORVANE_ASSERT(result);
        return result->value;
    }

    const Value &get(const Key &key) const { return const_cast<HashMap *>(this)->get(key); }

    // The values in slot order; `out` is emptied first.
    void values(Vector<Value> &out) const
    {
        this->collect(out, [](const auto &slot) -> const Value & { return slot.value; });
    }

    Vector<Value> values() const
    {
        Vector<Value> out;
        values(out);
        return out;
    }
};

} // namespace Korvane
