#include <help/HelpWindow.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <QCheckBox>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

HelpWindow::HelpWindow(EditorSettings &settings, QWidget *parent)
    : QWidget(parent, Qt::Dialog)
    , settings_(settings)
{
    setObjectName(QStringLiteral("help_window"));
    setWindowTitle(tr("Help"));

    auto *text = new QLabel(tr("<h3>Welcome to KorvaneEditor</h3>"
                               "<p>The documentation explains the editor's windows and tools.</p>"),
                            this);
    text->setWordWrap(true);
    auto *show_at_startup = new QCheckBox(tr("Show at startup"), this);
    show_at_startup->setObjectName(QStringLiteral("show_at_startup"));
    show_at_startup->setChecked(settings_.windows().showHelpAtStartup.getBool(true));
    connect(show_at_startup, &QCheckBox::toggled, this,
            [this](bool checked) { settings_.windows().showHelpAtStartup.set(checked); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(widgets::factory::createHelpButton(QStringLiteral("editor2/"), nullptr, true));
    layout->addStretch();
    layout->addWidget(show_at_startup);
    resize(480, 320);
}

void HelpWindow::showAtStartup()
{
    if (startup_checked_)
        return;
    startup_checked_ = true;
    if (settings_.windows().showHelpAtStartup.getBool(true) && !isVisible() && depr::gui.window_manager)
        emit depr::gui.window_manager->openHelp();
}

void HelpWindow::showEvent(QShowEvent *event)
{
    if (!placed_ && parentWidget()) {
        placed_ = true;
        // Frames included: move places the frame's corner.
        QRect frame = frameGeometry();
        frame.moveCenter(parentWidget()->window()->frameGeometry().center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}
