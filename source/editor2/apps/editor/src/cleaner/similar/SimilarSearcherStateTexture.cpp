/*
 * Narrows the candidates to textures and fingerprints each one from the image file of its runtime.
 * setAssets fills the asset list and runtimes_ together, one entry each per texture, so job i
 * works on the runtime of the asset at index i of the list handed to reset. prepare then queues
 * one job per runtime.
 */
#include "SimilarSearcherStateTexture.h"

#include <editor_core/assets/AssetTypes.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneImage.h>

namespace cleaner {

void SimilarSearcherStateTexture::setAssets(const Korvane::Vector<as::Asset> &candidates)
{
    Korvane::Vector<Korvane::KGUID> assets;
    runtimes_.clear();
    for (const as::Asset &asset : candidates) {
        if (asset.getType() != as::TEXTURE)
            continue;
        assets.append(asset.getGUID());
        runtimes_.append(asset.findWRuntime().getGUID());
    }
    reset(std::move(assets));
}

void SimilarSearcherStateTexture::prepare()
{
    beginFingerprinting(int(runtimes_.size()));
    for (int i = 0; i < int(runtimes_.size()); ++i) {
        const Korvane::KGUID runtime = runtimes_[size_t(i)];
        enqueue([this, runtime, i](Run &run) {
            const Korvane::StringStack<256> path = Korvane::FileSystem::guidToPath(runtime);
            const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create(path.get());
            // An image that failed to load or is empty is passed on unconverted; storeFingerprint
            // receives it as it is.
            if (!image->isEmpty())
                image->convertToFormat(Korvane::Image::FORMAT_RGB8);
            const QByteArray what = QByteArray("the texture \"") + path.get() + '"';
            storeFingerprint(run, i, image, what.constData());
        });
    }
}

} // namespace cleaner
