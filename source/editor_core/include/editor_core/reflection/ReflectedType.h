#pragma once

// The editor core's registry of reflected types, which property editors walk. It lives from
// init() to shutdown(); both may be called again.
class ReflectedType
{
public:
    static void init();
    static void shutdown();
    static bool isInitialized();
};
