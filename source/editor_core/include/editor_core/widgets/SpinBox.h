#pragma once

#include <QSpinBox>

// The editor's whole-number field. A text with a comma is no whole number: the field shows it
// as typed and keeps its last value, where QSpinBox would drop the comma as a group separator
// and take a number a thousand times larger ("1,000" as 1000).
class SpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
