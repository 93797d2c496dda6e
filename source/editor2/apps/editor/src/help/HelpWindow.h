#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CheckBox;
class ComboBox;
class EditorSettings;
class QLabel;
class QPushButton;

namespace core {
class Timer;
}

// The editor's start and help window: five large buttons to the maker's online resources, the
// interface language, and whether the window opens by itself when the editor starts.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow(EditorSettings &settings, QWidget *parent);
    ~HelpWindow() override;

    // While shown, the language chooser follows the stored language, "Show this at startup" the
    // stored flag and the restart notice the language's difference from the one the editor runs
    // in. The first show centres the window on the main window's screen; later shows keep the
    // place the user left it at.
    void setVisible(bool visible) override;

    // Asks the window manager to open the window when the show-at-startup setting wants it and
    // the window is not shown yet; only the first call checks, later ones do nothing.
    void showAtStartup();

private:
    struct ButtonInfo
    {
        QString image;        // resource path of the normal background
        QString hover_image;  // resource path of the background under the mouse
        QString title;
        QString description;
        QString tooltip;
        std::function<void()> action;
    };

    static QList<ButtonInfo> buttonInfos();
    QPushButton *createButton(const ButtonInfo &info);
    void updateRestartNotice();
    void showStoredStartupFlag();

    EditorSettings &settings_;
    std::unique_ptr<core::Timer> refresh_timer_;
    CheckBox *show_at_startup_ = nullptr;
    QLabel *restart_notice_ = nullptr;
    ComboBox *language_ = nullptr;
    bool centred_ = false;
    bool startup_checked_ = false;
};
