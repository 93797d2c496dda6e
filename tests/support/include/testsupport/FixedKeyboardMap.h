#pragma once

#include <editor_core/core/KeyboardMap.h>

namespace testsupport {

// A desktop whose keyboard map is the test's: core::Keyboard over it names keys as that map does,
// and follows the layout the test switches the map to. Null stands for a platform without a map.
class FixedKeyboardMap : public core::KeyboardMapSource
{
public:
    explicit FixedKeyboardMap(const core::KeyboardMap *map)
        : map_(map)
    {
    }

    const core::KeyboardMap *current() override { return map_; }

private:
    const core::KeyboardMap *map_;
};

} // namespace testsupport
