#include <help/AboutWindow.h>

#include <app/BuildInfo.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

AboutWindow::AboutWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("about_window"));
    setWindowTitle(tr("About"));

    auto *text = new QLabel(tr("<h3>KorvaneEditor %1</h3><p>%2, revision %3</p><p>Built on %4.</p>")
                                .arg(QLatin1String(KorvaneEditor::SDK_VERSION),
                                     QLatin1String(KorvaneEditor::VERSION_TAG),
                                     QLatin1String(KorvaneEditor::BUILD_REVISION),
                                     QLatin1String(KorvaneEditor::BUILD_DATE)),
                            this);
    text->setObjectName(QStringLiteral("about_text"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}
