#pragma once

#include <memory>

namespace KorvaneEditor {

// What kind of thing a selector holds.
enum SelectorType
{
    SELECTOR_NODES = 0,
    SELECTOR_ASSETS = 1,
    SELECTOR_RUNTIMES = 2,
    SELECTOR_FILES = 3,
};

// One selection of the editor: things of one kind. Selectors are owned by whoever holds them;
// handing one to the selection or to the undo history hands it over.
class Selector
{
public:
    virtual ~Selector();
    Selector(const Selector &) = delete;
    Selector &operator=(const Selector &) = delete;

    SelectorType getType() const { return type_; }
    virtual bool isEmpty() const = 0;
    // A selector of its own holding the same things.
    virtual std::unique_ptr<Selector> clone() const = 0;

protected:
    explicit Selector(SelectorType type);

private:
    SelectorType type_;
};

} // namespace KorvaneEditor
