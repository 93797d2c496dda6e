// The real editor on a copy of the sample, on a real display server (xvfb-run, ctest label
// xvfb): what a person sees is saved to KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Our own connection to the display, to find and close another program's window.
class Display
{
public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    bool isValid() const { return xcb_connection_has_error(connection_) == 0; }

    // The mapped top-level windows with that title (or, unless `whole`, with a title holding it),
    // the lowest first.
    std::vector<xcb_window_t> findWindows(const QByteArray &title, bool whole) const
    {
        std::vector<xcb_window_t> found;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr), &std::free);
        if (!tree)
            return found;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (!isMapped(children[i]))
                continue;
            const QByteArray window_title = name(children[i]);
            if (whole ? window_title == title : window_title.contains(title))
                found.push_back(children[i]);
        }
        return found;
    }

    // The first of findWindows; 0 if there is none.
    xcb_window_t findWindow(const QByteArray &title, bool whole) const
    {
        const std::vector<xcb_window_t> found = findWindows(title, whole);
        return found.empty() ? 0 : found.front();
    }

    QSize sizeOf(xcb_window_t window) const
    {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
        return geometry ? QSize(geometry->width, geometry->height) : QSize();
    }

    // What a window manager's close button does: WM_DELETE_WINDOW.
    void requestClose(xcb_window_t window) const
    {
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(connection_);
    }

private:
    bool isMapped(xcb_window_t window) const
    {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr),
            &std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    QByteArray name(xcb_window_t window) const
    {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY,
                                                    0, 256),
                                   nullptr),
            &std::free);
        if (!property)
            return QByteArray();
        return QByteArray(static_cast<const char *>(xcb_get_property_value(property.get())),
                          xcb_get_property_value_length(property.get()));
    }

    xcb_atom_t atom(const char *name) const
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, uint16_t(qstrlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t *connection_;
};

// Whether any pixel differs from the first one.
bool hasContent(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

// A settings file holding just these values, in the folder made for it.
bool writeJson(const QString &path, const QJsonObject &values)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(QJsonDocument(values).toJson()) > 0;
}

// The values of a settings file; empty when it can't be read.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Runs the event loop, checking `done` every 100 ms, until it holds or `ms` have passed. For
// what another program does on the display: the display server tells nobody when a window has
// been painted.
template <typename Predicate>
bool pollUntil(Predicate done, int ms)
{
    QEventLoop loop;
    QTimer tick;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    tick.start(100);
    timeout.start(ms);
    if (!done())
        loop.exec();
    return done();
}

// Runs the event loop until `done` holds after one of the process's signals, or the time is up.
template <typename Signal, typename Predicate>
bool waitFor(QProcess &process, Signal signal, Predicate done, int ms)
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    timeout.start(ms);
    if (!done())
        loop.exec();
    return done();
}

// The real program, started with scratch settings and its log on the standard error.
class EditorScreenshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
        if (folder_.isEmpty() || QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
        ASSERT_TRUE(display_.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KORVANE_LOG_STDERR", "1");
        environment.insert("KORVANE_EDITOR_CONFIG_DIR", scratch_.filePath("config"));
        editor_.setProcessEnvironment(environment);
        QObject::connect(&editor_, &QProcess::readyReadStandardError, [this] { log_ += editor_.readAllStandardError(); });
    }

    // The mapped window with that title (see Display::findWindow) once it has been painted; 0 when
    // none comes in time.
    xcb_window_t paintedWindow(const QByteArray &title, bool whole = true)
    {
        xcb_window_t window = 0;
        const bool painted = pollUntil(
            [&] {
                window = display_.findWindow(title, whole);
                return window != 0 && hasContent(grab(window));
            },
            60000);
        return painted ? window : 0;
    }

    static QImage grab(xcb_window_t window) { return QGuiApplication::primaryScreen()->grabWindow(window).toImage(); }

    bool save(const QImage &image, const char *name) const
    {
        return QDir().mkpath(folder_) && image.save(QDir(folder_).filePath(QLatin1String(name)));
    }

    // Closes the window as a window manager's close button does; the program must then end
    // normally with `code`.
    void closeAndExpectNormalEnd(xcb_window_t window, int code = 0)
    {
        display_.requestClose(window);
        ASSERT_TRUE(waitFor(
            editor_, &QProcess::stateChanged, [&] { return editor_.state() == QProcess::NotRunning; }, 60000))
            << log_.toStdString();
        EXPECT_EQ(editor_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor_.exitCode(), code) << log_.toStdString();
    }

    QString folder_;
    Display display_;
    QTemporaryDir scratch_;
    QProcess editor_;
    QByteArray log_;
};

TEST_F(EditorScreenshots, MainWindow)
{
    const QString project = scratch_.filePath("Showcase");
    ASSERT_TRUE(testsupport::copyFolder(testsupport::examplePath("Showcase"), project));
    // As after a project switch: the city is open once the main window shows. The help window
    // stays closed, as for anyone who has unticked it: it would cover the main window here.
    ASSERT_TRUE(writeJson(scratch_.filePath("config/editor.json"),
                          {{"editor/reopen_last_world", true}, {"windows/show_help_at_startup", false}}));
    ASSERT_TRUE(writeJson(project + "/data/.editor2/settings/user_project.json", {{"last_world", "levels/city.world"}}));
    editor_.start(KORVANE_EDITOR_PROGRAM, {"-data_path", project + "/data/"});

    // The last line of the start-up is written once the main window shows.
    ASSERT_TRUE(waitFor(
        editor_, &QProcess::readyReadStandardError, [&] { return log_.contains("KorvaneEditor initialization: "); },
        120000))
        << log_.toStdString();
    // The open world's path comes first in the title.
    const xcb_window_t window = paintedWindow("city.world - KorvaneEditor - 2.19.1 (", false);
    ASSERT_NE(window, 0u) << log_.toStdString();

    const QImage image = grab(window);
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(image.size(), QSize(available.width() * 3 / 4, available.height() * 3 / 4));
    EXPECT_TRUE(save(image, "EditorScreenshots_MainWindow.png"));
    closeAndExpectNormalEnd(window);

    // Closing saved the window layout and remembered the open world for the next start.
    const QJsonObject editor = readJson(scratch_.filePath("config/editor.json"));
    EXPECT_TRUE(editor.contains("windows/layout")) << QJsonDocument(editor).toJson().toStdString();
    EXPECT_TRUE(editor.contains("windows/main_window_geometry"));
    EXPECT_TRUE(readJson(project + "/data/.editor2/settings/user_project.json")
                    .value("last_world")
                    .toString()
                    .endsWith("levels/city.world"));
}

// A start on the sample as a new user makes it: the help window opens over the main window and
// is painted, as is the main window.
TEST_F(EditorScreenshots, HelpWindowAtTheFirstStart)
{
    const QString project = scratch_.filePath("Showcase");
    ASSERT_TRUE(testsupport::copyFolder(testsupport::examplePath("Showcase"), project));
    editor_.start(KORVANE_EDITOR_PROGRAM, {"-data_path", project + "/data/"});

    const xcb_window_t help = paintedWindow("Help");
    ASSERT_NE(help, 0u) << log_.toStdString();
    EXPECT_TRUE(save(grab(help), "EditorScreenshots_HelpWindowAtTheFirstStart.png"));
    const xcb_window_t main_window = paintedWindow("KorvaneEditor - 2.19.1 (", false);
    ASSERT_NE(main_window, 0u) << log_.toStdString();
    closeAndExpectNormalEnd(main_window);
}

// The engine cannot start on a data folder that does not exist: the one message that says so is
// painted, and closing it ends the program with a failure code.
TEST_F(EditorScreenshots, EngineStartFailure)
{
    editor_.start(KORVANE_EDITOR_PROGRAM, {"-data_path", scratch_.filePath("missing/data/")});

    // The splash, titled alike, stays up behind the message until it is answered.
    const QSize splash(960, 540);
    xcb_window_t message = 0;
    ASSERT_TRUE(pollUntil(
        [&] {
            for (const xcb_window_t window : display_.findWindows("KorvaneEditor", true))
                if (display_.sizeOf(window) != splash && hasContent(grab(window)))
                    message = window;
            return message != 0;
        },
        60000))
        << log_.toStdString();
    EXPECT_TRUE(save(grab(message), "EditorScreenshots_EngineStartFailure.png"));
    closeAndExpectNormalEnd(message, EXIT_FAILURE);
}

// The program started as the crash report for a dump: one message box, which ends it with 0.
TEST_F(EditorScreenshots, CrashReport)
{
    editor_.start(KORVANE_EDITOR_PROGRAM,
                  {"-editor_crash_dump_file_path", scratch_.filePath("editor_crash_dump_0badf00d.dmp")});

    const xcb_window_t window = paintedWindow("KorvaneEditor Crash");
    ASSERT_NE(window, 0u) << log_.toStdString();
    EXPECT_TRUE(save(grab(window), "EditorScreenshots_CrashReport.png"));
    closeAndExpectNormalEnd(window);
}

} // namespace
