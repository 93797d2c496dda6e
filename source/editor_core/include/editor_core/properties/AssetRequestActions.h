#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

#include <functional>
#include <utility>

namespace prop {

// Puts the requests about assets in a view's context menu: who uses them, which nodes use
// them, what they use, replace their links, export them, batch rename. `guids` gives the
// assets they are about when the user picks one; with none the request is not made. The
// receiver emits the requests as its signals of those names (the property and material
// presenters).
template <typename Receiver>
void addAssetRequestActions(QWidget *view, Receiver *receiver, std::function<Korvane::Vector<Korvane::KGUID>()> guids)
{
    using Request = void (Receiver::*)(const Korvane::Vector<Korvane::KGUID> &);
    const std::pair<const char *, Request> requests[] = {
        {QT_TRANSLATE_NOOP("prop::AssetRequests", "Show Assets Using This One"), &Receiver::showAssetsUsingThisOneRequest},
        {QT_TRANSLATE_NOOP("prop::AssetRequests", "Show Nodes Using This One"), &Receiver::showNodesUsingThisOneRequest},
        {QT_TRANSLATE_NOOP("prop::AssetRequests", "Show Assets Used"), &Receiver::showAssetsUsedRequest},
        {QT_TRANSLATE_NOOP("prop::AssetRequests", "Replace Asset Links"), &Receiver::replaceAssetLinksRequest},
        {QT_TRANSLATE_NOOP("prop::AssetRequests", "Export as Package"), &Receiver::exportAsPackageRequest},
    };
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto &[text, signal] : requests) {
        auto *action = new QAction(QCoreApplication::translate("prop::AssetRequests", text), view);
        view->addAction(action);
        QObject::connect(action, &QAction::triggered, receiver, [receiver, guids, signal = signal] {
            const Korvane::Vector<Korvane::KGUID> list = guids();
            if (!list.empty())
                emit(receiver->*signal)(list);
        });
    }
    auto *rename = new QAction(QCoreApplication::translate("prop::AssetRequests", "Batch Rename"), view);
    view->addAction(rename);
    QObject::connect(rename, &QAction::triggered, receiver, &Receiver::batchRenameRequest);
}

} // namespace prop
