#pragma once

#include <QSortFilterProxyModel>

namespace pkg {

// Sits between a package tree and its view and can hide the dependency rows, with everything
// below them.
class DependenciesProxyModel : public QSortFilterProxyModel
{
public:
    explicit DependenciesProxyModel(QObject *parent = nullptr);
    ~DependenciesProxyModel() override;

    void setShowDependencies(bool show);
    bool showDependencies() const { return show_dependencies_; }
    // Hides and shows rows anew after dependency flags changed without a notification.
    void refilter();

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;

private:
    bool show_dependencies_ = true;
};

} // namespace pkg
