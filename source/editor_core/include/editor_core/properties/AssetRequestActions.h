#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMetaTypes.h>
#include <korvane/KorvaneVector.h>

#include <QObject>

#include <functional>

class QWidget;

namespace prop {

// The requests about assets that a window's context menu makes (the property and material
// presenters): who uses them, which nodes use them, what they use, replace their links, export
// them, batch rename. The owner of the window passes them on.
class AssetRequests : public QObject
{
    Q_OBJECT

public:
    explicit AssetRequests(QObject *parent = nullptr);

signals:
    void showAssetsUsingThisOneRequest(const Korvane::Vector<Korvane::KGUID> &guids);
    void showNodesUsingThisOneRequest(const Korvane::Vector<Korvane::KGUID> &guids);
    void showAssetsUsedRequest(const Korvane::Vector<Korvane::KGUID> &guids);
    void replaceAssetLinksRequest(const Korvane::Vector<Korvane::KGUID> &guids);
    void exportAsPackageRequest(const Korvane::Vector<Korvane::KGUID> &guids);
    void batchRenameRequest();
};

// Puts the requests in a view's context menu. `guids` gives the assets they are about when the
// user picks one; with none the request is not made.
void addAssetRequestActions(QWidget *view, AssetRequests *requests, std::function<Korvane::Vector<Korvane::KGUID>()> guids);

} // namespace prop
