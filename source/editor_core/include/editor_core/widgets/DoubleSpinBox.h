#pragma once

#include <QDoubleSpinBox>

// The editor's number field with a fraction: forms and tool windows use this class, so
// behaviour that all the editor's spin boxes share is added here once. A comma, typed, from the
// keypad or pasted, is the decimal point: the field shows a point in its place.
class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
};
