#pragma once

#include <QCheckBox>

// The editor's check box: forms and tool windows use this class, so behaviour that all the
// editor's check boxes share is added here once.
class CheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit CheckBox(QWidget *parent = nullptr);
    explicit CheckBox(const QString &text, QWidget *parent = nullptr);
};
