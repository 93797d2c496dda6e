#pragma once

#include <cstdint>

namespace Korvane::testing {

// Lowers the most pixels a picture read from a file may have (16384 x 16384) for the lifetime of
// the scope. A few bytes of arithmetic-coded JPEG can claim and fill the largest picture, which
// is valid and costs what its picture does; the fuzz programs, which meet such files all the
// time, spend their time on the readers' paths instead.
class ScopedFileImagePixels
{
public:
    explicit ScopedFileImagePixels(int64_t pixels);
    ~ScopedFileImagePixels();
    ScopedFileImagePixels(const ScopedFileImagePixels &) = delete;
    ScopedFileImagePixels &operator=(const ScopedFileImagePixels &) = delete;

private:
    int64_t previous_;
};

} // namespace Korvane::testing
