/*
 * Parses an add-on meta JSON document into a Meta record. readMeta clears the shared ErrorInfo,
 * rejects an empty handle and any version but SupportedVersion, then hands over to readMetaData,
 * which empties the record and reads the store id, add-on name, tabs and the optional asset and
 * file lists. Every lookup goes through getMetaField, which records a missing key in the
 * ErrorInfo. Callers test error.code after each lookup rather than the returned handle, so the
 * first failure ends the parse and leaves its code and message behind. A failed parse can leave
 * the record partly filled.
 */
#include <packages/addon/Meta.h>

#include <packages/MetaVersionTable.h>
#include <packages/addon/MetaPaths.h>

namespace pkg::addon {

namespace {

using JsonPtr = Korvane::Ptr<Korvane::Json>;

// The only version readMeta accepts; any other number, 2 for example, fails with WrongVersion.
constexpr int SupportedVersion = 1;

// Stores the code and message and returns false, so every failing path can end in a single return
// fail(...).
bool fail(ErrorInfo &error, ErrorInfo::Code code, Korvane::StringStack<256> message)
{
    error.code = code;
    error.message = std::move(message);
    return false;
}

// Reads the hash text of the member `key` into `hash`.
bool readHash(ErrorInfo &error, const JsonPtr &value, const char *key, HashWords &hash)
{
    // `key` only names the member in the message; the hash text comes from `value`, and text that
    // stringToHash rejects fails with WrongHashSum.
    if (stringToHash(Korvane::String(value->getString()), hash))
        return true;
    return fail(error, ErrorInfo::WrongHashSum, Korvane::String::format("wrong hash sum `%s`.", key));
}

// Fetches every key before anything is stored; false at the first key that is missing.
template <size_t N>
bool fetchFields(ErrorInfo &error, const JsonPtr &object, const char *const (&keys)[N], JsonPtr (&values)[N])
{
    // Relies on error.code being NoError on entry: a code left over from an earlier failure would
    // stop the loop after the first key even when that key exists.
    for (size_t i = 0; i < N; ++i) {
        values[i] = getMetaField(error, object, keys[i]);
        if (error.code != ErrorInfo::NoError)
            return false;
    }
    return true;
}

bool readTabs(ErrorInfo &error, const JsonPtr &tabs, Meta &meta)
{
    // Each tab needs a title and a fields array, and each field needs both a title and a text; one
    // missing key aborts the whole read, and tabs appended before it stay in the record.
    for (int i = 0; i < tabs->getNumChildren(); ++i) {
        const JsonPtr tab = tabs->getChild(i);
        Meta::TabInfo info;
        const JsonPtr title = getMetaField(error, tab, "title");
        if (error.code != ErrorInfo::NoError)
            return false;
        info.title = title->getString();
        const JsonPtr fields = getMetaField(error, tab, "fields");
        if (error.code != ErrorInfo::NoError)
            return false;
        for (int k = 0; k < fields->getNumChildren(); ++k) {
            static const char *const Keys[] = {"title", "text"};
            JsonPtr values[2];
            if (!fetchFields(error, fields->getChild(k), Keys, values))
                return false;
            info.fields.append(Meta::FieldInfo{Korvane::String(values[0]->getString()),
                                               Korvane::String(values[1]->getString())});
        }
        meta.tabs.append(std::move(info));
    }
    return true;
}

bool readAssets(ErrorInfo &error, const JsonPtr &assets, Meta &meta)
{
    for (int i = 0; i < assets->getNumChildren(); ++i) {
        static const char *const Keys[] = {"path", "guid", "size", "hashsum_file", "hashsum_meta"};
        JsonPtr values[5];
        if (!fetchFields(error, assets->getChild(i), Keys, values))
            return false;
        Meta::EntryInfo entry;
        entry.path = values[0]->getString();
        entry.guid.setString(values[1]->getString());
        entry.size = values[2]->getInt();
        if (!readHash(error, values[3], Keys[3], entry.hashsum_file)
            || !readHash(error, values[4], Keys[4], entry.hashsum_meta))
            return false;
        meta.entries.append(std::move(entry));
    }
    return true;
}

bool readFiles(ErrorInfo &error, const JsonPtr &files, Meta &meta)
{
    // Plain files carry no guid, so their entries keep a default-constructed guid, which is the
    // plain-file case of EntryInfo.
    for (int i = 0; i < files->getNumChildren(); ++i) {
        static const char *const Keys[] = {"path", "size", "hashsum_file"};
        JsonPtr values[3];
        if (!fetchFields(error, files->getChild(i), Keys, values))
            return false;
        Meta::EntryInfo entry;
        entry.path = values[0]->getString();
        entry.size = values[1]->getInt();
        if (!readHash(error, values[2], Keys[2], entry.hashsum_file))
            return false;
        meta.entries.append(std::move(entry));
    }
    return true;
}

} // namespace

bool readMeta(ErrorInfo &error, const JsonPtr &json, Meta &meta)
{
    // Cleared first because every later step detects failure by reading error.code, not by the
    // handles it gets back.
    error.code = ErrorInfo::NoError;
    error.message.clear();
    if (json.isNull())
        return fail(error, ErrorInfo::EmptyData, Korvane::StringStack<256>("meta data must not be empty."));
    const JsonPtr version = getMetaField(error, json, "version");
    if (error.code != ErrorInfo::NoError)
        return false;
    const int value = version->getInt();
    if (value != SupportedVersion)
        return fail(error, ErrorInfo::WrongVersion, Korvane::String::format("wrong meta version %i.", value));
    return readMetaData(error, json, meta);
}

bool readMetaData(ErrorInfo &error, const JsonPtr &json, Meta &meta)
{
    // `error` is not reset here, so a direct caller must pass a cleared ErrorInfo. The record is
    // emptied first so that a reused Meta keeps no entries from an earlier read.
    meta.store_id.clear();
    meta.addon_name.clear();
    meta.tabs.clear();
    meta.entries.clear();
    meta.version = getAddonMetaVersion();

    const JsonPtr store_id = getMetaField(error, json, "store_id");
    if (error.code != ErrorInfo::NoError)
        return false;
    meta.store_id = store_id->getString();
    // The store id names the meta file that a deletion removes.
    if (!isValidStoreId(meta.store_id.get())) {
        return fail(error, ErrorInfo::WrongStoreId,
                    Korvane::String::format("wrong store id `%s`.", meta.store_id.get()));
    }
    const JsonPtr addon_name = getMetaField(error, json, "addon_name");
    if (error.code != ErrorInfo::NoError)
        return false;
    meta.addon_name = addon_name->getString();
    const JsonPtr tabs = getMetaField(error, json, "tabs");
    if (error.code != ErrorInfo::NoError || !readTabs(error, tabs, meta))
        return false;
    // Both lists are optional: an add-on may bring only assets or only files.
    if (const JsonPtr assets = json->getChild("assets"); !assets.isNull() && !readAssets(error, assets, meta))
        return false;
    if (const JsonPtr files = json->getChild("files"); !files.isNull() && !readFiles(error, files, meta))
        return false;
    return true;
}

JsonPtr getMetaField(ErrorInfo &error, const JsonPtr &json, const char *key)
{
    // A null parent gives a null child, so a lookup under a missing object reports the key being
    // looked up instead of dereferencing null.
    JsonPtr child = json.isNull() ? JsonPtr() : json->getChild(key);
    if (child.isNull())
        fail(error, ErrorInfo::MissingField, Korvane::String::format("can't read meta field `%s`.", key));
    return child;
}

} // namespace pkg::addon
