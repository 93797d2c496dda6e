#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

// A notification in the lower right corner of its parent: an icon for its type, a title and a
// text, followed by whatever is appended to its layout (check boxes, buttons). A click on it
// emits `clicked`; it stays until its owner deletes it.
class NotifyWidget : public QFrame
{
    Q_OBJECT

public:
    enum Type { Info = 0, Success = 1, Warning = 2, Error = 3 };

    NotifyWidget(Type type, const QString &title, const QString &text, QWidget *parent);

    Type type() const { return type_; }
    QString title() const;
    QString text() const;
    // The notification's own layout: title row, text, then appended widgets and layouts.
    QVBoxLayout *boxLayout() const { return layout_; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeInParent();

    Type type_;
    QVBoxLayout *layout_;
    QLabel *title_;
    QLabel *text_;
};
