#pragma once

#include <QComboBox>

// The editor's combo box: every form and tool window uses this class, so behaviour that all
// the editor's combo boxes share is added here once.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);
};
