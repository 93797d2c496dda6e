#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

namespace Korvane {

namespace detail {
class PropertyLibrary;
} // namespace detail

// A property of the engine: one per ".prop" file that the file system indexes, named by the
// root's "name" attribute, known by its "guid" attribute or, without one, by its file's GUID.
class Property : public APIInterface
{
public:
    const char *getName() const { return name_.get(); }
    const KGUID &getGUID() const { return guid_; }
    // The ".prop" file's GUID.
    const KGUID &getFileGUID() const { return file_guid_; }

private:
    friend class detail::PropertyLibrary;

    Property(const char *name, const KGUID &guid, const KGUID &file_guid);
    ~Property() override = default;

    String name_;
    KGUID guid_;
    KGUID file_guid_;
};

// The engine's property library, kept in step with the file system's index. Thread-safe.
class Properties
{
public:
    // Empty when none.
    static Ptr<Property> findPropertyByGUID(const KGUID &guid);
    static Ptr<Property> findPropertyByFileGUID(const KGUID &file_guid);
};

} // namespace Korvane
