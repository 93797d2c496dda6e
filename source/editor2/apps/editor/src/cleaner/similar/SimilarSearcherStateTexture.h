#pragma once

#include "SimilarSearcherState.h"

namespace cleaner {

// Textures: each is fingerprinted from the image of the runtime a world loads, at its stored
// size, in a job of its own.
class SimilarSearcherStateTexture final : public SimilarSearcherState
{
public:
    void setAssets(const Korvane::Vector<as::Asset> &candidates) override;

protected:
    void prepare() override;

private:
    Korvane::Vector<Korvane::KGUID> runtimes_;
};

} // namespace cleaner
