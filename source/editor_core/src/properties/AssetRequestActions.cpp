/*
 * Gives a widget a right-click menu of asset actions. When triggered, each action asks the
 * supplied function for the current GUIDs and emits the matching AssetRequests signal with them.
 */
#include <editor_core/properties/AssetRequestActions.h>

#include <QAction>
#include <QWidget>

#include <utility>

namespace prop {

AssetRequests::AssetRequests(QObject *parent)
    : QObject(parent)
{
}

void addAssetRequestActions(QWidget *view, AssetRequests *requests, std::function<Korvane::Vector<Korvane::KGUID>()> guids)
{
    using Request = void (AssetRequests::*)(const Korvane::Vector<Korvane::KGUID> &);
    const std::pair<QString, Request> actions[] = {
        {AssetRequests::tr("Show Assets Using This One"), &AssetRequests::showAssetsUsingThisOneRequest},
        {AssetRequests::tr("Show Nodes Using This One"), &AssetRequests::showNodesUsingThisOneRequest},
        {AssetRequests::tr("Show Assets Used"), &AssetRequests::showAssetsUsedRequest},
        {AssetRequests::tr("Replace Asset Links"), &AssetRequests::replaceAssetLinksRequest},
        {AssetRequests::tr("Export as Package"), &AssetRequests::exportAsPackageRequest},
    };
    // With ActionsContextMenu, the widget's own action list becomes its context menu.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto &[text, signal] : actions) {
        auto *action = new QAction(text, view);
        view->addAction(action);
        // signal is copied into the capture by name because a structured binding cannot be
        // captured directly before C++20.
        QObject::connect(action, &QAction::triggered, requests, [requests, guids, signal = signal] {
            const Korvane::Vector<Korvane::KGUID> list = guids();
            // An empty list sends nothing, so these signals never carry an empty request.
            if (!list.empty())
                emit(requests->*signal)(list);
        });
    }
    auto *rename = new QAction(AssetRequests::tr("Batch Rename"), view);
    view->addAction(rename);
    // Batch Rename takes no GUIDs and is emitted even when nothing is shown.
    QObject::connect(rename, &QAction::triggered, requests, &AssetRequests::batchRenameRequest);
}

} // namespace prop
