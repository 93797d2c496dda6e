/*
 * Shows engine console output and runs typed console commands. onOutput queues each line with its
 * level under a mutex, and update later moves the queue into the read-only view, colouring
 * warnings and errors. The view follows new lines only when it was already scrolled to the bottom.
 * runCommand echoes the typed line and hands it to the engine console. init applies the line limit
 * and wrap settings and restores the form, and shutdown saves it under the same key.
 */
#include <editor_core/console/ConsoleWidget.h>

#include <editor_core/settings/EditorSettings.h>

#include <korvane/KorvaneCallback.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Serves both as the object name and as the settings key for saving and restoring the form.
constexpr char FORM_KEY[] = "ConsoleWidget";

QString lineColor(Korvane::Console::LEVEL level)
{
    switch (level) {
    case Korvane::Console::LEVEL_WARNING:
        return QStringLiteral("#E8DB4C");
    case Korvane::Console::LEVEL_ERROR:
    case Korvane::Console::LEVEL_FATAL:
        return QStringLiteral("#FF7C7C");
    case Korvane::Console::LEVEL_MESSAGE:
        break;
    }
    // An empty colour tells update to append the line as plain text.
    return QString();
}

} // namespace

ConsoleWidget::ConsoleWidget(QWidget *parent)
    : QWidget(parent)
    , output_(new QPlainTextEdit(this))
    , command_line_(new QLineEdit(this))
{
    setObjectName(QString::fromLatin1(FORM_KEY));
    setWindowTitle(tr("Console"));
    output_->setReadOnly(true);
    // Used until init applies the settings value.
    output_->setMaximumBlockCount(DEFAULT_MAX_LINES);
    output_->setLineWrapMode(QPlainTextEdit::NoWrap);
    command_line_->setPlaceholderText(tr("Console command"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(output_);
    layout->addWidget(command_line_);

    connect(command_line_, &QLineEdit::returnPressed, this, &ConsoleWidget::runCommand);
    Korvane::Console::getEventOutput().connect(output_connection_,
                                               Korvane::MakeCallback(this, &ConsoleWidget::onOutput));
}

ConsoleWidget::~ConsoleWidget() = default;

void ConsoleWidget::init(EditorSettings &settings)
{
    EditorSection &editor = settings.editor();
    // qMax keeps at least one line, so a setting of 0 or less gives 1.
    output_->setMaximumBlockCount(qMax(1, editor.consoleMaxLines.getInt(DEFAULT_MAX_LINES)));
    output_->setLineWrapMode(editor.consoleWordWrap.getBool(false) ? QPlainTextEdit::WidgetWidth
                                                                   : QPlainTextEdit::NoWrap);
    settings.restoreForm(this, QString::fromLatin1(FORM_KEY));
}

void ConsoleWidget::shutdown(EditorSettings &settings)
{
    settings.saveForm(this, QString::fromLatin1(FORM_KEY));
}

void ConsoleWidget::update()
{
    QList<QPair<Korvane::Console::LEVEL, QString>> lines;
    {
        std::lock_guard<std::mutex> lock(pending_mutex_);
        // Swapping takes the whole queue at once and holds the lock only for the swap, not while
        // appending.
        lines.swap(pending_);
    }
    if (lines.isEmpty())
        return;
    // Read before appending, because appended lines raise the maximum.
    const bool at_bottom = output_->verticalScrollBar()->value() == output_->verticalScrollBar()->maximum();
    for (const auto &[level, text] : lines) {
        const QString color = lineColor(level);
        if (color.isEmpty())
            output_->appendPlainText(text);
        else
            output_->appendHtml(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color, text.toHtmlEscaped()));
    }
    if (at_bottom)
        scrollToBottom();
}

void ConsoleWidget::scrollToBottom()
{
    output_->verticalScrollBar()->setValue(output_->verticalScrollBar()->maximum());
}

QString ConsoleWidget::text() const
{
    return output_->toPlainText();
}

void ConsoleWidget::onOutput(const char *text, Korvane::Console::LEVEL level)
{
    QString line = QString::fromUtf8(text);
    // Each output carries its own line end; the view starts a line per entry.
    while (line.endsWith(QLatin1Char('\n')))
        line.chop(1);
    std::lock_guard<std::mutex> lock(pending_mutex_);
    pending_.append(qMakePair(level, line));
}

void ConsoleWidget::runCommand()
{
    const QString line = command_line_->text().trimmed();
    if (line.isEmpty())
        return;
    command_line_->clear();
    // The echo always scrolls to the bottom, unlike update, so the reply is seen after it.
    output_->appendPlainText(QStringLiteral("> ") + line);
    scrollToBottom();
    // Sent as UTF-8, the same encoding onOutput decodes.
    Korvane::Console::run(line.toUtf8().constData());
}
