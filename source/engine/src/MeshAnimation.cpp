/*
 * Loads an animation file's frame count: the root element must be named animation and its frames
 * argument a whole decimal number from 0 to INT_MAX.
 */
#include <korvane/KorvaneMeshAnimation.h>

#include <korvane/KorvaneXml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Korvane {

Ptr<MeshAnimation> MeshAnimation::create()
{
    return Ptr<MeshAnimation>(new MeshAnimation);
}

bool MeshAnimation::load(const char *path)
{
    // Reset first, so any failed load leaves zero frames.
    num_frames_ = 0;
    const Ptr<Xml> document = Xml::create();
    if (!path || !document->load(path) || std::strcmp(document->getName(), "animation") != 0)
        return false;
    const char *text = document->getArg("frames");
    if (!text || !*text)
        return false;
    char *end = nullptr;
    errno = 0;
    const long frames = std::strtol(text, &end, 10);
    if (*end != '\0' || errno == ERANGE || frames < 0 || frames > INT_MAX)
        return false;
    num_frames_ = int(frames);
    return true;
}

} // namespace Korvane
