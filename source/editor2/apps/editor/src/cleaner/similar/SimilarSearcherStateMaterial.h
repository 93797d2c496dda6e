#pragma once

#include "SimilarSearcherState.h"

#include <editor_core/render/NodeRenderer.h>
#include <editor_core/render/TextureTransfer.h>

#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneObject.h>

#include <deque>
#include <memory>

namespace cleaner {

// Materials: each is rendered onto the editor's preview mesh on the GUI thread, read back
// without stalling (at most 32 read-backs in flight, harvested in the order they were asked
// for) and fingerprinted in a job.
class SimilarSearcherStateMaterial final : public SimilarSearcherState
{
public:
    SimilarSearcherStateMaterial();
    ~SimilarSearcherStateMaterial() override;

    void setAssets(const Korvane::Vector<as::Asset> &candidates) override;
    void update() override;

protected:
    void prepare() override;

private:
    struct InFlight
    {
        int item;
        std::unique_ptr<TextureTransfer> transfer;
    };

    void harvest();
    void submit();

    NodeRenderer renderer_;
    Korvane::Ptr<Korvane::ObjectMeshStatic> preview_mesh_;
    int render_size_ = 512;
    int rendered_ = 0;
    Korvane::Vector<Korvane::Ptr<Korvane::Material>> materials_;
    std::deque<InFlight> in_flight_;
};

} // namespace cleaner
