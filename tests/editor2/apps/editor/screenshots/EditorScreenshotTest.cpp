// The real editor on a copy of the sample, on a real display server (xvfb-run, ctest label
// xvfb): what a person sees is saved to KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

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

    // The mapped top-level window with that title; 0 if there is none.
    xcb_window_t findWindow(const QByteArray &title) const
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr), &std::free);
        if (!tree)
            return 0;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (isMapped(children[i]) && name(children[i]) == title)
                return children[i];
        }
        return 0;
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

// The window's picture once it shows more than one colour: the program paints after it has
// mapped the window, and the display server tells nobody when that is done. Gives up after `ms`.
QImage grabPainted(xcb_window_t window, int ms)
{
    QImage image;
    QEventLoop loop;
    QTimer tick;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
        if (hasContent(image))
            loop.quit();
    });
    tick.start(100);
    timeout.start(ms);
    loop.exec();
    return image;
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

TEST(EditorScreenshots, MainWindow)
{
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty() || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    Display display;
    ASSERT_TRUE(display.isValid());
    QTemporaryDir scratch;
    const QString project = scratch.filePath("Showcase");
    ASSERT_TRUE(testsupport::copyFolder(testsupport::examplePath("Showcase"), project));

    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KORVANE_LOG_STDERR", "1");
    environment.insert("KORVANE_EDITOR_CONFIG_DIR", scratch.filePath("config"));
    editor.setProcessEnvironment(environment);
    QByteArray log;
    QObject::connect(&editor, &QProcess::readyReadStandardError, [&] { log += editor.readAllStandardError(); });
    editor.start(KORVANE_EDITOR_PROGRAM, {"-data_path", project + "/data/"});

    // The last line of the start-up is written once the main window shows.
    const bool started = waitFor(
        editor, &QProcess::readyReadStandardError, [&] { return log.contains("KorvaneEditor initialization: "); }, 120000);
    ASSERT_TRUE(started) << log.toStdString();
    const xcb_window_t window = display.findWindow("KorvaneEditor");
    ASSERT_NE(window, 0u) << log.toStdString();

    const QImage image = grabPainted(window, 30000);
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(image.size(), QSize(available.width() * 3 / 4, available.height() * 3 / 4));
    EXPECT_TRUE(hasContent(image));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).filePath("EditorScreenshots_MainWindow.png")));

    // Closing the window ends the editor normally.
    display.requestClose(window);
    ASSERT_TRUE(waitFor(editor, &QProcess::stateChanged, [&] { return editor.state() == QProcess::NotRunning; }, 60000))
        << log.toStdString();
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0) << log.toStdString();
}

} // namespace
