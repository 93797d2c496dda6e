/*
 * Measures editor start-up from the engine's log and, when the file system was slow to come up,
 * offers to exclude the project folders from Defender scanning. The constructor subscribes to the
 * console output, and the first log line with the file-system time stores that time in seconds and
 * ends the subscription. checkStartupTime must run after that line has been logged. It drops a
 * subscription that is still open, converts the folders to the host's path style, sets aside any
 * folder that cannot be quoted, and shows a notification whose Yes runs an elevated PowerShell
 * command. The defenderPrompt setting gates each of these steps, and the notification's answer
 * updates it.
 */
#include <platform/WindowsDefenderDisabler.h>

#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/widgets/NotifyWidget.h>

#include <os/ElevatedRunner.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneString.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The engine's line, as it prints it when its file system is up.
constexpr const char *TIME_PREFIX = "Filesystem initialization (Time: ";
// exclusionParameters appends the quoted folders, separated by commas, after this text.
constexpr const char *EXCLUSION_COMMAND_PREFIX = "-NonInteractive -Command Add-MpPreference -ExclusionPath ";
const QString BUTTON_STYLE = QStringLiteral("color: white");

// The target shell reads the plain apostrophe and the typographic single quotes alike as the
// end of a single-quoted text; doubled, each stands for itself.
bool isSingleQuote(QChar c)
{
    return c == QLatin1Char('\'') || (c.unicode() >= 0x2018 && c.unicode() <= 0x201B);
}

// A double quote ends the parameter text for the program that receives it, and a control
// character has no safe spelling there at all: such a folder is never handed over.
bool canBeQuoted(const QString &folder)
{
    for (QChar c : folder) {
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString quoted(const QString &folder)
{
    // Example: C:\It's work becomes 'C:\It''s work'.
    QString text = QStringLiteral("'");
    for (QChar c : folder) {
        text += c;
        if (isSingleQuote(c))
            text += c;
    }
    return text + QLatin1Char('\'');
}

} // namespace

WindowsDefenderDisabler::WindowsDefenderDisabler(UserProjectSettings *settings)
    : settings_(settings)
{
    // With the prompt off, no log line is ever inspected.
    if (isPromptEnabled()) {
        Korvane::Console::getEventOutput().connect(
            connection_, Korvane::MakeCallback(this, &WindowsDefenderDisabler::get_init_filesystem_time_from_log));
    }
}

WindowsDefenderDisabler::~WindowsDefenderDisabler()
{
    // Ensures that no later log line reaches a destroyed object.
    unsubscribe();
}

bool WindowsDefenderDisabler::isPromptEnabled() const
{
    // A setting never stored counts as enabled.
    return settings_->editor().defenderPrompt.getBool(true);
}

void WindowsDefenderDisabler::unsubscribe()
{
    // Guarded on the event, so a second call, or a call after the line was handled, does nothing.
    if (connection_.event)
        connection_.event->disconnect(&connection_);
}

void WindowsDefenderDisabler::get_init_filesystem_time_from_log(const char *line, Korvane::Console::LEVEL /*level*/)
{
    const size_t prefix_length = std::strlen(TIME_PREFIX);
    if (!line || std::strncmp(line, TIME_PREFIX, prefix_length) != 0)
        return;
    // Only the first matching line counts; unsubscribing here also lets checkStartupTime see that
    // the line arrived.
    unsubscribe();

    const char *time_substr_begin = line + prefix_length;
    const char *time_substr_end = std::strstr(time_substr_begin, ", ");
    SOFT_ASSERT(time_substr_end);
    const int time_substr_len = int(time_substr_end - time_substr_begin);

    // Example: for "250ms, ..." the text before ", " ends in ms, so 250 is read and becomes 0.25
    // seconds; a text ending in s is kept as it is.
    init_filesystem_time_ = Korvane::String::atod(time_substr_begin);
    // The check is limited to time_substr_len, so it looks at the unit just before ", " rather
    // than the end of the line, and ms is tested first because it also ends in s.
    if (Korvane::String::endsWith(time_substr_begin, "ms", true, time_substr_len))
        init_filesystem_time_ *= 0.001;
    else if (!Korvane::String::endsWith(time_substr_begin, "s", true, time_substr_len))
        Korvane::detail::reportSoftAssert(
            "String::endsWith(time_substr_begin, \"s\", true, time_substr_len) && \"Time format changed?\"",
            __FILE__, __LINE__);
}

void WindowsDefenderDisabler::checkStartupTime(QWidget *notify_parent, Korvane::Vector<QString> folders)
{
    if (!isPromptEnabled()) {
        if (isSubscribed())
            Korvane::detail::reportSoftAssert("!connection_.isValid() && \"Disabled but subscribed to logs?\"",
                                              __FILE__, __LINE__);
        unsubscribe();
        return;
    }
    // Still subscribed means the time line never arrived; the subscription is dropped so later
    // lines cannot change the stored time.
    if (isSubscribed()) {
        Korvane::detail::reportSoftAssert(
            "!connection_.isValid() && \"See get_init_filesystem_time_from_log. Maybe log format changed?\"", __FILE__,
            __LINE__);
        unsubscribe();
    }
    // Compared in seconds, the unit the log handler stores.
    if (init_filesystem_time_ <= SLOW_START_SECONDS)
        return;

    QStringList native;
    for (const QString &folder : folders)
        native.append(toNativeFolder(folder, os::hostPathStyle()));
    if (!os::hasMalwareScanExclusions()) {
        Korvane::Log::message(
            "Editor start-up: the file system took %s to start; no Windows Defender to exclude %s from\n",
            Korvane::String::time(init_filesystem_time_).get(), native.join(QStringLiteral(", ")).toUtf8().constData());
        return;
    }

    QStringList excludable;
    // Each folder is judged alone: one that cannot be quoted is logged and left out, and the rest
    // are still offered.
    for (const QString &folder : native) {
        if (canBeQuoted(folder))
            excludable.append(folder);
        else
            Korvane::Log::warning("Editor start-up: \"%s\" is not offered for a Defender exclusion: it holds a "
                                  "double quote or a control character\n",
                                  folder.toUtf8().constData());
    }
    if (excludable.isEmpty()) {
        Korvane::Log::warning("Editor start-up: the file system took %s to start, but no folder can be offered for a "
                              "Defender exclusion\n",
                              Korvane::String::time(init_filesystem_time_).get());
        return;
    }
    showPrompt(notify_parent, excludable);
}

NotifyWidget *WindowsDefenderDisabler::showPrompt(QWidget *notify_parent, const QStringList &paths)
{
    KORVANE_ASSERT(notify_parent);

    QString text = tr("This may be caused by Windows Defender (Microsoft Defender), do you want to disable Defender "
                      "checks for the following paths?<ul>");
    for (const QString &path : paths)
        text += QStringLiteral("<li><b>") + path.toHtmlEscaped() + QStringLiteral("</b></li>");
    text += QStringLiteral("</ul>");

    auto *notification =
        new NotifyWidget(NotifyWidget::Warning, tr("Editor startup takes too much time."), text, notify_parent);
    // Made without a parent; adding them to the notification's layout gives them the notification
    // as parent, so they are deleted with it.
    auto *dont_ask = new QCheckBox(tr("Don't ask again"));
    dont_ask->setStyleSheet(BUTTON_STYLE);
    notification->boxLayout()->addWidget(dont_ask);
    auto *buttons = new QHBoxLayout();
    auto *yes = new QPushButton(tr("Yes"));
    auto *no = new QPushButton(tr("No"));
    for (QPushButton *button : {yes, no}) {
        button->setStyleSheet(BUTTON_STYLE);
        buttons->addWidget(button);
    }
    notification->boxLayout()->addLayout(buttons);

    UserProjectSettings *settings = settings_;
    // Both answers store the flag the same way, so a checked "Don't ask again" turns the prompt
    // off for later starts; the notification is deleted once the click has been handled.
    const auto answer = [settings, dont_ask, notification] {
        settings->editor().defenderPrompt.set(!dont_ask->isChecked());
        notification->deleteLater();
    };
    // With the notification as context, the handlers go with it; paths is copied because the
    // caller's list is gone by the time Yes is clicked, and the command runs before the answer is
    // stored.
    QObject::connect(yes, &QPushButton::clicked, notification, [paths, answer] {
        runExclusionCommand(paths);
        answer();
    });
    QObject::connect(no, &QPushButton::clicked, notification, answer);

    notification->raise();
    notification->show();
    return notification;
}

void WindowsDefenderDisabler::runExclusionCommand(const QStringList &paths)
{
    os::elevatedRunner().run(QStringLiteral("powershell"), exclusionParameters(paths));
}

QString WindowsDefenderDisabler::toNativeFolder(const QString &folder, os::PathStyle style)
{
    const QChar separator = style == os::PathStyle::Windows ? QLatin1Char('\\') : QLatin1Char('/');
    QString native = folder;
    // Only the Windows style rewrites separators. Example: "C:/proj/" gives "C:\proj", while a
    // lone "/" keeps its slash because its size is 1.
    if (style == os::PathStyle::Windows)
        native.replace(QLatin1Char('/'), separator);
    if (native.size() > 1 && native.endsWith(separator))
        native.chop(1);
    return native;
}

QString WindowsDefenderDisabler::exclusionParameters(const QStringList &paths)
{
    QStringList quoted_paths;
    for (const QString &path : paths)
        quoted_paths.append(quoted(path));
    // Example: C:\a and D:\b give "... -ExclusionPath 'C:\a','D:\b'".
    return QLatin1String(EXCLUSION_COMMAND_PREFIX) + quoted_paths.join(QLatin1Char(','));
}
