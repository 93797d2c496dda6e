#pragma once

#include <QSortFilterProxyModel>

namespace tprof {

// Hides core assets and textures that are not loaded on request, and sorts the size and
// resolution columns by their numbers. Its source is a TexturesModel.
class TexturesFilterProxyModel : public QSortFilterProxyModel
{
public:
    explicit TexturesFilterProxyModel(QObject *parent = nullptr);

    void setDisplayCoreAssets(bool display);
    void setShowNotLoaded(bool show);

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;
    bool lessThan(const QModelIndex &source_left, const QModelIndex &source_right) const override;

private:
    bool display_core_assets_ = true;
    bool show_not_loaded_ = true;
};

} // namespace tprof
