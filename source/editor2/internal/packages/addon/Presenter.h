#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class ConsoleWidget;
class EditorSettings;
class Thumbnails;

namespace as {
class AssetManager;
}

namespace pkg::addon {

// The add-on packages installed from the store into this project: the history window that lists
// them, made when first asked for, and the request to see an add-on's plug-ins.
class Presenter : public QObject
{
    Q_OBJECT

public:
    Presenter(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *main_window, ConsoleWidget *console,
              EditorSettings &settings);
    ~Presenter() override;

    // Shows and activates the history window, making it first when there is none.
    void showWindow();
    QWidget *window() const { return window_; }

signals:
    void showPlugin();

private:
    void createWindow();

    QPointer<QWidget> main_window_;
    // The project whose ".zpackages_meta" folder holds the add-ons' records.
    QString project_path_;
    QPointer<QWidget> window_;
};

} // namespace pkg::addon
