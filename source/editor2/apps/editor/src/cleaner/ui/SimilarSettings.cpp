/*
 * Reads and writes the similar-assets tab's stored values, each under its own key. The current
 * member values serve as the defaults, so a key that was never stored keeps the value from the
 * member initializers. The type flags are stored as a text of '0' and '1' characters, one
 * character per flag, in the order of checked_.
 */
#include <cleaner/ui/SimilarSettings.h>

#include <apps_utils/PrefixedUserSettings.h>

namespace cleaner {

namespace {

constexpr const char *Prefix = "KorvaneEditor/SimilarAssets/";
constexpr int TypeCount = 2;

} // namespace

SimilarSettings::SimilarSettings()
{
    checked_.reserve(TypeCount);
    loadSettings();
}

SimilarSettings::~SimilarSettings()
{
    // Saving here keeps the last values even when no search was ever started.
    saveSettings();
}

void SimilarSettings::loadSettings()
{
    const PrefixedUserSettings settings(Prefix);
    dir_ = settings.getString("dir", dir_.get());
    // Any character other than '1' reads as off. For example, "1" loads as [1, 0], and "101" also
    // loads as [1, 0] once the size is fixed below.
    const Korvane::String checked = settings.getString("checked", "00");
    checked_.clear();
    for (int i = 0; i < checked.size(); ++i)
        checked_.append(checked.get()[i] == '1' ? 1 : 0);
    // Flags the text does not cover are off; flags beyond the types are dropped.
    while (checked_.size() < TypeCount)
        checked_.append(0);
    checked_.resize(TypeCount);
    threshold_ = settings.getInt("threshold", threshold_);
    resolution_ = settings.getInt("resolution", resolution_);
    blocks_ = settings.getInt("blocks", blocks_);
}

void SimilarSettings::saveSettings() const
{
    PrefixedUserSettings settings(Prefix);
    settings.setString("dir", dir_.get());
    Korvane::String checked;
    for (const char flag : checked_)
        checked.append(flag ? "1" : "0");
    settings.setString("checked", checked.get());
    settings.setInt("threshold", threshold_);
    settings.setInt("resolution", resolution_);
    settings.setInt("blocks", blocks_);
}

} // namespace cleaner
