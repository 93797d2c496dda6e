#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneString.h>

#include <map>
#include <string>
#include <vector>

namespace Korvane::detail {

// A track file: keys that pose nodes of the world (by id) over time, with a length and a time
// unit. Between two keys of a node its position moves linearly and its rotation by spherical
// interpolation; before the first key and after the last the nearest key holds. Posing keeps
// each node's scale, and remembers each node's transform from before the first pose so that
// reset() gives it back. GUI thread only.
class Track
{
public:
    struct Key
    {
        float time = 0.0f;
        int node = 0;
        Math::vec3 position;
        Math::quat rotation;
    };

    // Reads the file (virtual or absolute path); false with the reason in `error` when it does
    // not parse, keeping the keys held before.
    bool load(const char *path, std::string &error);
    bool isLoaded() const { return loaded_; }
    // Writes the track's document (virtual or absolute path); false when it cannot be written.
    bool save(const char *path) const;
    // Gives the nodes back their transforms and forgets the track.
    void clear();

    float getLength() const { return length_; }
    float getUnitTime() const { return unit_time_; }
    const std::vector<Key> &getKeys() const { return keys_; }

    // Moves the key to `time` (kept within the track's length) and keeps the keys in time
    // order; returns where the key is now. Nothing for an index outside the keys.
    size_t setKeyTime(size_t index, float time);
    void removeKey(size_t index);
    // Keys the node where it stands now at `time` (within the length), in place of a key of the
    // node at that very time; returns where the key is. Nothing (the key count) for a node not
    // in the world.
    size_t keyNode(int node, float time);

    // Poses every node of the track as at `time`; nodes no longer in the world are skipped.
    void set(float time);
    // The nodes posed so far get their transforms from before back.
    void reset();

private:
    std::vector<Key> keys_;
    float length_ = 0.0f;
    float unit_time_ = 1.0f;
    bool loaded_ = false;
    // Transforms from before the first pose, by node id.
    std::map<int, Math::dmat4> original_;
};

// Spherical interpolation between two unit rotations along the shorter arc.
Math::quat slerp(const Math::quat &a, const Math::quat &b, float t);

} // namespace Korvane::detail
