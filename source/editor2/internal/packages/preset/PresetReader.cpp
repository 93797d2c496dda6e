/*
 * Reads a JSON preset into Data. read() loads the file and checks the version, then readData fills
 * the dependency flag and the three arrays through readArray, which hands each element to a
 * per-kind reader. An element reader answers Read, Skipped or Failed: a missing key fails the
 * whole read with MissingField, while a path that would leave the project folder drops only that
 * element. Stored paths are joined onto base_dir, so Data holds full paths.
 */
#include <packages/preset/PresetReader.h>

#include <packages/preset/PresetFormat.h>

#include <korvane/KorvaneJson.h>

#include <initializer_list>
#include <utility>

namespace pkg::preset {

namespace {

// This fills both fields, and nothing clears them on success, so a reused Reader keeps its last
// error.
void fail(Reader::ErrorInfo &error_info, int32_t code, Korvane::String message)
{
    error_info.code = code;
    error_info.message = std::move(message);
}

// Looks the keys up in order and reports the first one that the `element` ("asset", "file"
// or "dir") lacks.
bool hasKeys(const Korvane::Ptr<Korvane::Json> &node, std::initializer_list<const char *> keys, const char *element,
             Reader::ErrorInfo &error_info)
{
    // For example, an asset that lacks both "path" and "used" reports only "path", the earlier key
    // in the list.
    for (const char *key : keys) {
        if (!node->getChild(key)) {
            fail(error_info, Reader::MissingField, Korvane::String::format("can't read %s field `%s`.", element, key));
            return false;
        }
    }
    return true;
}

} // namespace

Reader::Reader(Korvane::String base_dir)
    : base_dir(std::move(base_dir))
{
}

bool Reader::read(const Korvane::String &path, Data &data)
{
    const Korvane::Ptr<Korvane::Json> root = Korvane::Json::create();
    if (!root->load(path.get())) {
        fail(error, CannotOpen, Korvane::String::format("can't open %s file.", path.get()));
        return false;
    }
    const Korvane::Ptr<Korvane::Json> version = root->getChild(format::Version);
    if (!version) {
        fail(error, MissingVersion, Korvane::String::format("can't read preset version in %s file.", path.get()));
        return false;
    }
    const int value = version->getInt();
    // Only latestVersion() (1) is accepted; any other number, including a larger one, gives
    // WrongVersion.
    if (value != latestVersion()) {
        fail(error, WrongVersion, Korvane::String::format("wrong preset version %i in %s file.", value, path.get()));
        return false;
    }
    return readData(root, data, error);
}

bool Reader::readData(const Korvane::Ptr<Korvane::Json> &root, Data &data, ErrorInfo &error_info) const
{
    // The version is set before any field is checked, so it stays set even when the read fails
    // later, with the other fields then possibly half filled.
    data.version = latestVersion();
    const Korvane::Ptr<Korvane::Json> include_dependencies = root->getChild(format::IncludeDependencies);
    if (!include_dependencies) {
        fail(error_info, MissingField, Korvane::String::format("can't read field `%s`.", format::IncludeDependencies));
        return false;
    }
    data.include_dependencies = include_dependencies->getBool();

    // The arrays are read in the order assets, files, dirs, and && stops at the first one that
    // fails, leaving the later ones as they were in data.
    return readArray(
               root, data.assets, format::Assets,
               [this](const auto &node, Data::AssetInfo &asset, ErrorInfo &e) { return readAsset(node, asset, e); },
               error_info)
           && readArray(
               root, data.files, format::Files,
               [this](const auto &node, Data::FileInfo &file, ErrorInfo &e) { return readFile(node, file, e); },
               error_info)
           && readArray(
               root, data.dirs, format::Dirs,
               [this](const auto &node, Data::DirInfo &dir, ErrorInfo &e) { return readDir(node, dir, e); },
               error_info);
}

template <typename Record, typename ReadElement>
bool Reader::readArray(const Korvane::Ptr<Korvane::Json> &parent, Korvane::Vector<Record> &list, const char *key,
                       ReadElement read_element, ErrorInfo &error_info)
{
    const Korvane::Ptr<Korvane::Json> array = parent->getChild(key);
    // An absent array is no error and leaves the list untouched, so data keeps what it held, for
    // example the empty defaults.
    if (!array)
        return true;
    const int count = array->getNumChildren();
    // A present array replaces the old contents. The reserve uses the stored count, though skipped
    // elements make the list shorter.
    list.clear();
    list.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // A fresh record is made for each element, so fields of a skipped element never carry over
        // into the next one.
        Record record;
        // Failed aborts the whole array with the error already filled in; Skipped drops just this
        // element.
        switch (read_element(array->getChild(i), record, error_info)) {
        case Element::Failed:
            return false;
        case Element::Skipped:
            break;
        case Element::Read:
            list.append(std::move(record));
            break;
        }
    }
    return true;
}

Reader::Element Reader::joinPath(const Korvane::Ptr<Korvane::Json> &node, Korvane::String &path) const
{
    const char *stored = node->getString(format::Path);
    if (!format::acceptRelativePath(stored))
        return Element::Skipped;
    // Only accepted paths are joined onto base_dir, so every path in Data is in full form.
    path = Korvane::String::joinPaths(base_dir.get(), stored);
    return Element::Read;
}

Reader::Element Reader::readAsset(const Korvane::Ptr<Korvane::Json> &node, Data::AssetInfo &asset,
                                  ErrorInfo &error_info) const
{
    // All keys are checked before the path, so a malformed element fails even when its path would
    // have been skipped.
    if (!hasKeys(node, {format::Guid, format::Path, format::Used, format::IsDependency},
                 "asset", error_info))
        return Element::Failed;
    if (joinPath(node, asset.path) == Element::Skipped)
        return Element::Skipped;
    asset.guid.setString(node->getString(format::Guid));
    asset.used = node->getBool(format::Used);
    asset.is_dependency = node->getBool(format::IsDependency);
    return Element::Read;
}

Reader::Element Reader::readFile(const Korvane::Ptr<Korvane::Json> &node, Data::FileInfo &file,
                                 ErrorInfo &error_info) const
{
    // File entries carry no GUID or dependency flag, only a path and a check.
    if (!hasKeys(node, {format::Path, format::Used}, "file", error_info))
        return Element::Failed;
    if (joinPath(node, file.path) == Element::Skipped)
        return Element::Skipped;
    file.used = node->getBool(format::Used);
    return Element::Read;
}

Reader::Element Reader::readDir(const Korvane::Ptr<Korvane::Json> &node, Data::DirInfo &dir,
                                ErrorInfo &error_info) const
{
    // Dir entries also need "expanded", the tree state restored along with the selection.
    if (!hasKeys(node, {format::Path, format::Used, format::Expanded}, "dir", error_info))
        return Element::Failed;
    if (joinPath(node, dir.path) == Element::Skipped)
        return Element::Skipped;
    dir.used = node->getBool(format::Used);
    dir.expanded = node->getBool(format::Expanded);
    return Element::Read;
}

} // namespace pkg::preset
