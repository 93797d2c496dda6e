#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

class QTreeWidget;

namespace plugins {

// The editor plug-in manager's window: the plug-ins that KorvaneEditor::PluginManager holds,
// with their files, kept current while the window is open.
class PluginPresenter : public QObject
{
    Q_OBJECT

public:
    // The window is made when first shown, as a child of the main window.
    explicit PluginPresenter(QWidget *main_window);
    ~PluginPresenter() override;

    void showPluginsDialog();
    QDialog *dialog() const { return dialog_; }

private:
    void createDialog();
    void fill();

    QPointer<QWidget> main_window_;
    QPointer<QDialog> dialog_;
    QTreeWidget *list_ = nullptr;
};

} // namespace plugins
