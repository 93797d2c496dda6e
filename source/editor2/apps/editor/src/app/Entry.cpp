#include <app/Entry.h>

#include <app/Application.h>
#include <app/CrashDumpHandler.h>
#include <app/CrashOptions.h>

#include <editor_core/jobs/ThreadStart.h>

#include <os/Platform.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QLocale>
#include <QOpenGLContext>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace KorvaneEditor {

namespace {

// The DPI awareness that the platform argument asks for where the system has the notion: the
// system's DPI, not each monitor's.
constexpr int SYSTEM_DPI_AWARENESS = 1;

// The threads the start needs besides its own: Qt's X11 plug-in reads events on one and reaches
// the accessibility bus through another, and waits for good for either when it could not start;
// the picture pool (PoolThreads) needs one at least.
constexpr int START_THREADS = 3;

// Whether `count` threads can run at once now: each holds its room until all have been tried.
bool threadsCanStart(int count)
{
    std::promise<void> tried;
    const std::shared_future<void> all_tried = tried.get_future().share();
    std::vector<std::thread> threads;
    threads.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        std::thread thread = tbb::startThread([all_tried] { all_tried.wait(); });
        if (!thread.joinable())
            break;
        threads.push_back(std::move(thread));
    }
    tried.set_value();
    for (std::thread &thread : threads)
        thread.join();
    return int(threads.size()) == count;
}

// Whether the user set any of Qt's own scaling variables; then Qt's rules apply unchanged.
bool userSetsScaling()
{
    for (const char *name : {"QT_DEVICE_PIXEL_RATIO", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (qEnvironmentVariableIsSet(name))
            return true;
    }
    return false;
}

// While the application object is made, a fatal Qt message means that Qt could not open the
// window system (no display, most often): the editor cannot start. That is a failed start, told on
// the standard error with a failure code, not a crash for the crash handler to dump and report.
class WindowSystemGuard
{
public:
    explicit WindowSystemGuard(const QByteArray &platform)
    {
        platform_ = platform;
        previous_ = qInstallMessageHandler(&WindowSystemGuard::handle);
    }
    ~WindowSystemGuard() { qInstallMessageHandler(previous_); }
    WindowSystemGuard(const WindowSystemGuard &) = delete;
    WindowSystemGuard &operator=(const WindowSystemGuard &) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtFatalMsg) {
            if (previous_)
                previous_(type, context, message);
            else
                std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
            return;
        }
        if (platform_ == "xcb") {
            const QByteArray display = qgetenv("DISPLAY");
            std::fprintf(stderr,
                         "KorvaneEditor could not start: the window system \"xcb\" could not be opened (DISPLAY %s).\n"
                         "Start the editor in a desktop session, or set DISPLAY to a running X server.\n",
                         display.isEmpty() ? "not set" : ("\"" + display + "\"").constData());
        } else {
            std::fprintf(stderr, "KorvaneEditor could not start: the window system \"%s\" could not be opened.\n",
                         platform_.constData());
        }
        std::_Exit(EXIT_FAILURE);
    }

    static inline QByteArray platform_;
    static inline QtMessageHandler previous_ = nullptr;
};

// Qt's X11 platform loads the system's OpenGL drivers when it makes the first window, unless told
// not to. The editor opens no OpenGL surface (widgets and the engine stand-in's CPU renderer draw
// everything), and on a machine without a GPU loading the drivers was the slowest step of the
// start. The setting is read when Qt first asks about OpenGL, which it is made to do right after
// the application exists; then it is taken back, so the programs the editor starts get the
// user's environment. A user who chose an integration keeps it.
class NoOpenGLIntegration
{
public:
    NoOpenGLIntegration()
        : chosen_by_user_(qEnvironmentVariableIsSet(VARIABLE))
    {
        if (!chosen_by_user_)
            qputenv(VARIABLE, "none");
    }
    NoOpenGLIntegration(const NoOpenGLIntegration &) = delete;
    NoOpenGLIntegration &operator=(const NoOpenGLIntegration &) = delete;

    // Once the application exists.
    void settle() const
    {
        if (chosen_by_user_)
            return;
        QOpenGLContext::supportsThreadedOpenGL();
        qunsetenv(VARIABLE);
    }

private:
    static constexpr char VARIABLE[] = "QT_XCB_GL_INTEGRATION";
    const bool chosen_by_user_;
};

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
    const QByteArray platform = os::platformArgument(SYSTEM_DPI_AWARENESS);
    strings.append(Korvane::String(platform.constData()));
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
    // Told on the standard error: without the threads, no window can tell it.
    if (!threadsCanStart(START_THREADS)) {
        std::fprintf(stderr, "KorvaneEditor could not start: a thread could not start, the system allows too few "
                             "threads now.\n");
        return EXIT_FAILURE;
    }
    int result = 0;
    {
        std::optional<WindowSystemGuard> guard(std::in_place, platform);
        const NoOpenGLIntegration no_opengl;
        Application application(argc, arguments.begin(), crash.isCrashReport());
        no_opengl.settle();
        guard.reset();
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
