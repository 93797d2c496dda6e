#include <platform/WindowsDefenderDisabler.h>

#include <editor_core/settings/UserProjectSettings.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneString.h>

#include <QDir>
#include <QStringList>

#include <cstring>

namespace {

// The engine's line, as it prints it when its file system is up.
constexpr const char *TIME_PREFIX = "Filesystem initialization (Time: ";

} // namespace

WindowsDefenderDisabler::WindowsDefenderDisabler(UserProjectSettings *settings)
    : settings_(settings)
{
    if (isPromptEnabled()) {
        Korvane::Console::getEventOutput().connect(
            connection_, Korvane::MakeCallback(this, &WindowsDefenderDisabler::get_init_filesystem_time_from_log));
    }
}

WindowsDefenderDisabler::~WindowsDefenderDisabler()
{
    unsubscribe();
}

bool WindowsDefenderDisabler::isPromptEnabled() const
{
    return settings_->editor().defenderPrompt.getBool(true);
}

void WindowsDefenderDisabler::unsubscribe()
{
    if (connection_.event)
        connection_.event->disconnect(&connection_);
}

void WindowsDefenderDisabler::get_init_filesystem_time_from_log(const char *line, Korvane::Console::LEVEL /*level*/)
{
    const size_t prefix_length = std::strlen(TIME_PREFIX);
    if (!line || std::strncmp(line, TIME_PREFIX, prefix_length) != 0)
        return;
    unsubscribe();

    const char *time_substr_begin = line + prefix_length;
    const char *time_substr_end = std::strstr(time_substr_begin, ", ");
    SOFT_ASSERT(time_substr_end);
    const int time_substr_len = int(time_substr_end - time_substr_begin);

    init_filesystem_time_ = Korvane::String::atod(time_substr_begin);
    if (Korvane::String::endsWith(time_substr_begin, "ms", true, time_substr_len))
        init_filesystem_time_ *= 0.001;
    else if (!Korvane::String::endsWith(time_substr_begin, "s", true, time_substr_len))
        Korvane::detail::reportSoftAssert(
            "String::endsWith(time_substr_begin, \"s\", true, time_substr_len) && \"Time format changed?\"",
            __FILE__, __LINE__);
}

void WindowsDefenderDisabler::checkStartupTime(QWidget * /*notify_parent*/, Korvane::Vector<QString> folders)
{
    if (!isPromptEnabled()) {
        if (isSubscribed())
            Korvane::detail::reportSoftAssert("!connection_.isValid() && \"Disabled but subscribed to logs?\"",
                                              __FILE__, __LINE__);
        unsubscribe();
        return;
    }
    if (isSubscribed()) {
        Korvane::detail::reportSoftAssert(
            "!connection_.isValid() && \"See get_init_filesystem_time_from_log. Maybe log format changed?\"", __FILE__,
            __LINE__);
        unsubscribe();
    }

    QStringList native;
    for (const QString &folder : folders) {
        QString converted = QDir::toNativeSeparators(folder);
        if (converted.endsWith(QLatin1Char('\\')))
            converted.chop(1);
        native.append(converted);
    }
    if (init_filesystem_time_ <= SLOW_START_SECONDS)
        return;
    Korvane::Log::message("Editor start-up: the file system took %s to start; no Windows Defender to exclude %s from\n",
                          Korvane::String::time(init_filesystem_time_).get(),
                          native.join(QStringLiteral(", ")).toUtf8().constData());
}
