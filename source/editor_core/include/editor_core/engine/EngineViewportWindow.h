#pragma once

#include <QImage>
#include <QWidget>

// The engine's own main window as the editor shows it: the picture the engine rendered for it,
// scaled to the window, or a note while there is none (no world is open, or the engine has not
// drawn yet). It tells the size at which the engine should render, which follows the window.
class EngineViewportWindow : public QWidget
{
    Q_OBJECT

public:
    explicit EngineViewportWindow(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }
    // The window's size in device pixels: what the engine renders at.
    QSize renderSize() const;

signals:
    void renderSizeChanged(const QSize &size);
    // The user closed the window.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QImage picture_;
};
