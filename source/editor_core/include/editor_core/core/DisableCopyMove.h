#pragma once

namespace DisableCopyMove_ {

// A base for classes that stand for one thing (a service, a handle on settings): neither
// copied nor moved.
class DisableCopyMove
{
public:
    DisableCopyMove(const DisableCopyMove &) = delete;
    DisableCopyMove(DisableCopyMove &&) = delete;
    DisableCopyMove &operator=(const DisableCopyMove &) = delete;
    DisableCopyMove &operator=(DisableCopyMove &&) = delete;

protected:
    DisableCopyMove() = default;
    ~DisableCopyMove() = default;
};

} // namespace DisableCopyMove_
