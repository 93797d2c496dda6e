/*
 * Starts the .NET tool, gathers its merged output into lines_ and kinds_ while waiting, and lets a
 * cancel seen through the listener kill it. The two lists grow in step, one kind per line, as
 * logOutput needs when it replays them after a failure.
 */
#include "DotnetRun.h"

#include <launcher_utils/BuildLog.h>

#include <editor_core/csharp/Dotnet.h>
#include <editor_core/jobs/ProgressListener.h>

#include <QProcess>
#include <QRegularExpression>

namespace build {

namespace {

// How long one wait for the tool lasts before the cancel is asked again, in milliseconds.
constexpr int kWaitSliceMs = 100;

} // namespace

DotnetRun::Outcome DotnetRun::run(const QStringList &arguments, core::ProgressListener *listener)
{
    const std::unique_ptr<QProcess> process = cs::dotnet::prepareForRunning(arguments);
    // No process means failure with no output to log.
    if (!process)
        return Outcome::Failed;
    process->setProcessChannelMode(QProcess::MergedChannels);
    // The handler fires inside waitForFinished on this thread, so output is read while the loop
    // waits.
    QObject::connect(process.get(), &QProcess::readyReadStandardOutput,
                     [this, &process] { collectOutput(*process); });
    process->start(QIODevice::ReadWrite);
    // The state check ends the loop when the tool has stopped or never started, where each wait
    // returns false at once.
    while (!process->waitForFinished(kWaitSliceMs) && process->state() != QProcess::NotRunning) {
        if (listener->isInterrupted()) {
            process->kill();
            // Waiting after kill lets the tool end before the process object goes; a cancelled run
            // logs nothing.
            process->waitForFinished(-1);
            return Outcome::Cancelled;
        }
    }
    if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0
        && process->error() != QProcess::FailedToStart)
        return Outcome::Succeeded;
    logOutput();
    return Outcome::Failed;
}

void DotnetRun::collectOutput(QProcess &process)
{
    // Example: "Program.cs(12,5): error CS1002" is an error line; text with no "(line,column):"
    // before the word stays Other.
    static const QRegularExpression error_line(QStringLiteral("^.*(\\(\\d+,\\d+\\)): error"));
    static const QRegularExpression warning_line(QStringLiteral("^.*(\\(\\d+,\\d+\\)): warning"));
    const QStringList lines = cs::dotnet::splitProcessOutput(QString::fromUtf8(process.readAllStandardOutput()));
    for (const QString &line : lines) {
        // Simplifying folds whitespace runs, so a double space before "error" still matches.
        const QString simplified = line.simplified();
        lines_ << simplified;
        if (error_line.match(simplified).hasMatch())
            kinds_ << LineKind::Error;
        else if (warning_line.match(simplified).hasMatch())
            kinds_ << LineKind::Warning;
        else
            kinds_ << LineKind::Other;
    }
}

void DotnetRun::logOutput() const
{
    for (int i = 0; i < lines_.size(); ++i) {
        const Korvane::Log::Level level = kinds_[i] == LineKind::Error     ? Korvane::Log::Error
                                          : kinds_[i] == LineKind::Warning ? Korvane::Log::Warning
                                                                           : Korvane::Log::Message;
        logLine(level, lines_[i].toUtf8().constData());
    }
}

} // namespace build
