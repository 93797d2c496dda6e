#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QProcess;

namespace core {
class ProgressListener;
} // namespace core

namespace build {

// One run of the .NET command-line tool from a build's worker thread. The tool's output is
// kept line by line, each line marked as a compiler error, a compiler warning or other text,
// and written to the log only when the run fails.
class DotnetRun
{
public:
    enum class Outcome { Succeeded, Failed, Cancelled };

    // Runs the tool with `arguments` until it ends. The wait goes in short slices that ask
    // `listener` whether the build was cancelled; a cancel kills the tool.
    Outcome run(const QStringList &arguments, core::ProgressListener *listener);

private:
    enum class LineKind { Error, Warning, Other };

    // Reads what the tool printed since the last call.
    void collectOutput(QProcess &process);
    void logOutput() const;

    QStringList lines_;
    QVector<LineKind> kinds_;
};

} // namespace build
