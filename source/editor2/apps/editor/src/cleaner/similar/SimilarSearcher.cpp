/*
 * Runs the per-kind searches one after another on the GUI thread. start() gives each state either
 * the same filtered asset list or an empty one, and update() steps the current state until it
 * reports phase 4, then moves to the next. Progress, similarity and results are gathered over all
 * states in their fixed order.
 */
#include "SimilarSearcher.h"

#include "SimilarSearcherStateMaterial.h"
#include "SimilarSearcherStateTexture.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>

namespace cleaner {

SimilarSearcher::SimilarSearcher(as::AssetManager *asset_manager)
    : asset_manager_(asset_manager)
{
    // This order fixes the meaning of the setTypes() flags and the order of results().
    states_.append(std::make_shared<SimilarSearcherStateMaterial>());
    states_.append(std::make_shared<SimilarSearcherStateTexture>());
}

SimilarSearcher::~SimilarSearcher() = default;

void SimilarSearcher::setTypes(Korvane::Vector<char> types)
{
    types_ = std::move(types);
}

void SimilarSearcher::setDirectory(Korvane::String directory)
{
    directory_ = std::move(directory);
}

void SimilarSearcher::setPreviewResolution(int resolution)
{
    preview_resolution_ = resolution;
}

void SimilarSearcher::setBlocks(int blocks)
{
    blocks_ = blocks;
}

void SimilarSearcher::setThreshold(int threshold)
{
    threshold_ = threshold;
}

Korvane::Vector<as::Asset> SimilarSearcher::collectAssets() const
{
    const QString directory = QString::fromUtf8(directory_.get());
    Korvane::Vector<as::Asset> candidates;
    for (const as::Asset &asset : asset_manager_->assets()) {
        const QString path = fs::relDataPath(asset_manager_->filePath(asset));
        // Assets under core/ are never candidates, whatever the directory.
        if (path.startsWith(QLatin1String("core/")))
            continue;
        if (!directory.isEmpty() && !path.startsWith(directory))
            continue;
        candidates.append(asset);
    }
    return candidates;
}

void SimilarSearcher::start()
{
    const Korvane::Vector<as::Asset> candidates = collectAssets();
    for (int i = 0; i < states_.size(); ++i) {
        SimilarSearcherState &state = *states_[size_t(i)];
        state.setParameters(threshold_, preview_resolution_, blocks_);
        // A kind that is switched off, or that has no flag, still gets a run over no items. It
        // passes through its phases and ends at 100.
        const bool searched = i < types_.size() && types_[size_t(i)] != 0;
        state.setAssets(searched ? candidates : Korvane::Vector<as::Asset>());
    }
    current_ = 0;
}

void SimilarSearcher::update()
{
    const int count = int(states_.size());
    if (current_ == count)
        return;
    // A state is passed only on the call after it reached phase 4, so each call advances at most
    // one state.
    if (states_[size_t(current_)]->phase() == 4)
        ++current_;
    if (current_ == count) {
        emit finished();
        return;
    }
    SimilarSearcherState &state = *states_[size_t(current_)];
    try {
        state.update();
    } catch (...) {
        // Memory ran out starting the jobs of a phase, whose count would then never come down.
        state.fail();
        throw;
    }
}

double SimilarSearcher::progress() const
{
    double sum = 0.0;
    for (const auto &state : states_)
        sum += state->progress();
    return sum / double(states_.size());
}

void SimilarSearcher::cancel()
{
    for (const auto &state : states_)
        state->cancel();
}

double SimilarSearcher::similarity(const Korvane::KGUID &a, const Korvane::KGUID &b) const
{
    for (const auto &state : states_) {
        double value = 0.0;
        // The first state that holds both assets answers.
        if (state->similarity(a, b, value))
            return value;
    }
    return 0.0;
}

Korvane::Vector<Korvane::Vector<Korvane::KGUID>> SimilarSearcher::results() const
{
    Korvane::Vector<Korvane::Vector<Korvane::KGUID>> results;
    for (const auto &state : states_)
        state->appendResults(results);
    return results;
}

} // namespace cleaner
