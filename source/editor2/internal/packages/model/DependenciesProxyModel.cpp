#include <packages/model/DependenciesProxyModel.h>

#include <packages/model/ModelItem.h>

#include <korvane/Assert.h>

namespace pkg {

DependenciesProxyModel::DependenciesProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

DependenciesProxyModel::~DependenciesProxyModel() = default;

void DependenciesProxyModel::setShowDependencies(bool show)
{
    if (show == show_dependencies_)
        return;
    show_dependencies_ = show;
    invalidateFilter();
}

void DependenciesProxyModel::refilter()
{
    if (!show_dependencies_)
        invalidateFilter();
}

bool DependenciesProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    if (show_dependencies_)
        return true;
    const QVariant dependency_var = sourceModel()->index(source_row, 0, source_parent).data(DependencyRole);
    // Every package row answers the role; a row that does not is no row of these trees.
    KORVANE_ASSERT_MSG(dependency_var.isValid(), "dependency_var.isValid()");
    return !dependency_var.toBool();
}

} // namespace pkg
