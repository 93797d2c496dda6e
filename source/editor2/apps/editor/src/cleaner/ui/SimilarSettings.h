#pragma once

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

namespace cleaner {

// What the similar-assets tab keeps among the user settings ("KorvaneEditor/SimilarAssets/"):
// loaded when made, saved when a search starts and when destroyed. `checked_` holds exactly
// two flags after loading, materials then textures.
struct SimilarSettings
{
    SimilarSettings();
    ~SimilarSettings();
    SimilarSettings(const SimilarSettings &) = delete;
    SimilarSettings &operator=(const SimilarSettings &) = delete;

    void loadSettings();
    void saveSettings() const;

    // Data-relative target directory, UTF-8; empty for the whole project.
    Korvane::String dir_;
    Korvane::Vector<char> checked_;
    // Percent; limited to 60-100 where it is shown.
    int threshold_ = 95;
    // Indices into the preview resolutions (256, 512, 1024) and the compared-image resolutions
    // (32, 64, 128, 256); limited to their lists where they are shown.
    int resolution_ = 0;
    int blocks_ = 2;
};

} // namespace cleaner
