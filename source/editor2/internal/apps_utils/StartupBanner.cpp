/*
 * Writes the start-up banner to the Qt log as five qInfo messages: two 51-character frame lines,
 * the title, then two more frame lines.
 */
#include <apps_utils/StartupBanner.h>

#include <QtGlobal>

namespace apps_utils {

namespace {

constexpr char FRAME_LINE[] = "###################################################";
static_assert(sizeof(FRAME_LINE) - 1 == 51, "the title lines are framed to this width");

} // namespace

void writeStartupBanner(const char *title_line)
{
    qInfo("%s", FRAME_LINE);
    qInfo("%s", FRAME_LINE);
    // Passing the title through "%s" keeps any '%' in it from being read as a format directive.
    qInfo("%s", title_line);
    qInfo("%s", FRAME_LINE);
    qInfo("%s", FRAME_LINE);
}

} // namespace apps_utils
