#pragma once

#include <packages/preset/PresetData.h>
#include <packages/preset/PresetReader.h>

#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

#include <cstdint>

namespace Korvane {
class Json;
}

namespace pkg::preset {

// Writes a Data as one preset file, every path relative to `base_dir` (the project folder);
// a path that lies outside it is skipped with a warning. A failure fills `error`; nothing
// throws.
class Writer
{
public:
    enum Code : int32_t {
        InvalidVersion = 1,
        CannotWrite = 2,
    };

    explicit Writer(Korvane::String base_dir);

    bool write(const Korvane::String &path, const Data &data);

    Korvane::String base_dir;
    Reader::ErrorInfo error;

private:
    template <typename Record, typename WriteElement>
    void writeArray(Korvane::Json &parent, const char *key, const Korvane::Vector<Record> &list,
                    WriteElement write_element) const;
    // Each appends one element unless the record's path lies outside `base_dir`.
    static void writeAsset(Korvane::Json &array, const Data::AssetInfo &asset, const Writer &writer);
    static void writeFile(Korvane::Json &array, const Data::FileInfo &file, const Writer &writer);
    static void writeDir(Korvane::Json &array, const Data::DirInfo &dir, const Writer &writer);
    // `path` relative to `base_dir`; false, with a warning, when it lies outside.
    bool relativePath(const Korvane::String &path, Korvane::String &relative) const;
};

} // namespace pkg::preset
