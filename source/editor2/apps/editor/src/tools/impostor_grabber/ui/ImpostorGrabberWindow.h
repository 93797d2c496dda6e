#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

#include <QWidget>

#include <vector>

class CheckBox;
class ComboBox;
class EditorSettings;
class QButtonGroup;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Impostors {
class GrabberTool;
}

// The impostor creator's window: the maps to bake with their file postfixes and formats, the
// atlas settings, and Create, which bakes the one selected node through a GrabberTool behind a
// progress dialog. The inputs' object names are the keys of the stored form. The inputs are made
// when the window is first shown (or asked to bake): the editor makes it at start, and few
// sessions open it.
class ImpostorGrabberWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ImpostorGrabberWindow(QWidget *parent);
    ~ImpostorGrabberWindow() override;

    // The settings the inputs start from, read when they are made; kept until then.
    void restoreSettings(EditorSettings &settings);
    void saveSettings(EditorSettings &settings) const;

    // Bakes the selected node into maps named `name` + postfix + extension in `directory`;
    // what the save dialog's choice leads to.
    void createImpostor(const QString &directory, const QString &name);

    void setVisible(bool visible) override;

private:
    struct TextureRow
    {
        CheckBox *check_box;
        QLineEdit *postfix_edit;
        ComboBox *extension_combo;
    };
    struct RadioPair
    {
        QRadioButton *first;
        QRadioButton *second;
        QButtonGroup *group;
    };

    // Makes the inputs once, from the settings given.
    void ensurePanel();
    QWidget *createPanel();
    QWidget *createTexturesGroup();
    QWidget *createSettingsGroup();
    QPushButton *createCreateButton();
    void createTextureRow(QFormLayout *form, int row);
    void createRadioPair(QFormLayout *form, int pair);
    static Korvane::Ptr<Korvane::Node> selectedNode();
    void updateCreateButton();
    void onCreateClicked();
    // The task type a texture row asks for, after its radio pair.
    int taskType(int row) const;
    // One warning that names what a finished bake could not make; nothing for a clean one.
    void reportOutcome(const Impostors::GrabberTool &tool);
    // Why a bake stopped, and the maps it had written by then.
    void reportOutOfMemory(const Impostors::GrabberTool &tool);

    std::vector<TextureRow> texture_rows_;
    std::vector<RadioPair> radio_pairs_;
    ComboBox *resolution_combo_ = nullptr;
    ComboBox *supersampling_combo_ = nullptr;
    ComboBox *aspect_combo_ = nullptr;
    ComboBox *phi_combo_ = nullptr;
    ComboBox *theta_combo_ = nullptr;
    ComboBox *padding_combo_ = nullptr;
    QPushButton *create_button_ = nullptr;
    EditorSettings *settings_ = nullptr;
};
