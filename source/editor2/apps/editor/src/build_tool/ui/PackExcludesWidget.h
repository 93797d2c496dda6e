#pragma once

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QWidget>

#include <array>

class QMenu;
class QPoint;
class QTableView;
class QVBoxLayout;

namespace build {

class StringListModel;

// Edits what a packed build leaves out of its package: three one-column tables of file
// extensions, directories and files, each with "Add Line" and "Remove". The widget keeps the
// lists; an edit or a removal announces itself with dataChanged(type).
class PackExcludesWidget : public QWidget
{
    Q_OBJECT

public:
    // The lists, top to bottom; the signal carries the value as an int.
    enum ExcludeType : int { Extensions = 0, Dirs = 1, Files = 2, SIZE = 3 };
    using Strings = Korvane::Vector<Korvane::String>;

    explicit PackExcludesWidget(QWidget *parent = nullptr);
    ~PackExcludesWidget() override;

    // Shows a copy of `list` in the table of `exclude_type`, silently.
    void setExcludes(int exclude_type, const Strings &list);
    const Strings &excludes(int exclude_type) const;

    // Appends an empty row, selected and scrolled to, silently: it reaches the receiver with the
    // next change of that list.
    void addLine(int exclude_type);
    // Removes row `pos` and announces it; a row outside the list changes nothing.
    void removeLine(int exclude_type, int pos);

    // Adds the actions that a right click at `viewport_pos` of the table of `exclude_type`
    // offers: "Remove" for its first selected row. False, adding nothing, below the last row or
    // with no selection.
    bool fillContextMenu(QMenu &menu, const QPoint &viewport_pos, int exclude_type);

signals:
    void dataChanged(int exclude_type);

private:
    struct Entry
    {
        Strings list;
        StringListModel *model = nullptr;
        QTableView *view = nullptr;
    };

    void createTable(int exclude_type);
    void createSection(int exclude_type);
    void showContextMenu(const QPoint &viewport_pos, int exclude_type);

    QVBoxLayout *main_layout_;
    std::array<Entry, SIZE> entries_;
};

} // namespace build
