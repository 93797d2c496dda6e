#include <tools/watchers/ShadersCompilationPopupWidget.h>

#include <QBoxLayout>
#include <QLabel>

ShadersCompilationPopupWidget::ShadersCompilationPopupWidget(QWidget *parent)
    : WatcherPopupWidget(tr("Compiling shaders"), parent)
{
    setFixedSize(295, 83);
    auto *text = new QLabel(tr("The picture may be incomplete until they are ready."), this);
    text->setWordWrap(true);
    contentLayout()->addWidget(text);
}
