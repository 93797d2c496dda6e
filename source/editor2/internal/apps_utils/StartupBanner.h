#pragma once

namespace apps_utils {

// Marks the start of a start-up stage in the log: the framed title line as five Qt information
// messages, two lines of "#" above it and two below.
void writeStartupBanner(const char *title_line);

} // namespace apps_utils
