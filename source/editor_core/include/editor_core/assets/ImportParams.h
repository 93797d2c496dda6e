#pragma once

#include <editor_core/assets/Collection.h>

#include <QString>

namespace as {

// A typed view of an asset's import parameters for one asset type: read from the asset's
// collection, changed, and written back before a reimport.
class ImportParams
{
public:
    virtual ~ImportParams() = default;

    virtual void fromParams(const Collection &params) = 0;
    // Sets this view's values on `params`, keeping the others.
    virtual void toParams(Collection &params) const = 0;
};

// A world's import parameters: the viewport set-up kept with the world.
class WorldImportParams : public ImportParams
{
public:
    static constexpr const char *VIEWPORT_SETTINGS = "viewport_settings";

    void fromParams(const Collection &params) override;
    void toParams(Collection &params) const override;

    QString viewport_settings;
};

} // namespace as
