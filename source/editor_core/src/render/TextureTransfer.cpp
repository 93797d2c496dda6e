#include <editor_core/render/TextureTransfer.h>

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneThread.h>

#include <chrono>

using namespace Korvane;

// What the transfer and its pending delivery share: the delivery may come after the transfer
// is gone, or belong to a read-back that a newer one replaced.
struct TextureTransfer::Shared
{
    int state = STATE_IDLE;
    // Counts the read-backs asked for; a delivery of an older one is dropped.
    int request = 0;
    Ptr<Image> image;
};

namespace {

class Delivery final : public CallbackBase1<Ptr<Image>>
{
public:
    Delivery(std::weak_ptr<TextureTransfer::Shared> shared, int request)
        : shared_(std::move(shared))
        , request_(request)
    {
    }

    uint32_t hash() const override { return 0; }

    void run(Ptr<Image> image) override
    {
        const std::shared_ptr<TextureTransfer::Shared> shared = shared_.lock();
        if (!shared || shared->request != request_)
            return;
        shared->image = image;
        shared->state = TextureTransfer::STATE_DONE;
    }

private:
    std::weak_ptr<TextureTransfer::Shared> shared_;
    int request_;
};

} // namespace

TextureTransfer::TextureTransfer()
    : shared_(std::make_shared<Shared>())
{
}

TextureTransfer::~TextureTransfer() = default;

void TextureTransfer::asyncTransferRender(const Ptr<Texture> &texture)
{
    shared_->image = {};
    shared_->state = STATE_PENDING;
    const int request = ++shared_->request;
    Render::asyncTransferTextureToImage(nullptr, new Delivery(shared_, request), texture);
}

int TextureTransfer::getState() const
{
    return shared_->state;
}

bool TextureTransfer::wait(const std::function<bool()> &poll, int timeout_ms)
{
    // The real clock: a test's fake one would never let the wait end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (shared_->state == STATE_PENDING && std::chrono::steady_clock::now() < deadline) {
        if (poll)
            poll();
        if (shared_->state == STATE_PENDING)
            Thread::sleep(1);
    }
    return shared_->state == STATE_DONE;
}

bool TextureTransfer::takeImage(const Ptr<Image> &image)
{
    if (shared_->state != STATE_DONE || !image)
        return false;
    image->assignFrom(shared_->image);
    shared_->image = {};
    shared_->state = STATE_IDLE;
    return true;
}
