/*
 * Holds a list of GUIDs tagged with a selector type. The three factories differ only in the type
 * they set, which is what lets Selection tell assets, runtimes and files apart; clone() copies
 * both the type and the list.
 */
#include <editor_core/selection/SelectorGUIDs.h>

namespace KorvaneEditor {

SelectorGUIDs::SelectorGUIDs(SelectorType type, const Korvane::Vector<Korvane::KGUID> &guids)
    : Selector(type)
    , guids_(guids)
{
}

std::unique_ptr<SelectorGUIDs> SelectorGUIDs::createAssetsSelector(const Korvane::Vector<Korvane::KGUID> &guids)
{
    return std::unique_ptr<SelectorGUIDs>(new SelectorGUIDs(SELECTOR_ASSETS, guids));
}

std::unique_ptr<SelectorGUIDs> SelectorGUIDs::createRuntimesSelector(const Korvane::Vector<Korvane::KGUID> &guids)
{
    return std::unique_ptr<SelectorGUIDs>(new SelectorGUIDs(SELECTOR_RUNTIMES, guids));
}

std::unique_ptr<SelectorGUIDs> SelectorGUIDs::createFilesSelector(const Korvane::Vector<Korvane::KGUID> &guids)
{
    return std::unique_ptr<SelectorGUIDs>(new SelectorGUIDs(SELECTOR_FILES, guids));
}

std::unique_ptr<Selector> SelectorGUIDs::clone() const
{
    // The type comes from getType(), so a clone keeps the kind of its original.
    return std::unique_ptr<Selector>(new SelectorGUIDs(getType(), guids_));
}

} // namespace KorvaneEditor
