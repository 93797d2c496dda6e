#pragma once

#include <QMainWindow>

// The editor's main window: it hosts the window manager's docks around the central tab area,
// the main menu and the tool bars. Closing it is a request: the owner connected to
// `closeRequest` answers through the flag whether the window may close, so a refused close
// (an unsaved world kept open, say) leaves everything as it was.
class View : public QMainWindow
{
    Q_OBJECT

public:
    explicit View(QWidget *parent = nullptr);

signals:
    // `accept` starts false; the owner sets it to true to let the window close.
    void closeRequest(bool *accept);

protected:
    void closeEvent(QCloseEvent *event) override;
};
