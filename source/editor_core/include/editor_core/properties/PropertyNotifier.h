#pragma once

#include <korvane/KorvaneGUID.h>

#include <QObject>

namespace prop {

// One place where every editor tool hears about property changes. The property*() signals
// repeat what the engine reports about its properties; the short-named ones are what the
// editor's own property operations (creating, deleting, reloading a property file) announce.
class PropertyNotifier : public QObject
{
    Q_OBJECT

public:
    explicit PropertyNotifier(QObject *parent = nullptr);
    ~PropertyNotifier() override;

signals:
    void propertyAdded(const Korvane::KGUID &guid);
    void propertyRemoved(const Korvane::KGUID &guid);
    void propertyMoved(const Korvane::KGUID &guid);
    void propertyChanged(const Korvane::KGUID &guid);
    void propertyReplaced(const Korvane::KGUID &old_guid, const Korvane::KGUID &new_guid);
    void propertyReparented(const Korvane::KGUID &guid, const Korvane::KGUID &old_parent,
                            const Korvane::KGUID &new_parent);

    void added(const Korvane::KGUID &guid);
    void removed(const Korvane::KGUID &guid);
    void moved(const Korvane::KGUID &guid);
    void changed(const Korvane::KGUID &guid);
    void reloaded(const Korvane::KGUID &guid);
    void replaced(const Korvane::KGUID &old_guid, const Korvane::KGUID &new_guid);
    void reparented(const Korvane::KGUID &guid, const Korvane::KGUID &old_parent, const Korvane::KGUID &new_parent);
};

} // namespace prop
