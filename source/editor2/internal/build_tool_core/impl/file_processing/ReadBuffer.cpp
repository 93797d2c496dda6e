#include "ReadBuffer.h"

#include <new>

namespace build {

ReadBuffer::ReadBuffer(size_t initial_size)
    : data_(new char[initial_size])
    , capacity_(initial_size)
{
}

char *ReadBuffer::reserve(size_t size)
{
    if (size > capacity_) {
        // The old buffer goes first, so the peak stays one buffer.
        data_.reset();
        capacity_ = 0;
        data_.reset(new (std::nothrow) char[size]);
        if (!data_)
            return nullptr;
        capacity_ = size;
    }
    return data_.get();
}

} // namespace build
