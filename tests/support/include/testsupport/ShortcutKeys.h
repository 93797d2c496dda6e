#pragma once

#include <editor_core/shortcuts/ShortcutManager.h>

#include <Qt>

namespace testsupport {

// The Qt modifiers a user holds to press a binding with these Modifier bits (flying has none).
inline Qt::KeyboardModifiers qtModifiers(int bits)
{
    Qt::KeyboardModifiers modifiers;
    if (bits & sh::MODIFIER_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (bits & sh::MODIFIER_CTRL)
        modifiers |= Qt::ControlModifier;
    if (bits & sh::MODIFIER_ALT)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

} // namespace testsupport
