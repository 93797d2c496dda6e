#pragma once

#include <editor_core/assets/AssetOperationChecker.h>

// The checkers the editor registers with the asset manager. Each guards one kind of engine
// data against removal; the engine stand-in keeps none of it alive outside the asset files
// themselves, so none of them has anything to report yet.

namespace as {

// Assets whose engine objects are deleted at the end of the frame.
class AssetOperationCheckerCleanupDeletedLater : public AssetOperationChecker
{
public:
    void checkRemove(const AssetManager &manager, const Korvane::Vector<Korvane::KGUID> &assets, const QStringList &dirs,
                     Korvane::Vector<MessageInfo> &messages) const override;
};

// Layer maps painted on the landscape of the open world.
class AssetOperationCheckerLandscape : public AssetOperationChecker
{
public:
    void checkRemove(const AssetManager &manager, const Korvane::Vector<Korvane::KGUID> &assets, const QStringList &dirs,
                     Korvane::Vector<MessageInfo> &messages) const override;
};

// Properties that live engine nodes hold.
class AssetOperationCheckerProperty : public AssetOperationChecker
{
public:
    void checkRemove(const AssetManager &manager, const Korvane::Vector<Korvane::KGUID> &assets, const QStringList &dirs,
                     Korvane::Vector<MessageInfo> &messages) const override;
};

} // namespace as
