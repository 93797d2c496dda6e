#pragma once

#include <korvane/Assert.h>
#include <korvane/KorvaneHashFunctions.h>
#include <korvane/KorvaneMemory.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QHashFunctions>
#include <QModelIndex>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include <emmintrin.h>

// The engine's open-addressing hash tables. Their layout and behaviour cross into the engine and
// editor-core libraries, so the block layout, the control bytes, the probe order and the growth
// rule are fixed; only how fast they are computed is ours.
//
// Key support: HashTraits<Key> tells a table how to hash and compare a key. A key type that is
// not covered below gets a full specialisation next to its own definition, after including this
// header:
//
//     template <>
//     struct HashTraits<MyKey>
//     {
//         using HashType = uint32_t; // or uint64_t: the hash stored in every slot
//         static HashType hash(const MyKey &key);
//         // Called only when the stored hashes are equal.
//         static bool equal(const MyKey &a, const MyKey &b);
//     };
//
// The second template parameter only serves the partial specialisations of this header.

namespace Korvane {

template <typename Key, typename Enable = void>
struct HashTraits;

// Ints, enums and one-byte characters up to 32 bits; signed ones are sign-extended first.
template <typename Key>
struct HashTraits<Key, std::enable_if_t<(std::is_integral_v<Key> || std::is_enum_v<Key>) && sizeof(Key) <= 4>>
{
    using HashType = uint32_t;
    static HashType hash(Key key) { return hashing::hashInt(uint32_t(key)); }
    static bool equal(Key a, Key b) { return a == b; }
};

// 64-bit keys keep all 64 bits of their hash, so position and tag see the whole value.
template <typename Key>
struct HashTraits<Key, std::enable_if_t<(std::is_integral_v<Key> || std::is_enum_v<Key>) && sizeof(Key) == 8>>
{
    using HashType = uint64_t;
    static HashType hash(Key key) { return hashing::hashInt64(uint64_t(key)); }
    static bool equal(Key a, Key b) { return a == b; }
};

template <typename T>
struct HashTraits<T *>
{
    using HashType = uint64_t;
    static HashType hash(const T *key) { return hashing::hashInt64(reinterpret_cast<uintptr_t>(key)); }
    static bool equal(const T *a, const T *b) { return a == b; }
};

template <typename A, typename B>
struct HashTraits<std::pair<A, B>,
                  std::enable_if_t<std::is_integral_v<A> && sizeof(A) <= 4 && std::is_integral_v<B> && sizeof(B) <= 4>>
{
    using HashType = uint32_t;
    static HashType hash(const std::pair<A, B> &key) { return hashing::hashPair(uint32_t(key.first), uint32_t(key.second)); }
    static bool equal(const std::pair<A, B> &a, const std::pair<A, B> &b) { return a == b; }
};

template <>
struct HashTraits<String>
{
    using HashType = uint32_t;
    static HashType hash(const String &key) { return String::hash(key.get(), key.size()); }
    // By length, then the bytes up to the zero; the same characters are equal, a null text never.
    static bool equal(const String &a, const String &b)
    {
        if (a.size() != b.size())
            return false;
        if (a.get() == b.get())
            return true;
        if (!a.get() || !b.get())
            return false;
        return std::strcmp(a.get(), b.get()) == 0;
    }
};

template <>
struct HashTraits<QString>
{
    using HashType = uint32_t;
    static HashType hash(const QString &key) { return qHash(key, 0); }
    static bool equal(const QString &a, const QString &b) { return a == b; }
};

template <>
struct HashTraits<QModelIndex>
{
    using HashType = uint32_t;
    static HashType hash(const QModelIndex &key) { return qHash(key); }
    static bool equal(const QModelIndex &a, const QModelIndex &b) { return a == b; }
};

// A view: equal keys are equal bytes wherever they live; two empty views are equal.
template <>
struct HashTraits<QLatin1String>
{
    using HashType = uint32_t;
    static HashType hash(const QLatin1String &key) { return qHash(key, 0); }
    static bool equal(const QLatin1String &a, const QLatin1String &b)
    {
        return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0);
    }
};

namespace hash_detail {

constexpr uint8_t CONTROL_EMPTY = 0x80;
constexpr uint8_t CONTROL_DELETED = 0xfe;
constexpr uint8_t CONTROL_SENTINEL = 0xff;
constexpr uint8_t CONTROL_PENDING = 0xfd;

// 0x00 to 0x7f: the slot holds an entry whose tag is the byte.
inline bool isFull(uint8_t control)
{
    return control < 0x80;
}

inline uint32_t lowestBit(uint32_t x)
{
    KORVANE_ASSERT(x);
    return uint32_t(__builtin_ctz(x));
}

// Sixteen control bytes read at once; each match is a mask with one bit per byte, the lowest
// bit for the first byte.
class Group
{
public:
    static constexpr uint32_t Width = 16;

    explicit Group(const uint8_t *controls)
        : bytes_(_mm_loadu_si128(reinterpret_cast<const __m128i *>(controls)))
    {
    }

    uint32_t match(uint8_t value) const
    {
        return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes_, _mm_set1_epi8(char(value)))));
    }

    uint32_t matchFull() const { return ~uint32_t(_mm_movemask_epi8(bytes_)) & 0xffffu; }

    // Bytes below -1 as a signed byte: empty, deleted and pending, which iteration skips.
    uint32_t matchSkippable() const
    {
        return uint32_t(_mm_movemask_epi8(_mm_cmplt_epi8(bytes_, _mm_set1_epi8(-1))));
    }

private:
    __m128i bytes_;
};

// Positions of many hashes against one capacity: h mod n through a multiplication by the
// reciprocal computed once (Barrett reduction), so moving every entry of a table costs no
// division per entry. With r = floor((2^64 - 1) / n) the estimated quotient is the true one or
// one less, which one subtraction corrects.
class Reducer
{
public:
    explicit Reducer(uint64_t n)
        : n_(n)
        , reciprocal_(~uint64_t(0) / n)
    {
    }

    uint64_t divisor() const { return n_; }

    uint64_t operator()(uint64_t h) const
    {
        __extension__ using Wide = unsigned __int128;
        const auto quotient = uint64_t((Wide(h) * reciprocal_) >> 64);
        const uint64_t rest = h - quotient * n_;
        return rest >= n_ ? rest - n_ : rest;
    }

private:
    uint64_t n_;
    uint64_t reciprocal_;
};

// Moves a slot to another address of the same block, which may overlap it (the in-place rehash
// shifts every slot by less than a slot's size when the capacity grows only a little).
template <typename Slot>
void relocateSlot(Slot *from, Slot *to)
{
    if constexpr (std::is_trivially_copyable_v<Slot>) {
        std::memmove(static_cast<void *>(to), static_cast<const void *>(from), sizeof(Slot));
    } else {
        const auto distance = reinterpret_cast<const char *>(to) - reinterpret_cast<const char *>(from);
        if (distance >= std::ptrdiff_t(sizeof(Slot)) || -distance >= std::ptrdiff_t(sizeof(Slot))) {
            new (to) Slot(std::move(*from));
            from->~Slot();
            return;
        }
        alignas(Slot) unsigned char buffer[sizeof(Slot)];
        Slot *held = new (buffer) Slot(std::move(*from));
        from->~Slot();
        new (to) Slot(std::move(*held));
        held->~Slot();
    }
}

template <typename Slot>
void swapSlots(Slot *a, Slot *b)
{
    alignas(Slot) unsigned char buffer[sizeof(Slot)];
    Slot *held = reinterpret_cast<Slot *>(buffer);
    relocateSlot(a, held);
    relocateSlot(b, a);
    relocateSlot(held, b);
}

// A set entry: the stored hash, then the key, each at its natural alignment.
template <typename Key>
struct SetSlot
{
    using HashType = typename HashTraits<Key>::HashType;

    template <typename K>
    SetSlot(HashType h, K &&k)
        : hash(h)
        , key(std::forward<K>(k))
    {
    }

    const Key &get() const { return key; }

    HashType hash;
    Key key;
};

// A map entry: the stored hash, the key and the value, each at its natural alignment.
template <typename Key, typename Value>
struct MapSlot
{
    using HashType = typename HashTraits<Key>::HashType;

    template <typename K>
    MapSlot(HashType h, K &&k)
        : hash(h)
        , key(std::forward<K>(k))
        , value()
    {
    }

    Value &get() { return value; }
    const Value &get() const { return value; }

    HashType hash;
    Key key;
    Value value;
};

} // namespace hash_detail

// The common table of Hash (a set) and HashMap: one heap block of `capacity` control bytes,
// 16 more (positions 0 to 14 mirrored and a spare empty byte) and `capacity` - 1 slots; the
// last position holds the sentinel that ends iteration. Filled to at most 85 %, grown by half.
template <typename Key, typename Slot, typename Counter>
class HashTable
{
public:
    using Traits = HashTraits<Key>;
    using HashType = typename Traits::HashType;

    static constexpr Counter MinCapacity = 16;
    static constexpr Counter MAX_INDEX = std::numeric_limits<Counter>::max();
    static constexpr uint8_t CONTROL_EMPTY = hash_detail::CONTROL_EMPTY;
    static constexpr uint8_t CONTROL_DELETED = hash_detail::CONTROL_DELETED;
    static constexpr uint8_t CONTROL_SENTINEL = hash_detail::CONTROL_SENTINEL;
    static constexpr uint8_t CONTROL_PENDING = hash_detail::CONTROL_PENDING;

    // Walks the full slots in slot order; `ctrl_` is null at the end.
    template <bool Const>
    class Iterator
    {
    public:
        using SlotPointer = std::conditional_t<Const, const Slot *, Slot *>;
        using reference = decltype(std::declval<SlotPointer>()->get());
        using value_type = std::remove_cv_t<std::remove_reference_t<reference>>;
        using pointer = std::remove_reference_t<reference> *;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;

        // At a full slot.
        Iterator(const uint8_t *ctrl, SlotPointer slot)
            : ctrl_(ctrl)
            , slot_(slot)
        {
            KORVANE_ASSERT(ctrl_ && isFull(*ctrl_));
        }

        template <bool OtherConst, typename = std::enable_if_t<Const && !OtherConst>>
        Iterator(const Iterator<OtherConst> &other)
            : ctrl_(other.ctrl_)
            , slot_(other.slot_)
        {
        }

        reference operator*() const
        {
            KORVANE_ASSERT(ctrl_);
            return slot_->get();
        }

        pointer operator->() const
        {
            KORVANE_ASSERT(ctrl_);
            return &slot_->get();
        }

        const Key &key() const
        {
            KORVANE_ASSERT(ctrl_);
            return slot_->key;
        }

        // Maps only.
        auto &value() const { return **this; }

        Iterator &operator++()
        {
            KORVANE_ASSERT(ctrl_);
            seek(ctrl_ + 1, slot_ + 1);
            return *this;
        }

        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }

        friend bool operator==(const Iterator &a, const Iterator &b) { return a.ctrl_ == b.ctrl_; }
        friend bool operator!=(const Iterator &a, const Iterator &b) { return a.ctrl_ != b.ctrl_; }

        // The control byte of the entry, for diagnostics: its position is this minus getControls().
        const uint8_t *control() const { return ctrl_; }

    private:
        friend class HashTable;
        template <bool>
        friend class Iterator;

        static bool isFull(uint8_t control) { return hash_detail::isFull(control); }

        // Stops on the first full byte from `ctrl` on, or at the end on the sentinel; empty,
        // deleted and pending bytes are skipped sixteen at a time.
        void seek(const uint8_t *ctrl, SlotPointer slot)
        {
            for (;;) {
                const uint32_t stops = ~hash_detail::Group(ctrl).matchSkippable() & 0xffffu;
                if (stops) {
                    const uint32_t k = hash_detail::lowestBit(stops);
                    if (ctrl[k] == CONTROL_SENTINEL) {
                        ctrl_ = nullptr;
                        slot_ = nullptr;
                    } else {
                        ctrl_ = ctrl + k;
                        slot_ = slot + k;
                    }
                    return;
                }
                ctrl += hash_detail::Group::Width;
                slot += hash_detail::Group::Width;
            }
        }

        const uint8_t *ctrl_ = nullptr;
        SlotPointer slot_ = nullptr;
    };

    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    HashTable() = default;

    // Room for the other's entries, then each placed by its stored hash without comparing keys.
    HashTable(const HashTable &other)
    {
        if (!other.count)
            return;
        reserve(other.count);
        hash_detail::Reducer reduce(capacity);
        const Slot *from = other.slotArray();
        traverse_full_slots(
            other,
            [&](Counter index) {
                const Counter pos = placeUnique(reduce, from[index]);
                ++count;
                growIfFull(pos);
                if (reduce.divisor() != capacity)
                    reduce = hash_detail::Reducer(capacity);
            },
            [&](Counter index) { prefetchHome(reduce, from[index].hash); });
    }

    HashTable(HashTable &&other) noexcept
        : data(other.data)
        , count(other.count)
        , capacity(other.capacity)
    {
        other.forgetStorage();
    }

    HashTable &operator=(const HashTable &other)
    {
        if (this != &other) {
            HashTable copy(other);
            swap(copy);
        }
        return *this;
    }

    HashTable &operator=(HashTable &&other) noexcept
    {
        if (this != &other) {
            destroy();
            swap(other);
        }
        return *this;
    }

    ~HashTable()
    {
        static_assert(sizeof(HashTable) == sizeof(void *) + 2 * sizeof(Counter), "data, count, capacity");
        static_assert(std::is_unsigned_v<Counter>);
        destroy();
    }

    static constexpr size_t get_max_size() { return size_t(std::numeric_limits<Counter>::max()); }

    Counter size() const { return count; }
    bool isEmpty() const { return count == 0; }
    Counter getCapacity() const { return capacity; }
    // The control bytes (capacity + 16 of them), null without storage; for diagnostics.
    const uint8_t *getControls() const { return static_cast<const uint8_t *>(data); }

    // Room for `n` entries at 85 % load; never shrinks.
    void reserve(size_t n)
    {
        if (n == 0)
            return;
        const uint64_t new_capacity = roundCapacity((uint64_t(n) * 100 + 84) / 85);
        KORVANE_ASSERT(get_max_size() >= new_capacity && "Korvane::Hash::reserve: Counter is small");
        if (capacity < new_capacity)
            rehash(Counter(new_capacity), MAX_INDEX);
    }

    // Destroys the entries; the block stays.
    void clear()
    {
        if (!data || !count)
            return;
        destroyEntries();
        count = 0;
        resetControls();
    }

    // Destroys the entries and releases the block.
    void destroy()
    {
        if (!data)
            return;
        destroyEntries();
        Memory::deallocate(data);
        forgetStorage();
    }

    void swap(HashTable &other) noexcept
    {
        std::swap(data, other.data);
        std::swap(count, other.count);
        std::swap(capacity, other.capacity);
    }

    // The keys in slot order; `out` is emptied first.
    void keys(Vector<Key> &out) const { collect(out, [](const Slot &slot) -> const Key & { return slot.key; }); }

    Vector<Key> keys() const
    {
        Vector<Key> out;
        keys(out);
        return out;
    }

    iterator find(const Key &key)
    {
        Counter home = 0;
        return iteratorAt(locate(key, home));
    }

    const_iterator find(const Key &key) const { return const_cast<HashTable *>(this)->find(key); }
    bool contains(const Key &key) const { return findSlot(key) != nullptr; }

    // Erases the key's entry; false when it is absent.
    bool remove(const Key &key)
    {
        Counter home = 0;
        const Counter index = locate(key, home);
        if (index == MAX_INDEX)
            return false;
        eraseAt(index, home);
        return true;
    }

    // Erases the entry at `it` and returns the next full slot. Erasing may re-place the other
    // entries of the erased entry's probe chain (when the chain has become long), so a loop that
    // erases while it iterates can miss or revisit entries of that chain.
    iterator erase(const_iterator it)
    {
        KORVANE_ASSERT(it.ctrl_);
        const Counter pos = Counter(it.ctrl_ - controls());
        eraseAt(pos, positionOf(it.slot_->hash));
        iterator next;
        next.seek(controls() + pos, slotArray() + pos);
        return next;
    }

    // Without entries the end at once, without reading the block.
    iterator begin()
    {
        iterator first;
        if (count)
            first.seek(controls(), slotArray());
        return first;
    }

    const_iterator begin() const { return const_cast<HashTable *>(this)->begin(); }
    iterator end() { return iterator(); }
    const_iterator end() const { return const_iterator(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

protected:
    // The position of `key`, inserted (its slot constructed from the key alone) when absent.
    template <typename K>
    Counter findOrInsert(K &&key)
    {
        const HashType h = Traits::hash(key);
        if (!data)
            allocateStorage(MinCapacity);
        const Counter p = positionOf(h);
        const uint8_t tag = tagOf(h);
        __builtin_prefetch(slotArray() + p);
        // The home position is bit 0 of the first group, so a key at home and a free home (empty,
        // or deleted before an empty byte) come out of the group walk like any other position,
        // without a branch on the home byte alone: a new key's home is free or not at random, so
        // the processor could not predict that branch. The free slot is the first empty or
        // deleted byte along the probe.
        Counter free_slot = MAX_INDEX;
        const Counter found = probe(p, tag, false, [&](Counter i) { return matches(i, key, h); },
                                    [&](Counter i, const hash_detail::Group &group) {
                                        const uint32_t empty = group.match(CONTROL_EMPTY);
                                        if (free_slot == MAX_INDEX) {
                                            const uint32_t candidates = empty | group.match(CONTROL_DELETED);
                                            if (candidates)
                                                free_slot = wrap(i + hash_detail::lowestBit(candidates));
                                        }
                                        return empty != 0;
                                    });
        if (found != MAX_INDEX)
            return found;
        KORVANE_ASSERT(free_slot != MAX_INDEX);
        const Counter pos = free_slot;
        const uint8_t *controls = this->controls();
        KORVANE_ASSERT(controls[pos] == CONTROL_EMPTY || controls[pos] == CONTROL_DELETED);
        KORVANE_ASSERT(pos < (capacity - 1));
        new (slotArray() + pos) Slot(h, std::forward<K>(key));
        setControl(pos, tag);
        ++count;
        return growIfFull(pos);
    }

    Slot &slotAt(Counter index) { return slotArray()[index]; }

    // The iterator of a position, or the end for MAX_INDEX.
    iterator iteratorAt(Counter index)
    {
        if (index == MAX_INDEX)
            return end();
        return iterator(controls() + index, slotArray() + index);
    }

    // The slot of `key`, or null; a table without storage has no keys.
    Slot *findSlot(const Key &key) const
    {
        Counter home = 0;
        const Counter index = locate(key, home);
        return index == MAX_INDEX ? nullptr : slotArray() + index;
    }

    // Copies one field of every entry into `out`, in slot order; `out` is emptied first.
    template <typename T, typename Field>
    void collect(Vector<T> &out, Field &&field) const
    {
        out.clear();
        if (!data)
            return;
        out.reserve(count);
        const Slot *all = slotArray();
        traverse_full_slots(*this, [&](Counter index) { out.append(field(all[index])); });
    }

private:
    uint8_t *controls() const { return static_cast<uint8_t *>(data); }
    Slot *slotArray() const { return slotArrayOf(data, capacity); }

    static Slot *slotArrayOf(void *block, Counter n)
    {
        return reinterpret_cast<Slot *>(static_cast<uint8_t *>(block) + size_t(n) + hash_detail::Group::Width);
    }

    static uint64_t blockSize(Counter n) { return uint64_t(n) + hash_detail::Group::Width + (uint64_t(n) - 1) * sizeof(Slot); }

    static uint8_t tagOf(HashType h) { return uint8_t(h & 0x7f); }

    // Skips the division when the hash is already a position.
    Counter positionOf(HashType h) const { return h < capacity ? Counter(h) : Counter(h % capacity); }

    // A position reached by stepping past the last one, brought back to the start.
    Counter wrap(size_t pos) const { return Counter(pos >= capacity ? pos - capacity : pos); }

    // Positions 0 to 14 are mirrored behind the last one, so a group can start anywhere.
    void setControl(Counter pos, uint8_t value)
    {
        uint8_t *c = controls();
        c[pos] = value;
        if (pos < hash_detail::Group::Width - 1)
            c[size_t(capacity) + pos] = value;
    }

    // The byte after `pos`; after position capacity - 2 comes position 0 (the sentinel is skipped).
    uint8_t nextControl(Counter pos) const
    {
        const uint8_t *c = controls();
        return size_t(pos) + 2 == capacity ? c[capacity] : c[pos + 1];
    }

    void resetControls()
    {
        std::memset(data, CONTROL_EMPTY, size_t(capacity) + hash_detail::Group::Width);
        controls()[capacity - 1] = CONTROL_SENTINEL;
    }

    void forgetStorage()
    {
        data = nullptr;
        count = 0;
        capacity = 0;
    }

    bool matches(Counter pos, const Key &key, HashType h) const
    {
        const Slot &slot = slotArray()[pos];
        return slot.hash == h && Traits::equal(slot.key, key);
    }

    // Walks the probe of home position `p` group by group (wrapping through the mirror), offering
    // each position whose byte equals `tag` to `isMatch` (but the home position itself when
    // `homeDone` says the caller compared it already); `isLast(i, group)` ends the walk after a
    // group. Returns the matched position, MAX_INDEX after the last group or after `capacity`
    // bytes.
    template <typename IsMatch, typename IsLast>
    Counter probe(Counter p, uint8_t tag, bool homeDone, IsMatch &&isMatch, IsLast &&isLast) const
    {
        const uint8_t *c = controls();
        Counter i = p;
        uint32_t skip = homeDone ? 1u : 0u;
        for (size_t scanned = 0; scanned < capacity; scanned += hash_detail::Group::Width) {
            const hash_detail::Group group(c + i);
            for (uint32_t m = group.match(tag) & ~skip; m; m &= m - 1) {
                const Counter pos = wrap(size_t(i) + hash_detail::lowestBit(m));
                if (isMatch(pos))
                    return pos;
            }
            if (isLast(i, group))
                return MAX_INDEX;
            skip = 0;
            i = wrap(size_t(i) + hash_detail::Group::Width);
        }
        return MAX_INDEX;
    }

    // The position of `key`, or MAX_INDEX; `home` receives its home position.
    Counter locate(const Key &key, Counter &home) const
    {
        if (!data)
            return MAX_INDEX;
        const HashType h = Traits::hash(key);
        home = positionOf(h);
        return findIndex(key, h, home);
    }

    // The home position alone first: when the processor guesses that the key sits there, it
    // loads the slot while the control byte is still on its way, which outweighs the guesses it
    // gets wrong. The prefetch does the same for a key further along the first group.
    Counter findIndex(const Key &key, HashType h, Counter p) const
    {
        KORVANE_ASSERT(data);
        const uint8_t tag = tagOf(h);
        __builtin_prefetch(slotArray() + p);
        if (controls()[p] == tag && matches(p, key, h))
            return p;
        return probe(p, tag, true, [&](Counter i) { return matches(i, key, h); },
                     [](Counter, const hash_detail::Group &group) { return group.match(CONTROL_EMPTY) != 0; });
    }

    static uint32_t emptyMask(const hash_detail::Group &group) { return group.match(CONTROL_EMPTY); }

    static uint32_t emptyOrPendingMask(const hash_detail::Group &group)
    {
        return group.match(CONTROL_EMPTY) | group.match(CONTROL_PENDING);
    }

    // The first position on the probe from `home` whose byte `mask` selects; there must be one.
    template <typename Mask>
    Counter firstOnProbe(Counter home, Mask &&mask) const
    {
        const uint8_t *c = controls();
        Counter i = home;
        for (;;) {
            const uint32_t m = mask(hash_detail::Group(c + i));
            if (m)
                return wrap(size_t(i) + hash_detail::lowestBit(m));
            i = wrap(size_t(i) + hash_detail::Group::Width);
        }
    }

    // Visits each full slot of `table` in slot order, counting down its entries; `preview` sees
    // the full slots of the next group before those of the current one are visited.
    template <typename Visit, typename Preview = void (*)(Counter)>
    static void traverse_full_slots(const HashTable &table, Visit &&visit, Preview &&preview = [](Counter) {})
    {
        walkFullSlots(table.controls(), table.capacity, table.count, visit, preview, [](Counter remaining) {
            KORVANE_ASSERT(remaining > 0 && "Korvane::Hash::traverse_full_slots: hash was broken");
        });
    }

    // The walk shared by traverse_full_slots and rehash, which report a broken count each in
    // its own words through `check`. Placing entries by hash lands on random positions; the
    // preview of the next group lets those cache misses overlap.
    template <typename Visit, typename Preview, typename Check>
    static void walkFullSlots(const uint8_t *controls, Counter n, Counter entries, Visit &visit, Preview &preview, Check &&check)
    {
        constexpr size_t Width = hash_detail::Group::Width;
        Counter remaining = entries;
        uint32_t full = hash_detail::Group(controls).matchFull();
        for (size_t i = 0; i < n; i += Width) {
            const uint32_t next = i + Width < n ? hash_detail::Group(controls + i + Width).matchFull() : 0;
            for (uint32_t m = next; m; m &= m - 1)
                preview(Counter(i + Width + hash_detail::lowestBit(m)));
            for (uint32_t m = full; m; m &= m - 1) {
                check(remaining);
                visit(Counter(i + hash_detail::lowestBit(m)));
                if (--remaining == 0)
                    return;
            }
            full = next;
        }
    }

    // Starts loading the home position of a hash that is about to be placed.
    void prefetchHome(const hash_detail::Reducer &reduce, HashType h) const
    {
        const auto home = size_t(reduce(h));
        __builtin_prefetch(controls() + home, 1);
        __builtin_prefetch(slotArray() + home, 1);
    }

    // Puts an entry that cannot be present yet at the first empty byte of its probe, by its
    // stored hash and without comparing keys, as copies and rehashes do; returns its position.
    template <typename S>
    Counter placeUnique(const hash_detail::Reducer &reduce, S &&slot)
    {
        const HashType h = slot.hash;
        const Counter pos = firstOnProbe(Counter(reduce(h)), emptyMask);
        new (slotArray() + pos) Slot(std::forward<S>(slot));
        setControl(pos, tagOf(h));
        return pos;
    }

    void destroyEntries()
    {
        if constexpr (!std::is_trivially_destructible_v<Slot>) {
            Slot *all = slotArray();
            traverse_full_slots(*this, [&](Counter index) { all[index].~Slot(); });
        }
    }

    static uint64_t roundCapacity(uint64_t capacity)
    {
        capacity = (capacity + MinCapacity - 1) & ~uint64_t(MinCapacity - 1);
        KORVANE_ASSERT((capacity & (MinCapacity - 1)) == 0);
        return capacity;
    }

    // Grows after an insertion that reached 85 % load; returns the new position of `keep`.
    Counter growIfFull(Counter keep)
    {
        if (uint64_t(count) * 100 < uint64_t(capacity) * 85)
            return keep;
        const uint64_t grown = capacity < MinCapacity ? MinCapacity : roundCapacity(uint64_t(capacity) + capacity / 2);
        const uint64_t new_capacity = grown < get_max_size() ? grown : get_max_size();
        KORVANE_ASSERT(size_t(new_capacity) < get_max_size() && "Hash::grow_to: capacity limit");
        return rehash(Counter(new_capacity), keep);
    }

    void allocateStorage(Counter n)
    {
        KORVANE_ASSERT(n >= MinCapacity);
        data = Memory::allocate(blockSize(n));
        capacity = n;
        resetControls();
    }

    // Moves every entry into a table of `n` positions and returns the new index of slot `keep`.
    Counter rehash(Counter n, Counter keep)
    {
        KORVANE_ASSERT(n >= MinCapacity);
        if (data && Memory::tryReallocate(data, blockSize(n)))
            return rehashInPlace(n, keep);
        void *old = data;
        const Counter oldCapacity = capacity;
        allocateStorage(n);
        if (!old)
            return keep;
        Slot *from = slotArrayOf(old, oldCapacity);
        const hash_detail::Reducer reduce(n);
        Counter kept = keep;
        auto place = [&](Counter index) {
            const Counter pos = placeUnique(reduce, std::move(from[index]));
            from[index].~Slot();
            if (index == keep)
                kept = pos;
        };
        auto preview = [&](Counter index) { prefetchHome(reduce, from[index].hash); };
        walkFullSlots(static_cast<const uint8_t *>(old), oldCapacity, count, place, preview, [](Counter remaining) {
            KORVANE_ASSERT(remaining > 0 && "Korvane::Hash::rehash: hash was broken");
        });
        Memory::deallocate(old);
        return kept;
    }

    // The block grew at the same address: the slots move up behind the longer control array,
    // every entry becomes pending at its old position and is then placed for the new capacity.
    Counter rehashInPlace(Counter n, Counter keep)
    {
        uint8_t *c = controls();
        const Counter oldCapacity = capacity;
        Slot *from = slotArrayOf(data, oldCapacity);
        Slot *to = slotArrayOf(data, n);
        for (Counter i = oldCapacity - 1; i-- > 0;) {
            if (hash_detail::isFull(c[i]))
                hash_detail::relocateSlot(from + i, to + i);
        }
        for (Counter i = 0; i < oldCapacity; ++i)
            c[i] = hash_detail::isFull(c[i]) ? CONTROL_PENDING : CONTROL_EMPTY;
        std::memset(c + oldCapacity, CONTROL_EMPTY, size_t(n - oldCapacity) + hash_detail::Group::Width);
        capacity = n;
        c[n - 1] = CONTROL_SENTINEL;
        std::memcpy(c + n, c, hash_detail::Group::Width - 1);
        return placePending(0, n, keep);
    }

    // Places each pending entry of `length` positions from `start`, in order, at the first empty
    // or pending byte of its probe, swapping with a pending one found there; returns where the
    // entry of slot `keep` ends up.
    Counter placePending(Counter start, size_t length, Counter keep)
    {
        uint8_t *c = controls();
        Slot *all = slotArray();
        const hash_detail::Reducer reduce(capacity);
        for (size_t step = 0; step < length; ++step) {
            const Counter pos = wrap(size_t(start) + step);
            while (c[pos] == CONTROL_PENDING) {
                const HashType h = all[pos].hash;
                const Counter target = firstOnProbe(Counter(reduce(h)), emptyOrPendingMask);
                if (target == pos) {
                    setControl(pos, tagOf(h));
                } else if (c[target] == CONTROL_EMPTY) {
                    hash_detail::relocateSlot(all + pos, all + target);
                    setControl(target, tagOf(h));
                    setControl(pos, CONTROL_EMPTY);
                    if (keep == pos)
                        keep = target;
                } else {
                    hash_detail::swapSlots(all + pos, all + target);
                    setControl(target, tagOf(h));
                    if (keep == pos)
                        keep = target;
                    else if (keep == target)
                        keep = pos;
                }
            }
        }
        return keep;
    }

    // Erases the entry at `pos`, whose home position is `home`.
    void eraseAt(Counter pos, Counter home)
    {
        Slot *slot = slotArray() + pos;
        --count;
        if (count == 0) {
            resetControls();
            slot->~Slot();
            return;
        }
        const bool chainEnds = nextControl(pos) == CONTROL_EMPTY;
        setControl(pos, chainEnds ? CONTROL_EMPTY : CONTROL_DELETED);
        slot->~Slot();
        if (!chainEnds & mayNeedCleaning(home))
            cleanChainIfLong(home);
    }

    // False when the chain from `home` surely stays below every cleaning threshold: it ends
    // within the first group, so it is shorter than 16 with fewer deleted bytes, and the load
    // with those deleted bytes stays below 85 %. One group read tells, without a branch on the
    // data, so the common erase costs no misprediction.
    bool mayNeedCleaning(Counter home) const
    {
        const hash_detail::Group group(controls() + home);
        const uint32_t empty = group.match(CONTROL_EMPTY);
        const uint32_t beforeEmpty = (empty & (0u - empty)) - 1;
        const auto deleted = uint64_t(__builtin_popcount(group.match(CONTROL_DELETED) & beforeEmpty));
        return (empty == 0) | ((uint64_t(count) + deleted) * 100 >= uint64_t(capacity) * 85);
    }

    // Measures the probe chain from `home` to its first empty byte and, when deleted bytes have
    // piled up on it, makes them empty and re-places the chain's entries.
    void cleanChainIfLong(Counter home)
    {
        const uint8_t *c = controls();
        size_t total = 0;
        size_t length = capacity;
        Counter i = home;
        for (size_t scanned = 0; scanned < capacity; scanned += hash_detail::Group::Width) {
            const hash_detail::Group group(c + i);
            const uint32_t deleted = group.match(CONTROL_DELETED);
            const uint32_t empty = group.match(CONTROL_EMPTY);
            if (empty) {
                const uint32_t first = hash_detail::lowestBit(empty);
                total += size_t(__builtin_popcount(deleted & ((1u << first) - 1)));
                length = scanned + first;
                break;
            }
            total += size_t(__builtin_popcount(deleted));
            i = wrap(size_t(i) + hash_detail::Group::Width);
        }
        const uint64_t n = capacity;
        const bool clean = (total > 0 && (n == 0 || (uint64_t(count) + total) * 100 >= n * 85))
                           || (total > 1 && length == n) || (total > 32 && (length >= n / 2 || length > 128));
        if (!clean)
            return;
        const Counter start = length == n ? 0 : home;
        for (size_t step = 0; step < length; ++step) {
            const Counter pos = wrap(size_t(start) + step);
            if (hash_detail::isFull(c[pos]))
                setControl(pos, CONTROL_PENDING);
            else if (c[pos] == CONTROL_DELETED)
                setControl(pos, CONTROL_EMPTY);
        }
        placePending(start, length, MAX_INDEX);
    }

    void *data = nullptr;
    Counter count = 0;
    Counter capacity = 0;
};

// The engine's hash set.
template <typename Key, typename Counter = unsigned int>
class Hash : public HashTable<Key, hash_detail::SetSlot<Key>, Counter>
{
    using Base = HashTable<Key, hash_detail::SetSlot<Key>, Counter>;

public:
    using typename Base::iterator;

    using Base::Base;

    // Finds the key or adds it; never grows the table for a key that is present.
    iterator insert(const Key &key) { return this->iteratorAt(this->findOrInsert(key)); }
    iterator insert(Key &&key) { return this->iteratorAt(this->findOrInsert(std::move(key))); }
};

template <typename Key, typename Counter = unsigned int>
using HashSet = Hash<Key, Counter>;

static_assert(sizeof(hash_detail::SetSlot<int>) == 8);
static_assert(sizeof(hash_detail::SetSlot<QString>) == 16);
static_assert(sizeof(hash_detail::SetSlot<QLatin1String>) == 24);
static_assert(sizeof(hash_detail::SetSlot<String>) == 32);

} // namespace Korvane
