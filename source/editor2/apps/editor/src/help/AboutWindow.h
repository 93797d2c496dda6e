#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>

namespace Ui {
class AboutWindow;
}

// The "About" window: the product logo, the running engine's version, the credits and the
// third-party notice. It reads the engine once, when it is made; the presenter shows and hides it.
// Its widgets are made when it is first shown: the editor makes the window at start, and few
// sessions open it.
class AboutWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent);
    ~AboutWindow() override;

    void setVisible(bool visible) override;

protected:
    // Every show starts at the same size, whatever the user left it at.
    bool event(QEvent *event) override;

private:
    // Makes the widgets once, with the texts read at construction.
    void ensureForm();

    // The version line and the third-party notice, as the engine gave them at construction.
    QString version_;
    QString notice_;
    std::unique_ptr<Ui::AboutWindow> ui_;
};
