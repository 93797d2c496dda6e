#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class AboutWindow;
}

// The "About" window: the product logo, the running engine's version, the credits and the
// third-party notice. It reads the engine once, when it is made; the presenter shows and hides it.
class AboutWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent);
    ~AboutWindow() override;

protected:
    // Every show starts at the same size, whatever the user left it at.
    bool event(QEvent *event) override;

private:
    std::unique_ptr<Ui::AboutWindow> ui_;
};
