#pragma once

#include <QObject>

namespace widgets {

// The signal half of a treemap selection; the typed half is a template over the item type.
class TreemapSelectionBase : public QObject
{
    Q_OBJECT

public:
    explicit TreemapSelectionBase(QObject *parent = nullptr);
    ~TreemapSelectionBase() override;

signals:
    // The set of selected rectangles changed.
    void selectionChanged();
};

} // namespace widgets
