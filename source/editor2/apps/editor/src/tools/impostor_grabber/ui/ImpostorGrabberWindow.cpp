#include <tools/impostor_grabber/ui/ImpostorGrabberWindow.h>

#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/settings/EditorSettings.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Where the window's inputs are kept in the editor settings.
const QString FORM_KEY = QStringLiteral("tools/impostor_creator");

template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

ImpostorGrabberWindow::ImpostorGrabberWindow(QWidget *parent)
    : QWidget(parent)
    , output_path_(named(new QLineEdit(this), "output_path"))
    , name_(named(new QLineEdit(this), "impostor_name"))
    , texture_size_(named(new QComboBox(this), "texture_size"))
    , frames_(named(new QSpinBox(this), "frames"))
    , normal_map_(named(new QCheckBox(tr("Normal map"), this), "normal_map"))
    , create_button_(named(new QPushButton(tr("Create"), this), "create_button"))
{
    setObjectName(QStringLiteral("impostor_grabber"));
    setWindowTitle(tr("Impostor Creator"));

    for (int size : {512, 1024, 2048, 4096})
        texture_size_->addItem(QString::number(size), size);
    texture_size_->setCurrentIndex(1);
    frames_->setRange(4, 64);
    frames_->setValue(8);
    normal_map_->setChecked(true);

    auto *form = new QFormLayout;
    form->addRow(tr("Output folder:"), output_path_);
    form->addRow(tr("Name:"), name_);
    form->addRow(tr("Texture size:"), texture_size_);
    form->addRow(tr("Frames:"), frames_);
    form->addRow(normal_map_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(create_button_);

    connect(output_path_, &QLineEdit::textChanged, this, &ImpostorGrabberWindow::updateCreateButton);
    connect(create_button_, &QPushButton::clicked, this, &ImpostorGrabberWindow::create);
    updateCreateButton();
}

void ImpostorGrabberWindow::restoreSettings(EditorSettings &settings)
{
    settings.restoreForm(this, FORM_KEY);
    updateCreateButton();
}

void ImpostorGrabberWindow::saveSettings(EditorSettings &settings) const
{
    settings.saveForm(this, FORM_KEY);
}

void ImpostorGrabberWindow::updateCreateButton()
{
    create_button_->setEnabled(!output_path_->text().trimmed().isEmpty());
}

void ImpostorGrabberWindow::create()
{
    core::MessageBox::information(this, windowTitle(),
                                  tr("The impostor baker is not available in this version of the editor."));
}
