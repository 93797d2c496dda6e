#pragma once

#include <QScrollArea>

// A scroll area for a tool window's form, which scrolls only down: the area is always as wide as
// the form wants, with room for the vertical bar, so that no field is narrowed or hidden beside
// its edge, whatever size the window had before. The form is resized with the area.
class FormScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit FormScrollArea(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int formWidth() const;
};
