#pragma once

#include <editor_core/assets/MessageInfo.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QStringList>

namespace as {

class AssetManager;

// A check that runs before assets are removed: it tells the user what the removal would break.
// Registered with AssetManager::addOperationChecker; the registrant keeps ownership.
class AssetOperationChecker
{
public:
    virtual ~AssetOperationChecker() = default;

    // Appends its findings about removing the assets and folders (absolute paths).
    virtual void checkRemove(const AssetManager &manager, const Korvane::Vector<Korvane::KGUID> &assets,
                             const QStringList &dirs, Korvane::Vector<MessageInfo> &messages) const = 0;
};

// The confirmation shown when no checker has anything to say.
class AssetOperationCheckerDefault
{
public:
    static MessageInfo deleteAssetsPermanentlyMessage();
};

} // namespace as
