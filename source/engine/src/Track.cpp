/*
 * Loads, edits, saves and plays back tracks of node poses. load() parses every key into a local
 * list before it touches the track, so a failed read keeps the old keys. The edits keep keys_
 * sorted by time, with keys of equal time in the order they were added. set() groups the keys by
 * node, writes an interpolated world transform to each node it finds and remembers the first
 * transform it replaced; reset() writes those back, and load() and clear() call it first.
 */
#include "Track.h"

#include "NumberText.h"

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/KorvaneXml.h>

#include <algorithm>
#include <cmath>

namespace Korvane::detail {

namespace {

// Infinity and NaN parse as numbers, but no time, position or rotation can be one: the frame
// counts and poses made from them would overflow or spread NaN through the world.
bool readFloats(const Xml &element, const char *name, size_t count, std::vector<float> &out)
{
    // The list must hold exactly `count` finite numbers; three values where one is wanted fail
    // just as a missing argument does.
    return parseNumberList(element.getArg(name), out) && out.size() == count &&
           std::all_of(out.begin(), out.end(), [](float value) { return std::isfinite(value); });
}

} // namespace

bool Track::load(const char *path, std::string &error)
{
    const Ptr<Xml> document = Xml::create();
    if (!document->load(path)) {
        error = std::string("can't read the track \"") + (path ? path : "") + "\"";
        return false;
    }
    if (std::string(document->getName()) != "track") {
        error = std::string("\"") + path + "\" is not a track file";
        return false;
    }
    std::vector<float> numbers;
    // A length of zero is accepted; a negative one fails.
    if (!readFloats(*document.get(), "length", 1, numbers) || numbers[0] < 0.0f) {
        error = std::string("the track \"") + path + "\" has no valid length";
        return false;
    }
    const float length = numbers[0];
    float unit_time = 1.0f;
    if (document->isArg("unit_time")) {
        // Only a unit_time that is present is checked, and it must be above zero; a missing one
        // stays 1.
        if (!readFloats(*document.get(), "unit_time", 1, numbers) || !(numbers[0] > 0.0f)) {
            error = std::string("the track \"") + path + "\" has no valid unit time";
            return false;
        }
        unit_time = numbers[0];
    }
    std::vector<Key> keys;
    for (int i = 0; i < document->getNumChildren(); ++i) {
        const Ptr<Xml> element = document->getChild(i);
        if (std::string(element->getName()) != "key")
            continue;
        Key key;
        std::vector<int> node;
        std::vector<float> time, position, rotation;
        // The node must be exactly one integer, and a key that fails on any field stops the whole
        // load.
        if (!parseNumberList(element->getArg("node"), node) || node.size() != 1 ||
            !readFloats(*element.get(), "time", 1, time) || !readFloats(*element.get(), "position", 3, position) ||
            !readFloats(*element.get(), "rotation", 4, rotation)) {
            // The number is the child's 1-based position among all children, not among the keys
            // only.
            error = std::string("key ") + std::to_string(i + 1) + " of the track \"" + path + "\" does not parse";
            return false;
        }
        key.time = time[0];
        key.node = node[0];
        key.position = {position[0], position[1], position[2]};
        key.rotation = {rotation[0], rotation[1], rotation[2], rotation[3]};
        keys.push_back(key);
    }
    // Gives the nodes posed by the old track their transforms back before its keys are replaced.
    reset();
    // The stable sort keeps file order between keys of equal time, and the later edits keep that
    // order by inserting after keys of equal time.
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) { return a.time < b.time; });
    keys_ = std::move(keys);
    length_ = length;
    unit_time_ = unit_time;
    loaded_ = true;
    return true;
}

bool Track::save(const char *path) const
{
    // std::to_string prints six decimals; trailing zeros are cut and then a bare point, so 1.5
    // saves as 1.5 and 2 as 2 rather than 2.000000. Digits past the sixth decimal are lost.
    const auto number = [](float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    };
    const Ptr<Xml> document = Xml::create("track");
    document->setArg("version", Engine::getVersion());
    document->setArg("length", number(length_).c_str());
    document->setArg("unit_time", number(unit_time_).c_str());
    for (const Key &key : keys_) {
        const Ptr<Xml> element = document->addChild("key");
        element->setArg("time", number(key.time).c_str());
        element->setArg("node", std::to_string(key.node).c_str());
        const Math::vec3 &p = key.position;
        const Math::quat &q = key.rotation;
        element->setArg("position", (number(p.x) + " " + number(p.y) + " " + number(p.z)).c_str());
        element->setArg("rotation",
                        (number(q.x) + " " + number(q.y) + " " + number(q.z) + " " + number(q.w)).c_str());
    }
    return document->save(path);
}

void Track::clear()
{
    reset();
    keys_.clear();
    length_ = 0.0f;
    unit_time_ = 1.0f;
    loaded_ = false;
}

size_t Track::setKeyTime(size_t index, float time)
{
    if (index >= keys_.size())
        return index;
    Key key = keys_[index];
    // The time is clamped to 0..length, and the key is taken out and put back after any keys of
    // the same time. With times 0, 1 and 2, moving key 0 to 1.5 gives 1, 1.5, 2 and returns 1.
    key.time = std::clamp(time, 0.0f, length_);
    keys_.erase(keys_.begin() + std::ptrdiff_t(index));
    // After the keys of the same time, as a load orders them.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Key &other) { return t < other.time; });
    const auto inserted = keys_.insert(at, key);
    return size_t(inserted - keys_.begin());
}

size_t Track::keyNode(int id, float time)
{
    const Ptr<Node> node = World::getNodeByID(id);
    if (!node)
        return keys_.size();
    Key key;
    key.time = std::clamp(time, 0.0f, length_);
    key.node = id;
    const Math::dvec3 position = node->getWorldPosition();
    key.position = {float(position.x), float(position.y), float(position.z)};
    key.rotation = node->getWorldRotation();
    // Only a key of the same node at exactly the same time is replaced; keys of other nodes at
    // that time stay.
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(),
                               [&key](const Key &other) { return other.node == key.node && other.time == key.time; }),
                keys_.end());
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Key &other) { return t < other.time; });
    const auto inserted = keys_.insert(at, key);
    return size_t(inserted - keys_.begin());
}

void Track::removeKey(size_t index)
{
    // An index out of range does nothing.
    if (index < keys_.size())
        keys_.erase(keys_.begin() + std::ptrdiff_t(index));
}

void Track::set(float time)
{
    // The keys of each node, in time order.
    std::map<int, std::vector<const Key *>> by_node;
    // keys_ is in time order, so each node's list is too, which the upper_bound below needs.
    for (const Key &key : keys_)
        by_node[key.node].push_back(&key);
    for (const auto &[id, keys] : by_node) {
        const Ptr<Node> node = World::getNodeByID(id);
        if (!node)
            continue;
        const Math::dmat4 before = node->getWorldTransform();
        // emplace leaves an existing entry alone, so the stored transform is the one from before
        // the first set() since the last reset().
        original_.emplace(id, before);
        const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                            [](float t, const Key *key) { return t < key->time; });
        // upper_bound finds the first key later than time. With keys at 1 and 3 and time 2, from
        // is the key at 1, to is the key at 3 and t is 0.5. At time 0 both are the first key and
        // at time 5 both are the last, so span is 0 and t is 0.
        const Key *from = after == keys.begin() ? keys.front() : *(after - 1);
        const Key *to = after == keys.end() ? keys.back() : *after;
        const float span = to->time - from->time;
        const float t = span > 0.0f ? std::clamp((time - from->time) / span, 0.0f, 1.0f) : 0.0f;
        const Math::vec3 &a = from->position;
        const Math::vec3 &b = to->position;
        Math::dmat4 pose = Math::rotation(slerp(from->rotation, to->rotation, t));
        const Math::vec3 scale = Math::getScale(before);
        const float scales[] = {scale.x, scale.y, scale.z};
        // Each rotation column is scaled by the node's scale from before the pose, so posing keeps
        // the scale.
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row)
                pose.set(row, column, pose.get(row, column) * scales[column]);
        }
        // The position is a linear blend, in double, of the two keys' positions with the same t.
        pose.setTranslate({a.x + (b.x - a.x) * double(t), a.y + (b.y - a.y) * double(t), a.z + (b.z - a.z) * double(t)});
        node->setWorldTransform(pose);
    }
}

void Track::reset()
{
    for (const auto &[id, transform] : original_) {
        if (const Ptr<Node> node = World::getNodeByID(id))
            node->setWorldTransform(transform);
    }
    // Entries for nodes gone from the world are dropped as well, though no transform is written
    // for them.
    original_.clear();
}

Math::quat slerp(const Math::quat &a, const Math::quat &b, float t)
{
    // A negative dot product puts b on the far side, so b's weight is negated to take the shorter
    // arc.
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float sign = 1.0f;
    if (dot < 0.0f) {
        dot = -dot;
        sign = -1.0f;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Near-parallel rotations keep the linear weights, since dividing by the sine of a tiny angle
    // loses precision.
    if (dot < 0.9995f) {
        const float angle = std::acos(dot);
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    wb *= sign;
    Math::quat q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // The result is renormalized, which matters most for the linear weights; a zero quaternion is
    // returned as it is.
    if (norm > 0.0f)
        q = {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
    return q;
}

} // namespace Korvane::detail
