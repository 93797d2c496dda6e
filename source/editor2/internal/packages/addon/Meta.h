#pragma once

#include <packages/HashText.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneJson.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>

namespace pkg::addon {

// Presence marks of a meta entry, set when the add-on manager loads the meta.
enum EntryFlag : uint32_t {
    // The presence of the entry was checked.
    Checked = 1,
    // An asset the asset manager knows, or a plain file that exists.
    Present = 2,
    // A plain file named like an engine or editor plug-in library.
    PluginFile = 4,
};

// The contents of one add-on meta file: the add-on's store id and name, the pages that describe
// it and every asset and plain file that it brought into the project.
struct Meta
{
    struct FieldInfo
    {
        Korvane::String title;
        Korvane::String text;
    };

    struct TabInfo
    {
        Korvane::String title;
        Korvane::Vector<FieldInfo> fields;
    };

    // An asset, or a plain file when `guid` is empty.
    struct EntryInfo
    {
        bool isAsset() const { return guid.isValid(); }
        bool hasFlags(uint32_t wanted) const { return (flags & wanted) == wanted; }

        // Relative to the project folder.
        Korvane::String path;
        HashWords hashsum_file = {};
        int32_t size = 0;
        uint32_t flags = 0;
        Korvane::KGUID guid;
        HashWords hashsum_meta = {};
    };

    // The add-on meta version of the running system, whatever the file says.
    int32_t version = 0;
    Korvane::String store_id;
    Korvane::String addon_name;
    Korvane::Vector<TabInfo> tabs;
    // The assets in file order, then the plain files in file order.
    Korvane::Vector<EntryInfo> entries;
    // The name of the file in the meta folder that the add-on manager read this record from:
    // the add-on's handle for deletion and unlinking, whatever its store id says.
    Korvane::String file_name;
};

// Why a meta could not be read; `code` 0 with an empty message after a good read.
struct ErrorInfo
{
    enum Code : int32_t {
        NoError = 0,
        EmptyData = 1,
        MissingField = 2,
        WrongVersion = 3,
        WrongHashSum = 4,
        WrongStoreId = 5,
    };

    int32_t code = NoError;
    Korvane::String message;
};

// Reads a meta document into `meta`; false with `error` filled when the handle is empty, the
// version is not 1, a required key is missing, a hash sum is not hexadecimal or the store id
// cannot name a meta file. Only the presence of keys is checked, not the types of their values.
bool readMeta(ErrorInfo &error, const Korvane::Ptr<Korvane::Json> &json, Meta &meta);
// Everything after the version check; stops at the first missing key or bad hash sum.
bool readMetaData(ErrorInfo &error, const Korvane::Ptr<Korvane::Json> &json, Meta &meta);
// The child `key` of `json`; an empty handle, with `error` set to a missing field naming the key,
// when there is none. `error` is left alone when the child exists.
Korvane::Ptr<Korvane::Json> getMetaField(ErrorInfo &error, const Korvane::Ptr<Korvane::Json> &json, const char *key);

} // namespace pkg::addon
