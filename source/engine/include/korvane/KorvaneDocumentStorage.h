#pragma once

#include <korvane/KorvaneMemory.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

// The storage of the document trees (Korvane::Json, Korvane::Xml): a document holds a node for
// every value or element, so each node's fields are as small as they can be. A text or a list
// is one word in its node; short texts live in that word.

namespace Korvane::detail {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "DocumentText tags its first byte");

// A zero-terminated text of known size (it may hold zero bytes). Up to MaxInline characters
// live in the text's own word; a longer text has a block of the engine allocator of its exact
// size. The word's first byte tells them apart: odd for a text in place (its size times two
// plus one, the characters after it), even for the block's address, which is aligned.
class DocumentText
{
public:
    static constexpr int MaxInline = 6;

    DocumentText() noexcept { setInline(0); }
    ~DocumentText() { release(); }
    DocumentText(const DocumentText &) = delete;
    DocumentText &operator=(const DocumentText &) = delete;

    DocumentText(DocumentText &&other) noexcept
    {
        std::memcpy(word_, other.word_, sizeof(word_));
        other.setInline(0);
    }

    DocumentText &operator=(DocumentText &&other) noexcept
    {
        if (&other != this) {
            release();
            std::memcpy(word_, other.word_, sizeof(word_));
            other.setInline(0);
        }
        return *this;
    }

    const char *get() const { return isInline() ? reinterpret_cast<const char *>(word_ + 1) : block(); }
    int size() const { return isInline() ? word_[0] >> 1 : int(Memory::getSize(block()) - 1); }
    bool empty() const { return word_[0] == 1; }

    // Replaces the text by `size` bytes of `text` (-1: up to its zero; null: empty). Throws
    // std::bad_alloc when memory runs out, leaving the text as it was.
    void assign(const char *text, int size = -1)
    {
        if (!text)
            size = 0;
        else if (size < 0)
            size = int(std::strlen(text));
        if (size <= MaxInline) {
            // Copied aside first: the text may be this one's own.
            unsigned char word[sizeof(word_)];
            if (size)
                std::memcpy(word + 1, text, size_t(size));
            release();
            std::memcpy(word_ + 1, word + 1, size_t(size));
            setInline(size);
            return;
        }
        char *copy = static_cast<char *>(Memory::allocate(uint64_t(size) + 1));
        std::memcpy(copy, text, size_t(size));
        copy[size] = '\0';
        release();
        std::memcpy(word_, &copy, sizeof(copy));
    }

    void clear()
    {
        release();
        setInline(0);
    }

private:
    bool isInline() const { return word_[0] & 1; }

    char *block() const
    {
        char *address;
        std::memcpy(&address, word_, sizeof(address));
        return address;
    }

    void setInline(int size)
    {
        word_[0] = static_cast<unsigned char>(size << 1 | 1);
        word_[1 + size] = '\0';
    }

    void release()
    {
        if (!isInline())
            Memory::deallocate(block());
    }

    // Aligned as the address it may hold, so leak checkers that look for addresses find it.
    alignas(char *) unsigned char word_[8];
};

inline bool operator==(const DocumentText &text, const char *other)
{
    const int size = text.size();
    return other ? std::strlen(other) == size_t(size) && std::memcmp(text.get(), other, size_t(size)) == 0 : size == 0;
}

// A list of items in one block of the engine allocator, its count and room at the front; an
// empty list has no block. Items must move without throwing.
template <typename T>
class DocumentList
{
public:
    DocumentList() noexcept = default;
    ~DocumentList() { clear(); }
    DocumentList(const DocumentList &) = delete;
    DocumentList &operator=(const DocumentList &) = delete;

    DocumentList(DocumentList &&other) noexcept
        : block_(std::exchange(other.block_, nullptr))
    {
    }

    DocumentList &operator=(DocumentList &&other) noexcept
    {
        if (&other != this) {
            clear();
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }

    uint32_t size() const { return block_ ? block_->size : 0; }
    bool empty() const { return size() == 0; }
    uint32_t capacity() const { return block_ ? block_->capacity : 0; }
    // The room after the next item is appended: grown by half again when it is full.
    uint32_t nextCapacity() const { return size() < capacity() ? capacity() : capacity() + capacity() / 2 + 1; }
    // The bytes of a block with room for `count` items.
    static uint64_t bytesFor(uint32_t count) { return sizeof(Block) + uint64_t(count) * sizeof(T); }

    T *begin() { return block_ ? block_->items() : nullptr; }
    T *end() { return begin() + size(); }
    const T *begin() const { return block_ ? block_->items() : nullptr; }
    const T *end() const { return begin() + size(); }
    T &operator[](size_t index) { return begin()[index]; }
    const T &operator[](size_t index) const { return begin()[index]; }
    T &back() { return end()[-1]; }

    // Makes room for `count` items in all. Throws std::bad_alloc, leaving the list as it was.
    void reserve(uint32_t count)
    {
        if (count <= capacity())
            return;
        if (block_ && Memory::tryReallocate(block_, bytesFor(count))) {
            block_->capacity = count;
            return;
        }
        auto *grown = new (Memory::allocate(bytesFor(count))) Block{size(), count};
        for (uint32_t i = 0; i < size(); ++i) {
            new (grown->items() + i) T(std::move(block_->items()[i]));
            block_->items()[i].~T();
        }
        Memory::deallocate(block_);
        block_ = grown;
    }

    // Appends an item, growing the room when it is full.
    template <typename... Args>
    T &emplace_back(Args &&...args)
    {
        reserve(nextCapacity());
        T *item = new (end()) T(std::forward<Args>(args)...);
        ++block_->size;
        return *item;
    }

    void erase(T *item)
    {
        std::move(item + 1, end(), item);
        end()[-1].~T();
        --block_->size;
    }

    // Drops the last items down to `count`.
    void truncate(uint32_t count)
    {
        while (size() > count)
            erase(end() - 1);
    }

    void clear()
    {
        if (!block_)
            return;
        truncate(0);
        Memory::deallocate(std::exchange(block_, nullptr));
    }

private:
    struct Block
    {
        uint32_t size;
        uint32_t capacity;

        T *items() { return reinterpret_cast<T *>(this + 1); }
    };
    static_assert(alignof(T) <= sizeof(Block), "items follow the block's count and room");

    Block *block_ = nullptr;
};

} // namespace Korvane::detail
