#pragma once

// Two kinds of checks. A soft assertion guards a precondition the caller can survive:
// it logs "SOFT ASSERT: <expr> (<file>:<line>)" as an error and returns. A hard assertion
// guards an invariant whose breach would corrupt data: it logs "ASSERTION FAILED: ..." as
// fatal and to stderr, then aborts, in every build type.

namespace Korvane::detail {

// The path after "source/", so log lines do not depend on where the checkout lives.
const char *shortSourcePath(const char *file);

void reportSoftAssert(const char *expression, const char *file, int line);
[[noreturn]] void reportHardAssert(const char *message, const char *file, int line);

} // namespace Korvane::detail

#define KORVANE_ASSERT(expr)                                                   \
    ((expr) ? static_cast<void>(0)                                             \
            : ::Korvane::detail::reportHardAssert(#expr, __FILE__, __LINE__))

#define KORVANE_ASSERT_MSG(expr, message)                                      \
    ((expr) ? static_cast<void>(0)                                             \
            : ::Korvane::detail::reportHardAssert(message, __FILE__, __LINE__))

#define SOFT_ASSERT(expr)                                                      \
    do {                                                                       \
        if (!(expr)) {                                                         \
            ::Korvane::detail::reportSoftAssert(#expr, __FILE__, __LINE__);    \
            return;                                                            \
        }                                                                      \
    } while (false)

#define SOFT_ASSERT_RETURN(expr, value)                                        \
    do {                                                                       \
        if (!(expr)) {                                                         \
            ::Korvane::detail::reportSoftAssert(#expr, __FILE__, __LINE__);    \
            return value;                                                      \
        }                                                                      \
    } while (false)
