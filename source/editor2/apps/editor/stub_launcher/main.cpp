// Stands in for the engine's GUI launcher where a build is tried out: reads the ".lconfig" beside
// it (named like the program), and runs the binary the settings choose by default with their
// command line, without a window. The binaries' paths are relative to the launcher's folder.

#include <launcher_utils/LauncherSettings.h>
#include <launcher_utils/SettingsSerialization.h>

#include <korvane/KorvaneWholeFile.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {

QString chosenBinary(const build::LauncherSettings &settings)
{
    switch (settings.binary) {
    case build::core_enums::Binary::Debug:
        return settings.debug;
    case build::core_enums::Binary::Development:
        return settings.dev;
    case build::core_enums::Binary::Release:
        break;
    }
    return settings.release;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QFileInfo self(QCoreApplication::applicationFilePath());
    const QString folder = self.absolutePath() + QLatin1Char('/');
    const QString path = folder + self.fileName() + QStringLiteral(".lconfig");
    QByteArray bytes;
    QString reason;
    if (!Korvane::readWholeFile(path, Korvane::MaxSettingsFileSize, bytes, reason)) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], qUtf8Printable(path), qUtf8Printable(reason));
        return 1;
    }
    build::LauncherSettings settings;
    if (!build::SettingsSerialization::fromJson(bytes, settings)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], qUtf8Printable(path));
        return 1;
    }
    const QString binary = chosenBinary(settings);
    if (binary.isEmpty()) {
        std::fprintf(stderr, "%s: the settings name no binary to start\n", argv[0]);
        return 1;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(folder + binary, build::SettingsSerialization::convertToArgs(settings.cmd));
    if (!process.waitForStarted() || !process.waitForFinished(-1)) {
        std::fprintf(stderr, "%s: cannot run %s\n", argv[0], qUtf8Printable(folder + binary));
        return 1;
    }
    return process.exitCode();
}
