#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QObject>

#include <memory>

namespace as {
class Asset;
class AssetManager;
} // namespace as

namespace cleaner {

class SimilarSearcherState;

// Finds groups of project materials and of project textures that look alike: each kind in a
// state of its own, materials first, advanced by update() once per editor frame. The setters
// only store their values; they act at the next start(). GUI thread.
class SimilarSearcher : public QObject
{
    Q_OBJECT

public:
    explicit SimilarSearcher(as::AssetManager *asset_manager);
    ~SimilarSearcher() override;

    // Per kind in state order (materials, textures): whether to search it.
    void setTypes(Korvane::Vector<char> types);
    // A data-relative path prefix (a plain prefix: "mat" admits "mat_old/"); empty for all.
    void setDirectory(Korvane::String directory);
    void setPreviewResolution(int resolution);
    // The fingerprint grid size N.
    void setBlocks(int blocks);
    // Percent.
    void setThreshold(int threshold);

    void start();
    // One step: passes at most one finished state; emits finished() once past the last. Memory
    // that runs out in a step fails the search of that state, which ends without groups.
    void update();
    // 0 to 100, the mean over the states.
    double progress() const;
    void cancel();
    // The similarity in percent of two items of one kind; 0 when no state holds both.
    double similarity(const Korvane::KGUID &a, const Korvane::KGUID &b) const;
    // Every state's groups, materials' first.
    Korvane::Vector<Korvane::Vector<Korvane::KGUID>> results() const;

signals:
    void finished();

private:
    Korvane::Vector<as::Asset> collectAssets() const;

    as::AssetManager *asset_manager_;
    Korvane::String directory_;
    int threshold_ = 95;
    int preview_resolution_ = 256;
    int blocks_ = 32;
    Korvane::Vector<char> types_;
    int current_ = 0;
    Korvane::Vector<std::shared_ptr<SimilarSearcherState>> states_;
};

} // namespace cleaner
