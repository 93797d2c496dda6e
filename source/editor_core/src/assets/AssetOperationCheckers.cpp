/*
 * Holds the remove checks of three checkers. Each checkRemove body is empty, so these checkers add
 * no message to the list passed in, whatever assets, GUIDs or paths are given.
 */
#include <editor_core/assets/AssetOperationCheckers.h>

namespace as {

void AssetOperationCheckerCleanupDeletedLater::checkRemove(const AssetManager &, const Korvane::Vector<Korvane::KGUID> &,
                                                           const QStringList &, Korvane::Vector<MessageInfo> &) const
{}

void AssetOperationCheckerLandscape::checkRemove(const AssetManager &, const Korvane::Vector<Korvane::KGUID> &,
                                                 const QStringList &, Korvane::Vector<MessageInfo> &) const
{}

void AssetOperationCheckerProperty::checkRemove(const AssetManager &, const Korvane::Vector<Korvane::KGUID> &,
                                                const QStringList &, Korvane::Vector<MessageInfo> &) const
{}

} // namespace as
