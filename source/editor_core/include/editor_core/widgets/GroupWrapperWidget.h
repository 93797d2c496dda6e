#pragma once

#include <QWidget>

class QHBoxLayout;

// Holds a few tool-bar widgets side by side as one group, so the tool bar places them together.
class GroupWrapperWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GroupWrapperWidget(QWidget *parent = nullptr);

    // Appends the widget, which the wrapper takes over.
    void addWidget(QWidget *widget);

private:
    QHBoxLayout *layout_;
};
