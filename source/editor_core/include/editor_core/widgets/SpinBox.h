#pragma once

#include <QSpinBox>

// The editor's whole-number field. A text with a decimal comma or point is no whole number: the
// field shows it as typed and keeps its last value, where QSpinBox would drop the comma as a
// group separator ("1,000" read as 1000) and refuse the point where it is typed, so that the
// keypad's 1, decimal key, 5 made 15.
class SpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
