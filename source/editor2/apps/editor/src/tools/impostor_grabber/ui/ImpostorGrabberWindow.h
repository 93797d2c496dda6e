#pragma once

#include <QWidget>

class EditorSettings;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The impostor creator's settings window: what the impostor of the selected nodes is made of
// and where it goes. Its inputs are kept between runs in the editor settings' form store.
class ImpostorGrabberWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ImpostorGrabberWindow(QWidget *parent);

    // Puts back the stored inputs (keyed by the inputs' object names) and updates the create
    // button.
    void restoreSettings(EditorSettings &settings);
    void saveSettings(EditorSettings &settings) const;

private:
    // Creating needs a folder to write into.
    void updateCreateButton();
    void create();

    QLineEdit *output_path_;
    QLineEdit *name_;
    QComboBox *texture_size_;
    QSpinBox *frames_;
    QCheckBox *normal_map_;
    QPushButton *create_button_;
};
