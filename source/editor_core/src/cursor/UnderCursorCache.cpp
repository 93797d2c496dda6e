/*
 * Creates and destroys the cursor cache and counts its update calls.
 */
#include <editor_core/cursor/UnderCursorCache.h>

UnderCursorCache *UnderCursorCache::create(QObject * /*application*/)
{
    return new UnderCursorCache;
}

void UnderCursorCache::destroy(UnderCursorCache *cache)
{
    delete cache;
}

void UnderCursorCache::update()
{
    ++frame_count_;
}
