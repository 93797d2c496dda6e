/*
 * Turns a preset Data into a JSON document and saves it. write checks the version, stores it and
 * the dependency flag, then hands each of the three record lists to writeArray with the matching
 * element writer. writeArray passes the Writer itself to the static element writers, so they can
 * reach base_dir through relativePath and drop any record whose path the format rejects. A failure
 * sets `error` to a Code and a message and returns false.
 */
#include <packages/preset/PresetWriter.h>

#include <packages/preset/PresetFormat.h>

#include <korvane/KorvaneJson.h>

#include <utility>

namespace pkg::preset {

Writer::Writer(Korvane::String base_dir)
    : base_dir(std::move(base_dir))
{
}

bool Writer::write(const Korvane::String &path, const Data &data)
{
    // Only the latest version is written. For example, data.version 1 while latestVersion() is 2
    // fails with InvalidVersion before any JSON is built.
    if (data.version != latestVersion()) {
        error.code = InvalidVersion;
        error.message = Korvane::String::format("invalid data version %i. Version must be latest %i.", data.version,
                                                latestVersion());
        return false;
    }
    const Korvane::Ptr<Korvane::Json> root = Korvane::Json::create();
    root->setInt(format::Version, latestVersion());
    root->setBool(format::IncludeDependencies, data.include_dependencies);
    // A list with no records leaves its key out of the file, so the Reader keeps whatever that
    // list already held in the Data it fills.
    writeArray(*root.get(), format::Assets, data.assets, writeAsset);
    writeArray(*root.get(), format::Files, data.files, writeFile);
    writeArray(*root.get(), format::Dirs, data.dirs, writeDir);
    // save gets the raw path bytes; a false return here is the only write failure reported.
    if (!root->save(path.get())) {
        error.code = CannotWrite;
        error.message = Korvane::String::format("can't write %s file.", path.get());
        return false;
    }
    return true;
}

template <typename Record, typename WriteElement>
void Writer::writeArray(Korvane::Json &parent, const char *key, const Korvane::Vector<Record> &list,
                        WriteElement write_element) const
{
    if (list.empty())
        return;
    // The array is added even when every record is later dropped by relativePath, which leaves an
    // empty array in the file.
    const Korvane::Ptr<Korvane::Json> array = parent.addChild(key);
    array->setArray();
    for (const Record &record : list)
        write_element(*array.get(), record, *this);
}

bool Writer::relativePath(const Korvane::String &path, Korvane::String &relative) const
{
    // relative is filled even when the format rejects it; the element writers use it only on true.
    relative = Korvane::String::relname(base_dir.get(), path.get());
    return format::acceptRelativePath(relative.get());
}

void Writer::writeAsset(Korvane::Json &array, const Data::AssetInfo &asset, const Writer &writer)
{
    Korvane::String relative;
    if (!writer.relativePath(asset.path, relative))
        return;
    // A child added with no key becomes the next element of the array.
    const Korvane::Ptr<Korvane::Json> element = array.addChild(nullptr);
    element->setString(format::Guid, asset.guid.makeString().get());
    element->setString(format::Path, relative.get());
    element->setBool(format::Used, asset.used);
    element->setBool(format::IsDependency, asset.is_dependency);
}

void Writer::writeFile(Korvane::Json &array, const Data::FileInfo &file, const Writer &writer)
{
    Korvane::String relative;
    if (!writer.relativePath(file.path, relative))
        return;
    const Korvane::Ptr<Korvane::Json> element = array.addChild(nullptr);
    element->setString(format::Path, relative.get());
    element->setBool(format::Used, file.used);
}

void Writer::writeDir(Korvane::Json &array, const Data::DirInfo &dir, const Writer &writer)
{
    Korvane::String relative;
    if (!writer.relativePath(dir.path, relative))
        return;
    const Korvane::Ptr<Korvane::Json> element = array.addChild(nullptr);
    element->setString(format::Path, relative.get());
    element->setBool(format::Used, dir.used);
    element->setBool(format::Expanded, dir.expanded);
}

} // namespace pkg::preset
