/*
 * Keeps the intrusive reference count of API objects: increments are relaxed, and the decrement
 * that takes the count from one to zero deletes the object.
 */
#include <korvane/KorvanePtr.h>

namespace Korvane {

APIInterface::~APIInterface() = default;

void APIInterface::counterInc(APIInterface *interface)
{
    interface->counter_.fetch_add(1, std::memory_order_relaxed);
}

void APIInterface::counterDec(APIInterface *interface)
{
    if (interface->counter_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete interface;
}

} // namespace Korvane
