/*
 * Helpers for dependency walking: whether storage holds a runtime or a file for a GUID, and the
 * script extensions that the walker reads as text.
 */
#include <editor_core/deps/DependenciesUtils.h>

#include <editor_core/assets/AssetStorageState.h>

namespace deps::utils {

bool isRuntimeOrFileExist(const as::AssetStorageState &state, const Korvane::KGUID &guid)
{
    return state.hasRuntime(guid) || state.hasFile(guid);
}

const Korvane::Vector<Korvane::String> &getScriptExtensions()
{
    static const Korvane::Vector<Korvane::String> extensions = {
        Korvane::String("cpp"), Korvane::String("cc"), Korvane::String("cxx"), Korvane::String("c"),
        Korvane::String("h"),   Korvane::String("hpp"), Korvane::String("cs"),
    };
    return extensions;
}

} // namespace deps::utils
