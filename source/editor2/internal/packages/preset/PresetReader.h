#pragma once

#include <packages/preset/PresetData.h>

#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

#include <cstdint>

namespace Korvane {
class Json;
}

namespace pkg::preset {

// Reads one preset file into a Data. Stored paths are relative to `base_dir` (the project
// folder) and come back joined to it; a stored path that leaves it is skipped with a warning.
// A failure fills `error`; nothing throws.
class Reader
{
public:
    struct ErrorInfo
    {
        // 0 while no error occurred.
        int32_t code = 0;
        Korvane::String message;
    };

    enum Code : int32_t {
        CannotOpen = 1,
        MissingField = 2,
        MissingVersion = 3,
        WrongVersion = 4,
    };

    explicit Reader(Korvane::String base_dir);

    // Fills `data` from the file; lists and members the file lacks keep their values. After a
    // failure `data` holds what was read before it.
    bool read(const Korvane::String &path, Data &data);

    Korvane::String base_dir;
    ErrorInfo error;

private:
    enum class Element { Read, Skipped, Failed };

    bool readData(const Korvane::Ptr<Korvane::Json> &root, Data &data, ErrorInfo &error_info) const;
    template <typename Record, typename ReadElement>
    static bool readArray(const Korvane::Ptr<Korvane::Json> &parent, Korvane::Vector<Record> &list, const char *key,
                          ReadElement read_element, ErrorInfo &error_info);

    Element readAsset(const Korvane::Ptr<Korvane::Json> &node, Data::AssetInfo &asset, ErrorInfo &error_info) const;
    Element readFile(const Korvane::Ptr<Korvane::Json> &node, Data::FileInfo &file, ErrorInfo &error_info) const;
    Element readDir(const Korvane::Ptr<Korvane::Json> &node, Data::DirInfo &dir, ErrorInfo &error_info) const;
    // The stored path of an element whose keys are all present, joined to `base_dir`; Skipped
    // when it leaves that folder.
    Element joinPath(const Korvane::Ptr<Korvane::Json> &node, Korvane::String &path) const;
};

} // namespace pkg::preset
