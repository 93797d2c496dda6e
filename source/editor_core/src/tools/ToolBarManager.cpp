/*
 * Keeps a single "Tools" QToolBar behind a process-wide instance and inserts widgets into it by
 * numbered group. Groups appear in ascending number, and widgets within a group appear in the
 * order they were added. A separator stands before every group except the lowest. groups_ maps
 * each group number to its actions and its separator. The static getToolBar and addWidget reach
 * the instance through instance_, which the constructor sets and the destructor clears.
 */
#include <editor_core/tools/ToolBarManager.h>

#include <korvane/Assert.h>

#include <QAction>
#include <QToolBar>

#include <iterator>

namespace tools {

ToolBarManager *ToolBarManager::instance_ = nullptr;

ToolBarManager::ToolBarManager(QObject *parent)
    : QObject(parent)
    , tool_bar_(new QToolBar)
{
    KORVANE_ASSERT(!instance_);
    instance_ = this;
    tool_bar_->setWindowTitle(tr("Tools"));
}

ToolBarManager::~ToolBarManager()
{
    instance_ = nullptr;
    // The tool bar is created without a parent, so it is deleted here only if nothing has taken
    // ownership of it since.
    if (tool_bar_ && !tool_bar_->parent())
        delete tool_bar_;
}

QToolBar *ToolBarManager::getToolBar()
{
    KORVANE_ASSERT(instance_);
    return instance_->tool_bar_;
}

void ToolBarManager::addWidget(int group, const QString &name, QWidget *widget, const QString &text)
{
    KORVANE_ASSERT(instance_);
    instance_->add(group, name, widget, text);
}

void ToolBarManager::add(int group, const QString &name, QWidget *widget, const QString &text)
{
    widget->setObjectName(name);
    if (!text.isEmpty() && widget->toolTip().isEmpty())
        widget->setToolTip(text);

    const bool new_group = !groups_.contains(group);
    // The first group numbered above this one; inserting before its first action puts the widget
    // at the end of its own group. Example: with groups 1 and 3, a widget for group 2 goes before
    // group 3's first action; with no higher group, before is null and the widget is appended.
    const auto next = groups_.upperBound(group);
    QAction *before = next == groups_.end() ? nullptr : next->first();
    QAction *action = tool_bar_->insertWidget(before, widget);
    action->setObjectName(name);
    Group &entry = groups_[group];
    entry.actions.append(action);
    // An existing group already has its separator in place, and a group that is the only one needs
    // none.
    if (!new_group || groups_.size() == 1)
        return;
    // Every group but the first stands behind a separator.
    if (groups_.firstKey() != group) {
        entry.separator = tool_bar_->insertSeparator(action);
    } else {
        // The new group became the lowest, so the former first group now needs a separator.
        // Example: with groups 2 and 5, adding group 0 puts a separator before group 2's first
        // action.
        Group &second = *std::next(groups_.begin());
        second.separator = tool_bar_->insertSeparator(second.first());
    }
}

} // namespace tools
