#include <app/Entry.h>

#include <app/Application.h>
#include <app/CrashDumpHandler.h>
#include <app/CrashOptions.h>

#include <os/Platform.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QLocale>
#include <QTimer>

#include <clocale>
#include <memory>

namespace KorvaneEditor {

namespace {

// The DPI awareness that the platform argument asks for where the system has the notion: the
// system's DPI, not each monitor's.
constexpr int SYSTEM_DPI_AWARENESS = 1;

// Whether the user set any of Qt's own scaling variables; then Qt's rules apply unchanged.
bool userSetsScaling()
{
    for (const char *name : {"QT_DEVICE_PIXEL_RATIO", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (qEnvironmentVariableIsSet(name))
            return true;
    }
    return false;
}

} // namespace

int runProgram(int argc, char **argv)
{
    const int own_count = argc;

    // The argument texts live here for the whole run: the application keeps pointers to them.
    // Room for all is reserved first, so no string moves once a pointer to it is taken.
    Korvane::Vector<Korvane::String> strings;
    strings.reserve(size_t(own_count) + 2);
    for (int i = 0; i < own_count; ++i)
        strings.append(Korvane::String(argv[i]));
    strings.append(Korvane::String("-platform"));
    strings.append(Korvane::String(os::platformArgument(SYSTEM_DPI_AWARENESS).constData()));
    argc = own_count + 2;
    KORVANE_ASSERT(strings.size() == argc);

    // The application gets one more entry, a null end, and counts it.
    Korvane::Vector<char *> arguments;
    arguments.reserve(size_t(argc) + 1);
    for (Korvane::String &text : strings)
        arguments.append(&text[0]);
    arguments.append(nullptr);
    argc = argc + 1;
    KORVANE_ASSERT(arguments.size() == argc);

    if (!userSetsScaling())
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    const CrashOptions crash = scanCrashOptions(own_count, arguments.begin());
    std::unique_ptr<CrashDumpHandler> crash_handler;
    if (!crash.isCrashReport())
        crash_handler = std::make_unique<CrashDumpHandler>(crash.full_memory);

    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    int result = 0;
    {
        Application application(argc, arguments.begin(), crash.isCrashReport());
        // Qt set the user's locale; numbers are written and read with a point everywhere.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale::c());
        if (crash.isCrashReport()) {
            // Queued after the application's start, so the report has the editor's look; the
            // report process ends with 0 whatever the answer.
            const QString dump_path = crash.dump_path;
            QTimer::singleShot(0, &application, [dump_path] {
                CrashDumpHandler::showCrashReport(dump_path);
                QCoreApplication::exit(0);
            });
        }
        result = application.exec();
    }
    // The handler outlives the application and removes the dumps of other builds on its way out.
    crash_handler.reset();
    return result;
}

} // namespace KorvaneEditor
