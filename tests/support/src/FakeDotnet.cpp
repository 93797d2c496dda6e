/*
 * Steers a fake dotnet script entirely through environment variables: each setter goes through
 * `set`, which keeps a variable's first value so the destructor can restore it. The script writes
 * each run's arguments to a file in `dir_`, and `runs()` reads that file back.
 */
#include <testsupport/FakeDotnet.h>

#include <testsupport/Paths.h>

#include <QFile>

namespace testsupport {

FakeDotnet::FakeDotnet()
{
    // The script is taken from tests/data, and its argument log is kept in this object's own
    // folder.
    useTool(dataPath(QStringLiteral("build/fake_dotnet.sh")));
    set("FAKE_DOTNET_ARGS_FILE", dir_.filePath(QStringLiteral("args.txt")).toUtf8());
}

FakeDotnet::~FakeDotnet()
{
    for (auto it = saved_.constBegin(); it != saved_.constEnd(); ++it) {
        // A null saved value stands for a variable that was unset before, so it is unset again
        // rather than set empty.
        if (it.value().isNull())
            qunsetenv(it.key().constData());
        else
            qputenv(it.key().constData(), it.value());
    }
}

void FakeDotnet::useTool(const QString &program)
{
    set("KORVANE_DOTNET", program.toUtf8());
}

void FakeDotnet::publishInto(const QString &folder, const QStringList &files)
{
    set("FAKE_DOTNET_PUBLISH_DIR", folder.toUtf8());
    set("FAKE_DOTNET_FILES", files.join(QLatin1Char('\n')).toUtf8());
}

void FakeDotnet::print(const QByteArray &bytes)
{
    const QString path = dir_.filePath(QStringLiteral("output.txt"));
    QFile file(path);
    // The variable is set even if the file could not be written.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    set("FAKE_DOTNET_OUTPUT_FILE", path.toUtf8());
}

void FakeDotnet::exitWith(int code)
{
    set("FAKE_DOTNET_EXIT", QByteArray::number(code));
}

void FakeDotnet::hang()
{
    set("FAKE_DOTNET_HANG", "1");
}

QList<QStringList> FakeDotnet::runs() const
{
    QFile file(dir_.filePath(QStringLiteral("args.txt")));
    QList<QStringList> runs;
    if (!file.open(QIODevice::ReadOnly))
        return runs;
    QStringList run;
    // Each run is its arguments, one per line, closed by a "--" line; empty lines are skipped, and
    // arguments after the last "--" make no run.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line == "--") {
            runs << run;
            run.clear();
        } else if (!line.isEmpty()) {
            run << QString::fromUtf8(line);
        }
    }
    return runs;
}

void FakeDotnet::set(const char *name, const QByteArray &value)
{
    // Only the first change of a name saves the value, so setting it twice still restores the
    // value from before the fixture.
    if (!saved_.contains(name))
        saved_.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    qputenv(name, value);
}

} // namespace testsupport
