#pragma once

#include <QDoubleSpinBox>

// The editor's number field with a fraction: forms and tool windows use this class, so
// behaviour that all the editor's spin boxes share is added here once. A comma, typed, from the
// keypad or pasted, is the decimal point: it stays in sight as entered while the user edits, so
// that Ctrl+Z and Ctrl+Y go back and forth as in any field, and the field shows the value with a
// point once the edit ends.
class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    double valueFromText(const QString &text) const override;
};
