#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QObject>

namespace pkg {

// What the user chose for a package export before any dependency is added: asset GUIDs and
// file or folder paths, append-only. Every change emits exactly one signal, after the lists
// changed, so a listener reads the new entries at the tails. Duplicates are kept and nothing is
// checked: deciding what an entry means is the dependency graph's job.
class UserSelection : public QObject
{
    Q_OBJECT

public:
    UserSelection() = default;
    UserSelection(UserSelection &&other) noexcept;
    UserSelection &operator=(UserSelection &&other) noexcept;
    ~UserSelection() override;

    void add(Korvane::Vector<Korvane::KGUID> guids, Korvane::Vector<Korvane::String> paths);
    void addAssets(Korvane::Vector<Korvane::KGUID> guids);
    void addPaths(Korvane::Vector<Korvane::String> paths);
    void clear();
    // `n` lies between 1 and the length of the list.
    void removeLastAssets(int n);
    void removeLastPaths(int n);

    const Korvane::Vector<Korvane::KGUID> &assets() const { return assets_; }
    const Korvane::Vector<Korvane::String> &paths() const { return paths_; }

signals:
    void onAssetsAdded(int n);
    void onPathsAdded(int n);
    void onAdded(int assets_num, int paths_num);
    void assetsRemoved(int n);
    void pathsRemoved(int n);
    void cleared();

private:
    Korvane::Vector<Korvane::KGUID> assets_;
    Korvane::Vector<Korvane::String> paths_;
};

} // namespace pkg
