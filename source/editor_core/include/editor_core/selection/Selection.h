#pragma once

#include <editor_core/selection/Selector.h>

#include <QObject>

#include <memory>

namespace KorvaneEditor {

class SelectorGUIDs;
class SelectorNodes;

// The editor's one selection: a selector of nodes, assets, runtimes or files, or nothing. The
// instance is made once (by the presenter) and reached through instance(); the static calls
// act on it and do nothing without one. GUI thread only.
class Selection : public QObject
{
    Q_OBJECT

public:
    explicit Selection(QObject *parent = nullptr);
    ~Selection() override;

    static Selection *instance();

    // Null when nothing is selected.
    static const Selector *getSelector();
    // Takes the selector (null: nothing) as the selection; emits changed().
    static void setSelector(std::unique_ptr<Selector> selector);
    // Selects nothing; emits changed() when something was selected.
    static void clear();

    // The selector when it is of that kind, else null. The node selector may be edited in place
    // (a removed node taken out), which emits nothing.
    static SelectorNodes *getSelectorNodes();
    static const SelectorGUIDs *getSelectorAssets();
    static const SelectorGUIDs *getSelectorRuntimes();
    static const SelectorGUIDs *getSelectorFiles();

signals:
    void changed();

private:
    template <typename T>
    static T *selectorOfType(SelectorType type);

    std::unique_ptr<Selector> selector_;
};

} // namespace KorvaneEditor
