#pragma once

#include <korvane/KorvaneImage.h>

// Turns an image read back from a render into the form files and widgets expect, top row
// first: the renderer delivers the bottom row first unless it reports itself flipped.
void convertImageFromRender(const Korvane::Ptr<Korvane::Image> &image);
