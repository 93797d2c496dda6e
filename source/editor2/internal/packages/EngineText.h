#pragma once

#include <korvane/KorvaneString.h>

#include <QString>

namespace pkg {

// The engine's text of a Qt string: its UTF-8 bytes.
Korvane::String utf8(const QString &text);

} // namespace pkg
