#pragma once

namespace prof {

// Which surfaces the surfaces tab lists: those the viewport drew in the current frame, or every
// surface of the world. The values double as bits of the columns' mode values.
enum class Mode : int
{
    Viewport = 1,
    World = 2,
};

} // namespace prof
