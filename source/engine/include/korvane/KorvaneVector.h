#pragma once

#include <korvane/Assert.h>
#include <korvane/KorvaneMemory.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

// The engine's growable arrays. Their layout (data, length, capacity) and their growth rules
// are shared with the engine and editor-core libraries, which hand these vectors back and
// forth, so neither may change.

namespace Korvane {

// The storage steps of every vector: blocks from the engine allocator and the construction,
// copy, move and destruction of runs of elements in index order. Plain (trivially copyable)
// elements are copied as bytes and need no destruction.
class VectorAllocator
{
public:
    template <typename T>
    static constexpr bool isPlain = std::is_trivially_copyable_v<T>;

    template <typename T>
    static T *allocate(uint64_t count)
    {
        return static_cast<T *>(Memory::allocate(count * sizeof(T)));
    }

    static bool tryReallocate(void *block, uint64_t bytes) { return Memory::tryReallocate(block, bytes); }

    static void deallocate(void *block) { Memory::deallocate(block); }

    // Default-initialises: plain elements keep whatever the storage held.
    template <typename T>
    static void construct(T *items, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            new (items + i) T;
    }

    template <typename T>
    static void construct(T *items, size_t count, const T &value)
    {
        for (size_t i = 0; i < count; ++i)
            new (items + i) T(value);
    }

    template <typename T>
    static void copy(T *to, const T *from, size_t count)
    {
        if constexpr (isPlain<T>) {
            if (count)
                std::memcpy(static_cast<void *>(to), static_cast<const void *>(from), count * sizeof(T));
        } else {
            for (size_t i = 0; i < count; ++i)
                new (to + i) T(from[i]);
        }
    }

    // Moves `count` elements into uninitialised storage and destroys them at their old place.
    template <typename T>
    static void relocate(T *to, T *from, size_t count)
    {
        if constexpr (isPlain<T>) {
            copy(to, from, count);
        } else {
            for (size_t i = 0; i < count; ++i)
                new (to + i) T(std::move(from[i]));
            destroy(from, count);
        }
    }

    template <typename T>
    static void destroy(T *items, size_t count)
    {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (size_t i = 0; i < count; ++i)
                items[i].~T();
        }
    }
};

// A contiguous growable array that owns its elements and its heap block. Storage that begins
// right after the three fields is inline storage (a VectorStack's): it is never offered to the
// allocator.
template <typename T, typename Counter = int, typename Allocator = VectorAllocator>
class Vector
{
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T &;
    using const_reference = const T &;
    using Iterator = T *;
    using ConstIterator = const T *;
    using iterator = Iterator;
    using const_iterator = ConstIterator;

    // An output iterator for copy algorithms: each element assigned to it is appended,
    // converted to T when it has another type (a string to its character pointer, say).
    class Inserter
    {
    public:
        using iterator_category = std::output_iterator_tag;
        using value_type = void;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = void;

        explicit Inserter(Vector &target)
            : target_(&target)
        {
        }

        template <typename U, typename = std::enable_if_t<!std::is_same_v<std::decay_t<U>, Inserter>>>
        Inserter &operator=(U &&value)
        {
            if constexpr (std::is_same_v<std::decay_t<U>, T>)
                target_->append(std::forward<U>(value));
            else
                target_->append(T(std::forward<U>(value)));
            return *this;
        }

        Inserter &operator*() { return *this; }
        Inserter &operator++() { return *this; }
        Inserter &operator++(int) { return *this; }

    private:
        Vector *target_;
    };

    Vector() = default;

    explicit Vector(size_t size) { resize(size); }

    Vector(size_t size, const T &value) { resize(size, value); }

    Vector(const Vector &other) { append(other); }

    Vector(std::initializer_list<T> items)
        : Vector(items.begin(), items.end())
    {
    }

    // A contiguous range [first, last), copied into storage of exactly its size.
    Vector(const T *first, const T *last) { appendExactly(first, size_t(last - first)); }

    Vector(Vector &&other) noexcept { takeFrom(other); }

    ~Vector()
    {
        static_assert(std::is_standard_layout_v<Vector>);
        static_assert(offsetof(Vector, data) == 0);
        static_assert(offsetof(Vector, length) == sizeof(T *));
        static_assert(offsetof(Vector, capacity) == sizeof(T *) + sizeof(Counter));
        static_assert(std::is_integral_v<Counter>);
        Allocator::destroy(data, size_t(length));
        releaseHeapBlock();
    }

    Vector &operator=(const Vector &other)
    {
        if (this == &other)
            return *this;
        clear();
        appendExactly(other.data, size_t(other.length));
        return *this;
    }

    Vector &operator=(Vector &&other) noexcept
    {
        if (this == &other)
            return *this;
        clear();
        // Taking over a heap block replaces ours; inline elements move into our storage.
        if (!other.usesInlineStorage())
            releaseHeapBlock();
        takeFrom(other);
        return *this;
    }

    bool operator==(const Vector &other) const
    {
        if (length != other.length)
            return false;
        for (size_t i = 0; i < size_t(length); ++i) {
            if (!(data[i] == other.data[i]))
                return false;
        }
        return true;
    }

    bool operator!=(const Vector &other) const { return !(*this == other); }

    Counter size() const { return length; }
    Counter getCapacity() const { return capacity; }
    bool empty() const { return length == 0; }
    static constexpr size_t getMaxSize() { return size_t(std::numeric_limits<Counter>::max()); }

    const T &at(size_t index) const
    {
        KORVANE_ASSERT(index < size_t(length) && "Vector::at(): bad index");
        return data[index];
    }

    T &at(size_t index)
    {
        KORVANE_ASSERT(index < size_t(length) && "Vector::at(): bad index");
        return data[index];
    }

    const T &get(size_t index) const
    {
        KORVANE_ASSERT(index < size_t(length) && "Vector::get(): bad index");
        return data[index];
    }

    const T &operator[](size_t index) const
    {
        KORVANE_ASSERT(index < size_t(length) && "Vector::operator[]: bad index");
        return data[index];
    }

    T &operator[](size_t index)
    {
        KORVANE_ASSERT(index < size_t(length) && "Vector::operator[]: bad index");
        return data[index];
    }

    const T &first() const { return (*this)[0]; }
    T &first() { return (*this)[0]; }
    const T &last() const { return (*this)[size_t(length) - 1]; }
    T &last() { return (*this)[size_t(length) - 1]; }

    Iterator begin() { return data; }
    Iterator end() { return data + length; }
    ConstIterator begin() const { return data; }
    ConstIterator end() const { return data + length; }

    bool contains(const T &value) const { return findIndex(value) >= 0; }

    // The index of the first element equal to `value`, or -1.
    int64_t findIndex(const T &value) const
    {
        for (size_t i = 0; i < size_t(length); ++i) {
            if (data[i] == value)
                return int64_t(i);
        }
        return -1;
    }

    void append(const T &value) { appendValue(value); }
    void append(T &&value) { appendValue(std::move(value)); }

    void append(const Vector &v)
    {
        KORVANE_ASSERT(getMaxSize() >= size_t(length) + v.size() && "Vector::append: Counter is small");
        const size_t count = size_t(v.length);
        reserve(size_t(length) + count);
        // Read v.data only now: appending a vector to itself may have moved it.
        Allocator::copy(data + length, v.data, count);
        length += Counter(count);
    }

    // Appends each element of [first, last), converted to T; a range of known size is
    // reserved for at once.
    template <typename InputIterator>
    void append(InputIterator first, InputIterator last)
    {
        using Category = typename std::iterator_traits<InputIterator>::iterator_category;
        if constexpr (std::is_base_of_v<std::forward_iterator_tag, Category>)
            reserve(size_t(length) + size_t(std::distance(first, last)));
        std::copy(first, last, Inserter(*this));
    }

    void appendFast(const T &value)
    {
        KORVANE_ASSERT(capacity >= (length + 1) && "Vector::appendFast()");
        new (data + length) T(value);
        ++length;
    }

    void appendFast(T &&value)
    {
        KORVANE_ASSERT(capacity >= (length + 1) && "Vector::appendFast()");
        new (data + length) T(std::move(value));
        ++length;
    }

    void appendFast(const Vector &v)
    {
        KORVANE_ASSERT(capacity >= (length + v.size()) && "Vector::appendFast()");
        Allocator::copy(data + length, v.data, size_t(v.length));
        length += v.length;
    }

    // Takes the elements of `v`, which is left empty with its storage.
    void appendFast(Vector &&v)
    {
        KORVANE_ASSERT(capacity >= (length + v.size()) && "Vector::appendFast()");
        Allocator::relocate(data + length, v.data, size_t(v.length));
        length += v.length;
        v.length = 0;
    }

    // Standard-library spelling of append, so std::back_inserter works.
    void push_back(const T &value) { append(value); }
    void push_back(T &&value) { append(std::move(value)); }

    Inserter inserter() { return Inserter(*this); }

    // Room for at least `size` elements, with the growth slack of append.
    void reserve(size_t size)
    {
        KORVANE_ASSERT(getMaxSize() >= size && "Vector::reserve: Counter is small");
        if (size_t(capacity) >= size)
            return;
        grow_to(size);
    }

    // Room for exactly `size` elements unless there already is enough.
    void allocate(size_t size)
    {
        KORVANE_ASSERT(getMaxSize() >= size && "Vector::allocate: Counter is small");
        if (size_t(capacity) >= size)
            return;
        reallocate(size, [](T *) {});
    }

    // New elements are default-initialised: plain ones keep what the storage held.
    void resize(size_t size)
    {
        KORVANE_ASSERT(getMaxSize() >= size && "Vector::resize: Counter is small");
        resizeTo(size, [](T *items, size_t count) { Allocator::construct(items, count); });
    }

    // Afterwards every element equals `value`.
    void resize(size_t size, const T &value)
    {
        KORVANE_ASSERT(getMaxSize() >= size && "Vector::resize: Counter is small");
        if (isElement(&value)) {
            const T copy(value);
            resize(size, copy);
            return;
        }
        const size_t kept = size < size_t(length) ? size : size_t(length);
        for (size_t i = 0; i < kept; ++i)
            data[i] = value;
        resizeTo(size, [&value](T *items, size_t count) { Allocator::construct(items, count, value); });
    }

    // Removes `size` elements at `pos`; later elements move down in order.
    void remove(size_t pos, size_t size = 1)
    {
        KORVANE_ASSERT(pos < size_t(length) && "Vector::remove(): bad position");
        KORVANE_ASSERT(pos + size <= size_t(length) && "Vector::remove(): bad size");
        if (size == 0)
            return;
        const size_t tail = size_t(length) - pos - size;
        if constexpr (Allocator::template isPlain<T>) {
            if (tail)
                std::memmove(static_cast<void *>(data + pos), static_cast<const void *>(data + pos + size),
                             tail * sizeof(T));
        } else {
            for (size_t i = pos; i < pos + tail; ++i)
                data[i] = std::move(data[i + size]);
            Allocator::destroy(data + pos + tail, size);
        }
        length -= Counter(size);
    }

    // Removes the last element.
    void remove()
    {
        KORVANE_ASSERT(length > 0 && "Vector::remove(): bad length");
        --length;
        Allocator::destroy(data + length, 1);
    }

    // Removes the element at `pos` by moving the last one into its place (order not kept).
    void removeFast(size_t pos)
    {
        KORVANE_ASSERT(pos < size_t(length) && "Vector::removeFast(): bad position");
        --length;
        if (pos != size_t(length))
            data[pos] = std::move(data[length]);
        Allocator::destroy(data + length, 1);
    }

    T takeLast()
    {
        KORVANE_ASSERT(length > 0 && "Vector::takeLast(): bad length");
        T result(std::move(data[length - 1]));
        remove();
        return result;
    }

    // Removes [first, last) and returns an iterator to where it began. An empty range removes
    // nothing, so the erase(std::remove_if(...), end()) idiom works when nothing matched.
    Iterator erase(ConstIterator first, ConstIterator last)
    {
        const size_t pos = size_t(first - data);
        if (first != last)
            remove(pos, size_t(last - first));
        return data + pos;
    }

    // Destroys the elements; the storage stays for reuse.
    void clear()
    {
        Allocator::destroy(data, size_t(length));
        length = 0;
    }

    // Destroys the elements and gives up the storage.
    void destroy()
    {
        clear();
        releaseHeapBlock();
        forgetStorage();
    }

protected:
    // For VectorStack: starts on the given inline storage.
    Vector(T *inlineStorage, Counter inlineCapacity)
        : data(inlineStorage)
        , capacity(inlineCapacity)
    {
    }

    // Where a VectorStack's inline storage begins: right after the three fields.
    static constexpr size_t inlineOffset()
    {
        const size_t fields = sizeof(T *) + 2 * sizeof(Counter);
        return (fields + alignof(T) - 1) / alignof(T) * alignof(T);
    }

    // Copies `count` elements behind the last one into storage of exactly the total size.
    void appendExactly(const T *items, size_t count)
    {
        allocate(size_t(length) + count);
        Allocator::copy(data + length, items, count);
        length += Counter(count);
    }

    T *data = nullptr;
    Counter length = 0;
    Counter capacity = 0;

private:
    const T *inlineStorage() const
    {
        return reinterpret_cast<const T *>(reinterpret_cast<const char *>(this) + inlineOffset());
    }

    bool usesInlineStorage() const { return data == inlineStorage(); }

    bool isElement(const T *item) const { return item >= data && item < data + length; }

    void releaseHeapBlock()
    {
        if (!usesInlineStorage())
            Allocator::deallocate(data);
    }

    void forgetStorage()
    {
        data = nullptr;
        length = 0;
        capacity = 0;
    }

    // A heap block (or none) is taken over, leaving `other` without storage; inline elements
    // move into storage of at least their number (exactly theirs when this one has none).
    // Expects this vector to be empty.
    void takeFrom(Vector &other)
    {
        if (!other.usesInlineStorage()) {
            data = other.data;
            length = other.length;
            capacity = other.capacity;
            other.forgetStorage();
            return;
        }
        // Only a VectorStack's storage begins right behind its fields; a plain Vector's block
        // comes from the engine allocator, whose header lies right before the block, so a plain
        // Vector never gets here. GCC cannot see that and, where it knows the size of a plain
        // moved-from vector (one returned by value, one in a hash slot held in a buffer), warns
        // of this branch as a read past its end.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
        allocate(size_t(other.length));
        Allocator::relocate(data, other.data, size_t(other.length));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        length = other.length;
        other.length = 0;
    }

    // Exact storage for `size` elements; `constructNew` builds the ones beyond `length`.
    template <typename ConstructNew>
    void resizeTo(size_t size, ConstructNew &&constructNew)
    {
        allocate(size);
        if (size > size_t(length))
            constructNew(data + length, size - size_t(length));
        else
            Allocator::destroy(data + size, size_t(length) - size);
        length = Counter(size);
    }

    template <typename U>
    void appendValue(U &&value)
    {
        if (length < capacity) {
            new (data + length) T(std::forward<U>(value));
            ++length;
            return;
        }
        // `value` may be an element of this vector: it is copied into the new storage before
        // the old elements move and their block is released.
        grow_to(size_t(length) + 1, [&value](T *slot) { new (slot) T(std::forward<U>(value)); });
        ++length;
    }

    void grow_to(size_t size)
    {
        grow_to(size, [](T *) {});
    }

    // Grows to m + m/2 + 1 elements (at most getMaxSize()) for a needed size m; `constructAtEnd`
    // builds the element at index `length` of the new storage before the old ones move.
    template <typename ConstructAtEnd>
    void grow_to(size_t size, ConstructAtEnd &&constructAtEnd)
    {
        KORVANE_ASSERT(size_t(capacity) < getMaxSize() && "Vector::grow_to: capacity limit");
        const uint64_t needed = size;
        const uint64_t slack = needed / 2 + 1;
        const uint64_t maxSize = getMaxSize();
        reallocate(needed > maxSize - slack ? maxSize : needed + slack, constructAtEnd);
    }

    // Storage for exactly `newCapacity` elements: the heap block grows in place when the
    // allocator allows, otherwise the elements move to a new block in index order.
    template <typename ConstructAtEnd>
    void reallocate(uint64_t newCapacity, ConstructAtEnd &&constructAtEnd)
    {
        const bool heapBlock = data && !usesInlineStorage();
        if (heapBlock && Allocator::tryReallocate(data, newCapacity * sizeof(T))) {
            capacity = Counter(newCapacity);
            constructAtEnd(data + length);
            return;
        }
        T *block = Allocator::template allocate<T>(newCapacity);
        // An element whose making throws (memory out for its own contents) leaves the vector as
        // it was, and the new block is not lost.
        try {
            constructAtEnd(block + length);
        } catch (...) {
            Allocator::deallocate(block);
            throw;
        }
        Allocator::relocate(block, data, size_t(length));
        releaseHeapBlock();
        data = block;
        capacity = Counter(newCapacity);
    }
};

// A vector with inline storage for N elements, so small contents never touch the heap. Once it
// has moved to a heap block it returns to the inline storage only through destroy().
template <typename T, size_t N, typename Counter = int>
class VectorStack : public Vector<T, Counter>
{
    using Base = Vector<T, Counter>;

public:
    VectorStack()
        : Base(reinterpret_cast<T *>(stack_), Counter(N))
    {
        static_assert(N > 0 && N <= Base::getMaxSize());
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
        static_assert(offsetof(VectorStack, stack_) == Base::inlineOffset(),
                      "the inline storage must begin right after the three fields");
#pragma GCC diagnostic pop
        constexpr size_t used = Base::inlineOffset() + N * sizeof(T);
        static_assert(sizeof(VectorStack) == (used + alignof(VectorStack) - 1) / alignof(VectorStack) * alignof(VectorStack),
                      "a VectorStack is its fields followed by N elements");
    }

    VectorStack(const VectorStack &other)
        : VectorStack()
    {
        Base::append(other);
    }

    explicit VectorStack(const Base &other)
        : VectorStack()
    {
        Base::append(other);
    }

    VectorStack(std::initializer_list<T> items)
        : VectorStack()
    {
        Base::appendExactly(items.begin(), items.size());
    }

    VectorStack(VectorStack &&other) noexcept
        : VectorStack()
    {
        Base::operator=(std::move(other));
    }

    VectorStack &operator=(const VectorStack &other)
    {
        Base::operator=(other);
        return *this;
    }

    VectorStack &operator=(const Base &other)
    {
        Base::operator=(other);
        return *this;
    }

    VectorStack &operator=(VectorStack &&other) noexcept
    {
        Base::operator=(std::move(other));
        return *this;
    }

    VectorStack &operator=(Base &&other) noexcept
    {
        Base::operator=(std::move(other));
        return *this;
    }

    // Destroys the elements, releases a heap block and goes back to the inline storage.
    void destroy()
    {
        Base::destroy();
        this->data = reinterpret_cast<T *>(stack_);
        this->capacity = Counter(N);
    }

private:
    alignas(T) unsigned char stack_[N * sizeof(T)];
};

} // namespace Korvane
