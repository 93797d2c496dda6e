#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QAction;
class QToolBar;
class QWidget;

namespace tools {

// The editor's tools tool bar: widgets of the tools, placed in groups (lower groups first,
// a separator between groups). One object per process, made and owned by the tools presenter
// and reached through static calls. The tool bar starts without an object name: the one who
// puts it into the main window names it, so the window's saved state finds it.
class ToolBarManager : public QObject
{
    Q_OBJECT

public:
    explicit ToolBarManager(QObject *parent);
    ~ToolBarManager() override;

    static QToolBar *getToolBar();
    // Places the widget at the end of its group; the tool bar takes it over. `name` becomes the
    // widget's object name; a non-empty `text` is its tool-tip when it has none of its own.
    static void addWidget(int group, const QString &name, QWidget *widget, const QString &text);

private:
    // One group's place on the tool bar: the separator in front of it (none for the first
    // group) and its widgets' actions.
    struct Group
    {
        QAction *separator = nullptr;
        QVector<QAction *> actions;

        QAction *first() const { return separator ? separator : actions.first(); }
    };

    void add(int group, const QString &name, QWidget *widget, const QString &text);

    static ToolBarManager *instance_;

    // Deleted here only while no main window has taken the tool bar over.
    QPointer<QToolBar> tool_bar_;
    QMap<int, Group> groups_;
};

} // namespace tools
