#pragma once

#include <korvane/Assert.h>

#include <atomic>
#include <type_traits>
#include <utility>

namespace Korvane {

// The reference-counted base of engine objects (images, nodes, materials, ...), held through
// Ptr handles. An object is born with no references, must live on the heap, and is deleted
// when its last handle lets go. Its owner may declare it gone earlier (a node removed from its
// world); handles that still hold it then test null, while the memory stays until they let go.
class APIInterface
{
public:
    APIInterface(const APIInterface &) = delete;
    APIInterface &operator=(const APIInterface &) = delete;

    static void counterInc(APIInterface *interface);
    // Deletes the object when the last reference goes.
    static void counterDec(APIInterface *interface);

    int getCounter() const { return counter_.load(std::memory_order_relaxed); }

    bool isGone() const { return object_ == nullptr; }
    void markGone() { object_ = nullptr; }

protected:
    APIInterface() = default;
    virtual ~APIInterface();

private:
    // The engine object behind the interface, null once it is gone.
    void *object_ = this;
    std::atomic<int> counter_{0};
};

// A handle on an engine object: each handle holds one reference.
template <typename T>
class Ptr
{
public:
    Ptr() = default;

    // Takes a new reference to `object` (may be null).
    explicit Ptr(T *object)
        : interface_(object)
    {
        acquire();
    }

    Ptr(const Ptr &other)
        : interface_(other.interface_)
    {
        acquire();
    }

    Ptr(Ptr &&other) noexcept
        : interface_(std::exchange(other.interface_, nullptr))
    {
    }

    // A handle on a derived class is a handle on its base.
    template <typename U, std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>, int> = 0>
    Ptr(const Ptr<U> &other)
        : interface_(other.interface_)
    {
        acquire();
    }

    // A handle on a base class becomes one on the derived class T when T::convertible accepts
    // the object, and empty otherwise.
    template <typename U, std::enable_if_t<std::is_base_of_v<U, T> && !std::is_same_v<T, U>, int> = 0>
    explicit Ptr(const Ptr<U> &other)
        : Ptr(other && T::convertible(other.raw()) ? static_cast<T *>(other.raw()) : nullptr)
    {
    }

    // Checked here rather than at the class, so that a handle of a type only declared may appear
    // in declarations.
    ~Ptr()
    {
        static_assert(std::is_base_of_v<APIInterface, T>, "Ptr holds engine objects");
        clear();
    }

    Ptr &operator=(const Ptr &other)
    {
        Ptr copy(other);
        std::swap(interface_, copy.interface_);
        return *this;
    }

    Ptr &operator=(Ptr &&other) noexcept
    {
        if (this != &other) {
            clear();
            interface_ = std::exchange(other.interface_, nullptr);
        }
        return *this;
    }

    // Lets go of the object.
    void clear()
    {
        if (interface_)
            APIInterface::counterDec(std::exchange(interface_, nullptr));
    }

    // True when there is no object, or the object is gone.
    bool isNull() const { return !interface_ || interface_->isGone(); }
    explicit operator bool() const { return !isNull(); }

    // The object, or null where isNull() holds.
    T *raw() const { return isNull() ? nullptr : static_cast<T *>(interface_); }

    T *get() const
    {
        KORVANE_ASSERT(!isNull());
        return static_cast<T *>(interface_);
    }

    T *operator->() const { return get(); }

private:
    template <typename U>
    friend class Ptr;

    void acquire()
    {
        if (interface_)
            APIInterface::counterInc(interface_);
    }

    APIInterface *interface_ = nullptr;
};

} // namespace Korvane
