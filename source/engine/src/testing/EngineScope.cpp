/*
 * Starts an engine for a test with the project's data folder and any extra arguments, steps it
 * frame by frame on request, and shuts it down when the scope ends. Stepping and shutdown happen
 * only when the start returned an engine.
 */
#include <korvane/testing/EngineScope.h>

#include <korvane/KorvaneEngine.h>

#include <QByteArray>
#include <QDir>

namespace Korvane::testing {

EngineScope::EngineScope(const QString &project_path, const QStringList &arguments)
{
    // The first text is the program name that the engine sees; "-data_path" points it at the
    // project's "data/" folder.
    QList<QByteArray> texts = {QByteArrayLiteral("engine_tests"), QByteArrayLiteral("-data_path"),
                               QDir(project_path).filePath(QStringLiteral("data/")).toUtf8()};
    for (const QString &argument : arguments)
        texts.append(argument.toUtf8());
    // The engine keeps copies, so the texts need not outlive the start.
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    engine_ = Engine_internal_init(3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, int(argv.size()),
                                   argv.data());
}

EngineScope::~EngineScope()
{
    if (engine_)
        Engine::shutdown();
}

void EngineScope::iterate(int frames)
{
    // Stops at once when no engine started, and a frame count of zero or less runs nothing.
    for (int i = 0; i < frames && engine_; ++i)
        engine_->iterate();
}

} // namespace Korvane::testing
