#pragma once

#include <cstddef>
#include <cstdint>

// The image file types the fuzzer feeds, picked by an input's first byte.
inline const char *const imageFileTypes[] = {"png", "jpg", "tga", "tif", "dds", "psd", "texture", "exr"};
constexpr size_t imageFileTypeCount = sizeof(imageFileTypes) / sizeof(imageFileTypes[0]);
