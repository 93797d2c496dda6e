#pragma once

#include <tools/impostor_grabber/GrabThreadTemplate.h>

namespace Impostors {

// The object as the engine draws it, lit by the world's lights, over a transparent background.
class GrabFinalThread : public GrabThreadTemplate
{
    Q_OBJECT

public:
    explicit GrabFinalThread(const GrabParams &params);

protected:
    void setupViewport() override;
    void renderView(const Korvane::Ptr<Korvane::Camera> &camera) override;
};

} // namespace Impostors
