#pragma once

#include <QLabel>

// A label that shows as much of its text as its width allows, with "…" where the elide mode
// says (the end, the start or the middle). text() stays the whole text; the tool-tip is the
// caller's.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text, Qt::TextElideMode mode = Qt::ElideRight, QWidget *parent = nullptr,
                         Qt::WindowFlags flags = Qt::WindowFlags());

    Qt::TextElideMode elideMode() const { return elideMode_; }
    void setElideMode(Qt::TextElideMode mode);
    // The text as the label shows it at its current width.
    QString elidedText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode elideMode_;
};
