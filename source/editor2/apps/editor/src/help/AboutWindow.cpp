#include <help/AboutWindow.h>

#include "ui_AboutWindow.h"

#include <app/BuildInfo.h>

#include <editor_core/widgets/HelpButton.h>

#include <korvane/KorvaneConsole.h>

#include <QEvent>

namespace {

// The engine's text ends in its 11-character build date.
constexpr int BUILD_DATE_LENGTH = 11;

// The engine's version text with its build date in parentheses and the engine's internal version
// number given as the product's release number.
QString versionText(const char *engine_text)
{
    QString text = QString::fromUtf8(engine_text ? engine_text : "");
    const bool has_date = text.size() >= BUILD_DATE_LENGTH;
    text += QLatin1Char(')');
    if (has_date)
        text.insert(text.size() - BUILD_DATE_LENGTH - 1, QLatin1Char('('));
    text.replace(QLatin1String(KorvaneEditor::APPLICATION_VERSION), QLatin1String(KorvaneEditor::SDK_VERSION));
    return text;
}

} // namespace

AboutWindow::AboutWindow(QWidget *parent)
    : QMainWindow(parent)
    , version_(tr("Version: ") + versionText(Korvane::Console::getString("engine_version_info")))
    , notice_(tr("<table width=\"100%\" cellpadding=\"5\" style=\"color:#c2c5cc\"><tr><td colspan=\"2\" "
                 "align=\"center\"><p>Notices, terms, and conditions pertaining to third-party software</p><p>are "
                 "located at <a href=\"%1\"> <span style=\"text-decoration: underline; color: "
                 "#93D73B;\">%1</span></a></p><p>and incorporated by reference herein.</p></td></tr></table>")
                  .arg(QString::fromUtf8(core::makeDocsLink("third_party").get())))
{
    // Named, titled and sized now; the form that would do it comes with the first show.
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(tr("About KORVANE 2"));
    resize(634, 570);
    setWindowFlags(Qt::Tool);
    hide();
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::setVisible(bool visible)
{
    if (visible)
        ensureForm();
    QMainWindow::setVisible(visible);
}

void AboutWindow::ensureForm()
{
    if (ui_)
        return;
    ui_ = std::make_unique<Ui::AboutWindow>();
    ui_->setupUi(this);
    ui_->binary_info->setText(version_);
    ui_->label_256->setText(ui_->label_256->text() + notice_);
}

bool AboutWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        resize(700, 600);
    return QMainWindow::event(event);
}
