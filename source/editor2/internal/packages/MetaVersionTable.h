#pragma once

#include <korvane/KorvaneVector.h>

#include <cstdint>
#include <initializer_list>

namespace pkg {

// Maps engine version texts to the version of a meta format that goes with that engine. The
// rows are sorted by version text (compared byte by byte, not numerically) and checked once;
// a table that fails a check answers 0 to every question.
class MetaVersionTable
{
public:
    struct Row
    {
        // A text that outlives the table, such as a string literal.
        const char *version;
        int32_t meta_version;
    };

    enum Error : int32_t {
        NoRows = 1,
        EmptyVersion = 2,
        DuplicateVersion = 4,
        ZeroMetaVersion = 8,
        DuplicateMetaVersion = 16,
        DecreasingMetaVersion = 32,
    };

    explicit MetaVersionTable(std::initializer_list<Row> rows);
    // Takes the other's rows and sorts and checks them anew.
    MetaVersionTable(MetaVersionTable &&other);
    MetaVersionTable(const MetaVersionTable &) = delete;
    MetaVersionTable &operator=(const MetaVersionTable &) = delete;
    MetaVersionTable &operator=(MetaVersionTable &&) = delete;

    // The meta version of the last row whose text is not above `version` (the first row's for
    // a text below every row); 0 when the table is not valid.
    int find(const char *version) const;
    // The meta version of the newest engine; 0 when the table is not valid.
    int latest() const;
    bool isValid() const { return errors_ == 0; }
    // The set Error bits.
    int32_t getErrors() const { return errors_; }

private:
    void sortAndCheck();

    Korvane::Vector<Row> rows_;
    int32_t errors_ = 0;
};

const MetaVersionTable &addonMetaVersionTable();
const MetaVersionTable &packageMetaVersionTable();

// The add-on meta version of the running engine / of the engine `version`.
int getAddonMetaVersion();
int getAddonMetaVersion(const char *version);
// The package meta version of the running engine / of the engine `version`.
int getPackageMetaVersion();
int getPackageMetaVersion(const char *version);

} // namespace pkg
