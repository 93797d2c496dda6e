/*
 * Keeps the one editor-wide selector and reaches it through static methods that go through a
 * guarded pointer to the single Selection. setSelector takes ownership, replaces the old selector
 * and emits changed(). The typed getters return the selector only when its type matches, and null
 * otherwise.
 */
#include <editor_core/selection/Selection.h>

#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/selection/SelectorNodes.h>

#include <korvane/Assert.h>

#include <QPointer>

namespace KorvaneEditor {

namespace {

// QPointer becomes null when the Selection is destroyed, so the static getters then return null
// instead of a dangling pointer.
QPointer<Selection> theSelection;

} // namespace

template <typename T>
T *Selection::selectorOfType(SelectorType type)
{
    Selector *selector = theSelection ? theSelection->selector_.get() : nullptr;
    // The static_cast relies on each selector type being used only with the matching class, as the
    // getters below do.
    return selector && selector->getType() == type ? static_cast<T *>(selector) : nullptr;
}

Selection::Selection(QObject *parent)
    : QObject(parent)
{
    SOFT_ASSERT(!theSelection);
    theSelection = this;
}

Selection::~Selection() = default;

Selection *Selection::instance()
{
    return theSelection;
}

const Selector *Selection::getSelector()
{
    return theSelection ? theSelection->selector_.get() : nullptr;
}

void Selection::setSelector(std::unique_ptr<Selector> selector)
{
    SOFT_ASSERT(theSelection);
    theSelection->selector_ = std::move(selector);
    emit theSelection->changed();
}

void Selection::clear()
{
    // With nothing selected there is no change, so no changed() signal is emitted.
    if (theSelection && theSelection->selector_)
        setSelector(nullptr);
}

SelectorNodes *Selection::getSelectorNodes()
{
    return selectorOfType<SelectorNodes>(SELECTOR_NODES);
}

const SelectorGUIDs *Selection::getSelectorAssets()
{
    return selectorOfType<SelectorGUIDs>(SELECTOR_ASSETS);
}

const SelectorGUIDs *Selection::getSelectorRuntimes()
{
    return selectorOfType<SelectorGUIDs>(SELECTOR_RUNTIMES);
}

const SelectorGUIDs *Selection::getSelectorFiles()
{
    return selectorOfType<SelectorGUIDs>(SELECTOR_FILES);
}

} // namespace KorvaneEditor
