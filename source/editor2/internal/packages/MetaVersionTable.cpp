#include <packages/MetaVersionTable.h>

#include <korvane/KorvaneEngine.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string_view>
#include <utility>

namespace pkg {

namespace {

// strcmp order; a text compared with itself is equal without being read, and an absent text
// sorts first so that the order stays strict (such a table is invalid anyway).
int compareVersions(const char *a, const char *b)
{
    if (a == b)
        return 0;
    if (!a || !b)
        return a ? 1 : -1;
    return std::strcmp(a, b);
}

bool isEmptyText(const char *text)
{
    return !text || !*text;
}

// Built before main and kept until exit; each seeded with the one row of the first engine
// that had these meta formats.
const MetaVersionTable g_addonTable{{"2.17.0.0", 1}};
const MetaVersionTable g_packageTable{{"2.17.0.0", 1}};

} // namespace

MetaVersionTable::MetaVersionTable(std::initializer_list<Row> rows)
{
    rows_.reserve(rows.size());
    for (const Row &row : rows)
        rows_.append(row);
    sortAndCheck();
}

MetaVersionTable::MetaVersionTable(MetaVersionTable &&other)
    : rows_(std::move(other.rows_))
{
    sortAndCheck();
}

void MetaVersionTable::sortAndCheck()
{
    errors_ = 0;
    if (rows_.empty()) {
        errors_ |= NoRows;
        return;
    }
    std::sort(rows_.begin(), rows_.end(),
              [](const Row &a, const Row &b) { return compareVersions(a.version, b.version) < 0; });

    // Every row is tested, so one table can report several faults.
    std::set<std::string_view> versions;
    std::set<int32_t> meta_versions;
    const Row *previous = nullptr;
    for (const Row &row : rows_) {
        if (isEmptyText(row.version))
            errors_ |= EmptyVersion;
        if (row.meta_version == 0)
            errors_ |= ZeroMetaVersion;
        if (!versions.insert(row.version ? row.version : "").second)
            errors_ |= DuplicateVersion;
        if (!meta_versions.insert(row.meta_version).second)
            errors_ |= DuplicateMetaVersion;
        if (previous && !isEmptyText(previous->version) && row.meta_version < previous->meta_version)
            errors_ |= DecreasingMetaVersion;
        previous = &row;
    }
}

int MetaVersionTable::find(const char *version) const
{
    if (!isValid())
        return 0;
    if (rows_.size() == 1)
        return rows_.first().meta_version;
    for (int i = 0; i + 1 < rows_.size(); ++i) {
        const Row &row = rows_[size_t(i)];
        const Row &next = rows_[size_t(i) + 1];
        // A valid table has no absent text; an absent `version` sorts below every row.
        if (compareVersions(version, row.version) <= 0 || compareVersions(version, next.version) < 0)
            return row.meta_version;
    }
    return rows_.last().meta_version;
}

int MetaVersionTable::latest() const
{
    return isValid() ? rows_.last().meta_version : 0;
}

const MetaVersionTable &addonMetaVersionTable()
{
    return g_addonTable;
}

const MetaVersionTable &packageMetaVersionTable()
{
    return g_packageTable;
}

int getAddonMetaVersion()
{
    return getAddonMetaVersion(Korvane::Engine::getVersion());
}

int getAddonMetaVersion(const char *version)
{
    return g_addonTable.find(version);
}

int getPackageMetaVersion()
{
    return getPackageMetaVersion(Korvane::Engine::getVersion());
}

int getPackageMetaVersion(const char *version)
{
    return g_packageTable.find(version);
}

} // namespace pkg
