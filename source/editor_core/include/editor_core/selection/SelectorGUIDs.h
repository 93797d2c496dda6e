/*
 * Holds a selection of assets, runtimes or files as a list of GUIDs. The private constructor
 * leaves the three static makers as the way to build one from outside the class.
 */
#pragma once

#include <editor_core/selection/Selector.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <memory>

namespace KorvaneEditor {

// A selection of assets, runtimes or files, by GUID, in the order given.
class SelectorGUIDs final : public Selector
{
public:
    static std::unique_ptr<SelectorGUIDs> createAssetsSelector(const Korvane::Vector<Korvane::KGUID> &guids);
    static std::unique_ptr<SelectorGUIDs> createRuntimesSelector(const Korvane::Vector<Korvane::KGUID> &guids);
    static std::unique_ptr<SelectorGUIDs> createFilesSelector(const Korvane::Vector<Korvane::KGUID> &guids);

    const Korvane::Vector<Korvane::KGUID> &getGUIDs() const { return guids_; }

    // A selector made from an empty GUID list counts as selecting nothing.
    bool isEmpty() const override { return guids_.empty(); }
    std::unique_ptr<Selector> clone() const override;

private:
    SelectorGUIDs(SelectorType type, const Korvane::Vector<Korvane::KGUID> &guids);

    Korvane::Vector<Korvane::KGUID> guids_;
};

} // namespace KorvaneEditor
