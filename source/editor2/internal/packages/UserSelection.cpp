/*
 * Keeps the user's chosen asset GUIDs and paths in two vectors. Each change to the lists happens
 * first, then one signal carries the number of entries added or removed, so listeners read the new
 * entries at the tails. The moves carry only the lists: the target builds a fresh QObject base, so
 * no connection goes with the data and no signal is sent.
 */
#include <packages/UserSelection.h>

#include <korvane/Assert.h>

namespace pkg {

namespace {

// One reservation for the sum, then the elements moved in.
template <typename T>
int appendMoved(Korvane::Vector<T> &to, Korvane::Vector<T> &from)
{
    // One reservation for the sum saves repeated reallocation. For example, 3 entries moved into a
    // list of 5 reserve 8 and return 3. The source keeps its length but holds moved-from elements.
    to.reserve(size_t(to.size()) + from.size());
    for (T &item : from)
        to.append(std::move(item));
    return int(from.size());
}

} // namespace

// The new object starts with its own QObject base, without the other's connections.
UserSelection::UserSelection(UserSelection &&other) noexcept
    : QObject()
    , assets_(std::move(other.assets_))
    , paths_(std::move(other.paths_))
{
}

// No signal is emitted, so listeners of this object are not told that its lists were replaced.
UserSelection &UserSelection::operator=(UserSelection &&other) noexcept
{
    assets_ = std::move(other.assets_);
    paths_ = std::move(other.paths_);
    return *this;
}

UserSelection::~UserSelection() = default;

void UserSelection::add(Korvane::Vector<Korvane::KGUID> guids, Korvane::Vector<Korvane::String> paths)
{
    // Exactly one onAdded signal carries both counts, even when one of them is 0.
    const int assets_num = appendMoved(assets_, guids);
    const int paths_num = appendMoved(paths_, paths);
    emit onAdded(assets_num, paths_num);
}

void UserSelection::addAssets(Korvane::Vector<Korvane::KGUID> guids)
{
    emit onAssetsAdded(appendMoved(assets_, guids));
}

void UserSelection::addPaths(Korvane::Vector<Korvane::String> paths)
{
    emit onPathsAdded(appendMoved(paths_, paths));
}

void UserSelection::clear()
{
    assets_.clear();
    paths_.clear();
    emit cleared();
}

void UserSelection::removeLastAssets(int n)
{
    // An n of 0, a negative n or one above the length returns without any change or signal. With 5
    // assets and n = 2, indexes 3 and 4 go.
    SOFT_ASSERT_RETURN(n >= 1 && n <= int(assets_.size()), );
    assets_.remove(size_t(int(assets_.size()) - n), size_t(n));
    emit assetsRemoved(n);
}

void UserSelection::removeLastPaths(int n)
{
    SOFT_ASSERT_RETURN(n >= 1 && n <= int(paths_.size()), );
    paths_.remove(size_t(int(paths_.size()) - n), size_t(n));
    emit pathsRemoved(n);
}

} // namespace pkg
