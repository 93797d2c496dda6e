/*
 * Builds the "Output File Collision" dialog: two explanatory labels, then read-only boxes for the
 * first, second and output paths split by sunken lines, then two buttons at the right. Each button
 * emits selected with its Choice and leaves the dialog open, so the receiver decides when to hide
 * or delete it. The title bar loses its help and close buttons, and reject does nothing, so the
 * buttons are the only way to answer.
 */
#include "DiffFilesWidget.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

namespace build {

namespace {

// A sunken horizontal rule that groups the path boxes visually.
QFrame *makeSeparator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A titled box with the path in a read-only field, so it can be selected and copied.
QGroupBox *makePathBox(const QString &title, const QString &path, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    auto *field = new QLineEdit(path, box);
    field->setReadOnly(true);
    layout->addWidget(field);
    return box;
}

} // namespace

DiffFilesWidget::DiffFilesWidget(const QString &first_path, const QString &second_path, const QString &output_path,
                                 QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiffFilesWidget"));
    setWindowTitle(tr("Output File Collision"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Clears both hints so the title bar shows neither a help button nor a close button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("You're trying to put two different source files to the same output file. "), this));
    layout->addWidget(new QLabel(tr("Please select the one you want to use."), this));
    layout->addWidget(makeSeparator(this));
    layout->addWidget(makePathBox(tr("First File"), first_path, this));
    layout->addWidget(makePathBox(tr("Second File"), second_path, this));
    layout->addWidget(makeSeparator(this));
    layout->addWidget(makePathBox(tr("Output File"), output_path, this));
    layout->addWidget(makeSeparator(this));

    // Created without a parent; addLayout below puts it inside the dialog's layout, which then
    // owns it.
    auto *buttons = new QHBoxLayout;
    auto *use_first = new QPushButton(tr("Use First"), this);
    auto *use_second = new QPushButton(tr("Use Second"), this);
    // The stretch on the left pushes both buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(use_first);
    buttons->addWidget(use_second);
    layout->addLayout(buttons);
    layout->addStretch(0);

    connect(use_first, &QPushButton::clicked, this, [this] { emit selected(Choice::First); });
    connect(use_second, &QPushButton::clicked, this, [this] { emit selected(Choice::Second); });

    // A height of 0 leaves the real height to the layout's minimum, so the dialog is only as tall
    // as its contents.
    resize(600, 0);
}

DiffFilesWidget::~DiffFilesWidget() = default;

// Escape ends up here; with an empty body the dialog stays open and emits neither rejected nor
// finished.
void DiffFilesWidget::reject()
{
}

} // namespace build
