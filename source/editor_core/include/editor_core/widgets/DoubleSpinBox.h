#pragma once

#include <QDoubleSpinBox>

// The editor's number field with a fraction: forms and tool windows use this class, so
// behaviour that all the editor's spin boxes share is added here once.
class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget *parent = nullptr);
};
