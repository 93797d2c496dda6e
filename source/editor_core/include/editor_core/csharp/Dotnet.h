#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

// The .NET command-line tool that publishes a project's C# programs.

namespace cs::dotnet {

// The tool: the program that $KORVANE_DOTNET names, else "dotnet" from the search path; "" when
// it cannot be found or run.
QString toolPath();

// A process, not started yet, that runs the tool with `arguments` as they are (no shell reads
// them); null when the tool cannot be found.
std::unique_ptr<QProcess> prepareForRunning(const QStringList &arguments);

// The lines of a piece of the tool's output, without their line ends ("\n", "\r\n" or "\r");
// empty lines are dropped.
QStringList splitProcessOutput(const QString &output);

} // namespace cs::dotnet
