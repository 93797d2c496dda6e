#pragma once

#include <cstddef>
#include <memory>

namespace build {

// One byte buffer for reading many files whole: replaced by one of exactly the asked size when
// a larger file comes, never shrunk, so it ends as large as the largest file read.
class ReadBuffer
{
public:
    explicit ReadBuffer(size_t initial_size);

    // Room for `size` bytes; null when that much memory cannot be had.
    char *reserve(size_t size);
    size_t capacity() const { return capacity_; }

private:
    std::unique_ptr<char[]> data_;
    size_t capacity_ = 0;
};

} // namespace build
