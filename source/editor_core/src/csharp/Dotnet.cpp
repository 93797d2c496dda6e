/*
 * Finds the dotnet tool, or the program named by KORVANE_DOTNET, prepares processes that run it,
 * and splits a tool's output into lines.
 */
#include <editor_core/csharp/Dotnet.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace cs::dotnet {

QString toolPath()
{
    const QString configured = qEnvironmentVariable("KORVANE_DOTNET");
    // findExecutable searches PATH for a bare name. An empty result means not found, and it makes
    // prepareForRunning return null.
    return QStandardPaths::findExecutable(configured.isEmpty() ? QStringLiteral("dotnet") : configured);
}

std::unique_ptr<QProcess> prepareForRunning(const QStringList &arguments)
{
    const QString program = toolPath();
    if (program.isEmpty())
        return nullptr;
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    return process;
}

QStringList splitProcessOutput(const QString &output)
{
    static const QRegularExpression line_end(QStringLiteral("\r\n|\r|\n"));
    // CRLF is listed before the single characters, so it splits once; empty lines are dropped.
    return output.split(line_end, Qt::SkipEmptyParts);
}

} // namespace cs::dotnet
