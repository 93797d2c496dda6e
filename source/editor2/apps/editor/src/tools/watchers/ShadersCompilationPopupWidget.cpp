/*
 * Builds the shader compilation pop-up: a title in the pop-ups' title size to the left of the
 * shared spinner, on a styled background that the editor's style sheet can paint.
 */
#include <tools/watchers/ShadersCompilationPopupWidget.h>

#include <editor_core/widgets/ProcessingSpinnerWidget.h>

#include <QBoxLayout>
#include <QLabel>

ShadersCompilationPopupWidget::ShadersCompilationPopupWidget(QWidget *parent)
    : WatcherPopupWidget(parent)
{
    setObjectName(QStringLiteral("ShaderCompilationPopupWidget"));
    setAttribute(Qt::WA_StyledBackground);
    auto *title = new QLabel(tr("Compiling Shaders"), this);
    setTitleFont(title);

    auto *row = new QHBoxLayout;
    row->addWidget(title, 0, Qt::AlignLeft);
    row->addWidget(spinner());
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
}
