#pragma once

#include <korvane/KorvaneHashFunctions.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

// Engine callbacks: small heap objects that bind a function, a function object or an object
// and member function (with optionally stored arguments) behind one virtual interface. The
// engine library calls their slots, so the order of the virtual operations is fixed:
// destructor, run(), hash, getNumArgs, run with the interface's arguments, run with the other
// argument count.
//
// Whoever receives a callback owns it and deletes it through CallbackBase. A run hands over to
// the bound function as its last step and touches nothing of the callback afterwards, so a
// callback may disconnect (and thereby delete) itself from within its own call.

namespace Korvane {

class EventConnection;

namespace detail {

// The fatal log line written when the argument-less run of a one- or two-argument interface
// is reached: a caller used the wrong run form.
void reportAbstractRun(int line, const char *what);

} // namespace detail

// The root of every callback: no arguments.
class CallbackBase
{
public:
    CallbackBase() = default;
    CallbackBase(const CallbackBase &) = delete;
    CallbackBase &operator=(const CallbackBase &) = delete;
    // Tells the connection it belongs to first, so the connection forgets its subscription.
    virtual ~CallbackBase();

    virtual void run() = 0;
    // The 32-bit identity of what is bound; events disconnect by it.
    virtual uint32_t hash() const = 0;
    virtual int getNumArgs() const { return 0; }

    // The subscription this callback belongs to, or null.
    EventConnection *connection = nullptr;

protected:
    // True while the callback belongs to a connection that is switched off: every run is skipped.
    bool isSuppressed() const;
};

// The interface of callbacks that take one argument.
template <typename A1>
class CallbackBase1 : public CallbackBase
{
public:
    void run() override { detail::reportAbstractRun(139, "CallbackBase1::run(): called"); }
    int getNumArgs() const override { return 1; }
    virtual void run(A1 a1) = 0;
};

// The interface of callbacks that take two arguments.
template <typename A1, typename A2>
class CallbackBase2 : public CallbackBase
{
public:
    void run() override { detail::reportAbstractRun(150, "CallbackBase2::run(): called"); }
    int getNumArgs() const override { return 2; }
    virtual void run(A1 a1, A2 a2) = 0;
};

namespace detail {

// The identity of the first machine word of a bound thing: a function's address, a member
// function's code address, an object pointer or a function object's first capture. A function
// object without captures has no identity worth the name and gets that of zero.
template <typename T>
uint32_t identityOfFirstWord(const T &value)
{
    uint64_t word = 0;
    if constexpr (!std::is_empty_v<T>)
        std::memcpy(&word, &value, std::min(sizeof(T), sizeof(word)));
    return hashing::identity(word);
}

// A bound plain function or function object.
template <typename F>
class BoundFunction
{
public:
    explicit BoundFunction(F function)
        : function_(std::move(function))
    {
    }

    template <typename... Args>
    void operator()(Args &&...args)
    {
        function_(std::forward<Args>(args)...);
    }

    uint32_t identity() const { return identityOfFirstWord(function_); }

private:
    F function_;
};

// A bound object and member function; a member-function pointer of a class with several bases
// carries the this-adjustment, which the call applies.
template <typename C, typename M>
class BoundMember
{
public:
    BoundMember(C *object, M method)
        : object_(object)
        , method_(method)
    {
    }

    template <typename... Args>
    void operator()(Args &&...args)
    {
        (object_->*method_)(std::forward<Args>(args)...);
    }

    uint32_t identity() const
    {
        return hashing::combine(identityOfFirstWord(method_), identityOfFirstWord(object_));
    }

private:
    C *object_;
    M method_;
};

// A callback without arguments around a bound target.
template <typename Target>
class TargetCallback0 : public CallbackBase
{
public:
    template <typename... Parts>
    explicit TargetCallback0(Parts &&...parts)
        : target_(std::forward<Parts>(parts)...)
    {
    }

    void run() override
    {
        if (!isSuppressed())
            target_();
    }

    uint32_t hash() const override { return target_.identity(); }

private:
    Target target_;
};

// A callback around a two-parameter target with two stored arguments. B is the interface:
// CallbackBase1<A1> (the second argument always comes from storage unless both are given) or
// CallbackBase2<A1, A2>. Stored arguments are copied to the stack before the call, so the
// bound function keeps valid arguments even when it deletes the callback.
template <typename B, typename Target, typename A1, typename A2>
class TargetCallback2 : public B
{
public:
    template <typename... Parts>
    TargetCallback2(A1 a1, A2 a2, Parts &&...parts)
        : target_(std::forward<Parts>(parts)...)
        , a1_(std::move(a1))
        , a2_(std::move(a2))
    {
    }

    void run() override
    {
        if (this->isSuppressed())
            return;
        A1 a1 = a1_;
        A2 a2 = a2_;
        target_(std::move(a1), std::move(a2));
    }

    uint32_t hash() const override { return target_.identity(); }

    // One of these two overrides the interface's run, the other is the slot after it;
    // which is which depends on B, so neither can say `override` (and clang's warning that
    // the overriding one does not, while the class's other overrides do, is silenced).
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
    virtual void run(A1 a1)
    {
        if (this->isSuppressed())
            return;
        A2 a2 = a2_;
        target_(std::move(a1), std::move(a2));
    }

    virtual void run(A1 a1, A2 a2)
    {
        if (!this->isSuppressed())
            target_(std::move(a1), std::move(a2));
    }
#ifdef __clang__
#pragma clang diagnostic pop
#endif

private:
    Target target_;
    A1 a1_;
    A2 a2_;
};

} // namespace detail

// A plain function without arguments. F is the function pointer type.
template <typename F>
class Callback0 : public detail::TargetCallback0<detail::BoundFunction<F>>
{
public:
    explicit Callback0(F function)
        : detail::TargetCallback0<detail::BoundFunction<F>>(function)
    {
    }
};

// A function object without arguments; its identity is its first capture.
template <typename L>
class CallbackCallable : public detail::TargetCallback0<detail::BoundFunction<L>>
{
public:
    explicit CallbackCallable(L function)
        : detail::TargetCallback0<detail::BoundFunction<L>>(std::move(function))
    {
    }
};

// A function object with two arguments. It stores none, so the argument-less run is the
// interface's fatal one.
template <typename L, typename A1, typename A2>
class CallbackCallable2 : public CallbackBase2<A1, A2>
{
public:
    explicit CallbackCallable2(L function)
        : target_(std::move(function))
    {
    }

    using CallbackBase2<A1, A2>::run;

    uint32_t hash() const override { return target_.identity(); }

    void run(A1 a1, A2 a2) override
    {
        if (!this->isSuppressed())
            target_(std::move(a1), std::move(a2));
    }

private:
    detail::BoundFunction<L> target_;
};

// An object and a member function without arguments.
template <typename C, typename M>
class CallbackObject0 : public detail::TargetCallback0<detail::BoundMember<C, M>>
{
public:
    CallbackObject0(C *object, M method)
        : detail::TargetCallback0<detail::BoundMember<C, M>>(object, method)
    {
    }
};

// An object and a member function with one argument, stored for the argument-less run.
// B is CallbackBase1<A1>.
template <typename B, typename C, typename M, typename A1>
class CallbackObject1 : public B
{
public:
    CallbackObject1(C *object, M method, A1 a1)
        : target_(object, method)
        , a1_(std::move(a1))
    {
    }

    void run() override
    {
        if (this->isSuppressed())
            return;
        A1 a1 = a1_;
        target_(std::move(a1));
    }

    uint32_t hash() const override { return target_.identity(); }

    void run(A1 a1) override
    {
        if (!this->isSuppressed())
            target_(std::move(a1));
    }

private:
    detail::BoundMember<C, M> target_;
    A1 a1_;
};

// An object and a member function with two arguments, both stored for the forms that lack them.
// B is CallbackBase1<A1> or CallbackBase2<A1, A2>.
template <typename B, typename C, typename M, typename A1, typename A2>
class CallbackObject2 : public detail::TargetCallback2<B, detail::BoundMember<C, M>, A1, A2>
{
public:
    CallbackObject2(C *object, M method, A1 a1, A2 a2)
        : detail::TargetCallback2<B, detail::BoundMember<C, M>, A1, A2>(
              std::move(a1), std::move(a2), object, method)
    {
    }
};

// A plain function with two arguments, both stored for the forms that lack them.
// B is CallbackBase1<A1> (or CallbackBase2<A1, A2> when nothing was bound).
template <typename B, typename F, typename A1, typename A2>
class Callback2 : public detail::TargetCallback2<B, detail::BoundFunction<F>, A1, A2>
{
public:
    Callback2(F function, A1 a1, A2 a2)
        : detail::TargetCallback2<B, detail::BoundFunction<F>, A1, A2>(
              std::move(a1), std::move(a2), function)
    {
    }
};

namespace detail {

// The parameter types of a member function (function objects: of their call operator),
// as the callbacks store and pass them.
template <typename M>
struct Parameters;

template <typename R, typename C, bool E, typename... P>
struct Parameters<R (C::*)(P...) noexcept(E)>
{
    using Types = std::tuple<std::decay_t<P>...>;
};

template <typename R, typename C, bool E, typename... P>
struct Parameters<R (C::*)(P...) const noexcept(E)>
{
    using Types = std::tuple<std::decay_t<P>...>;
};

template <typename M>
using ParameterTypes = typename Parameters<M>::Types;

template <size_t I, typename M>
using Parameter = std::tuple_element_t<I, ParameterTypes<M>>;

// Arguments bound at creation fill the trailing parameters; the leading ones are expected at
// run time and stored default-constructed for the argument-less run.
template <typename A1, typename A2, typename... Bound>
std::tuple<A1, A2> storedArguments(Bound &&...bound)
{
    static_assert(sizeof...(Bound) <= 2, "a callback stores at most two arguments");
    if constexpr (sizeof...(Bound) == 0)
        return {};
    else if constexpr (sizeof...(Bound) == 1)
        return std::tuple<A1, A2>(A1(), std::forward<Bound>(bound)...);
    else
        return std::tuple<A1, A2>(std::forward<Bound>(bound)...);
}

// Without bound arguments a two-parameter callback takes both at run time; otherwise one.
template <typename A1, typename A2, typename... Bound>
using Interface2 =
    std::conditional_t<sizeof...(Bound) == 0, CallbackBase2<A1, A2>, CallbackBase1<A1>>;

} // namespace detail

// Binds a plain function without arguments.
template <typename R>
Callback0<R (*)()> *MakeCallback(R (*function)())
{
    return new Callback0<R (*)()>(function);
}

// Binds a plain function with two parameters; `bound` fills the trailing ones.
template <typename R, typename P1, typename P2, typename... Bound>
auto *MakeCallback(R (*function)(P1, P2), Bound &&...bound)
{
    using A1 = std::decay_t<P1>;
    using A2 = std::decay_t<P2>;
    using Result = Callback2<detail::Interface2<A1, A2, Bound...>, R (*)(P1, P2), A1, A2>;
    auto stored = detail::storedArguments<A1, A2>(std::forward<Bound>(bound)...);
    return new Result(function, std::get<0>(std::move(stored)), std::get<1>(std::move(stored)));
}

// Binds an object and a member function with up to two parameters; `bound` fills the trailing
// ones.
template <typename C, typename M, typename... Bound,
          std::enable_if_t<std::is_member_function_pointer_v<M>, int> = 0>
auto *MakeCallback(C *object, M method, Bound &&...bound)
{
    constexpr size_t count = std::tuple_size_v<detail::ParameterTypes<M>>;
    static_assert(count <= 2, "callbacks bind member functions with at most two parameters");
    static_assert(sizeof...(Bound) <= count, "more bound arguments than parameters");
    if constexpr (count == 0) {
        return new CallbackObject0<C, M>(object, method);
    } else if constexpr (count == 1) {
        using A1 = detail::Parameter<0, M>;
        A1 stored(std::forward<Bound>(bound)...); // value-initialised when nothing is bound
        return new CallbackObject1<CallbackBase1<A1>, C, M, A1>(object, method, std::move(stored));
    } else {
        using A1 = detail::Parameter<0, M>;
        using A2 = detail::Parameter<1, M>;
        using Result = CallbackObject2<detail::Interface2<A1, A2, Bound...>, C, M, A1, A2>;
        auto stored = detail::storedArguments<A1, A2>(std::forward<Bound>(bound)...);
        return new Result(object, method, std::get<0>(std::move(stored)),
                          std::get<1>(std::move(stored)));
    }
}

// Binds a function object (a lambda) that takes no or two arguments.
template <typename L, std::enable_if_t<std::is_class_v<std::decay_t<L>>, int> = 0>
auto *MakeCallback(L &&callable)
{
    using F = std::decay_t<L>;
    using Call = decltype(&F::operator());
    constexpr size_t count = std::tuple_size_v<detail::ParameterTypes<Call>>;
    static_assert(count == 0 || count == 2, "function object callbacks take no or two arguments");
    if constexpr (count == 0)
        return new CallbackCallable<F>(std::forward<L>(callable));
    else
        return new CallbackCallable2<F, detail::Parameter<0, Call>, detail::Parameter<1, Call>>(
            std::forward<L>(callable));
}

// The id under which an event knows a callback bound to `function`, for disconnecting by id.
template <typename F>
uint32_t callbackId(F function)
{
    return detail::BoundFunction<F>(function).identity();
}

// The id under which an event knows a callback bound to `object` and `method`.
template <typename C, typename M>
uint32_t callbackId(C *object, M method)
{
    return detail::BoundMember<C, M>(object, method).identity();
}

} // namespace Korvane
