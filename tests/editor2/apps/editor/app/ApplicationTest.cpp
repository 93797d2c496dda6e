#include "../presenter/PresenterFixture.h"

#include <app/Application.h>

#include <testsupport/FileSizeLimit.h>
#include <testsupport/ScriptedDialogs.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/undo/SetNodeTransformAction.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/windows/View.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/FailingWrites.h>
#include <korvane/testing/LogCapture.h>

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using Korvane::Log;
using Korvane::testing::LogCapture;

TEST(MainWindowSize, ThreeQuartersOfTheAvailableArea_Truncated)
{
    EXPECT_EQ(KorvaneEditor::mainWindowSize(QSize(1920, 1040)), QSize(1440, 780));
    EXPECT_EQ(KorvaneEditor::mainWindowSize(QSize(1001, 603)), QSize(750, 452));
}

TEST(MainWindow, Create_TitledSizedAndHidden)
{
    const std::unique_ptr<View> view = KorvaneEditor::createMainWindow();
    EXPECT_EQ(view->windowTitle(), "KorvaneEditor");
    EXPECT_EQ(view->size(), KorvaneEditor::mainWindowSize(QGuiApplication::primaryScreen()->availableGeometry().size()));
    EXPECT_FALSE(view->isVisible());
}

TEST(QtMessageHandler, EachTypeReachesItsLogLevel)
{
    const QtMessageHandler previous = qInstallMessageHandler(KorvaneEditor::qtMessageHandler);
    LogCapture log;

    qDebug("plain %d", 1);
    qInfo("info");
    qWarning() << "a" << 2;
    qCritical("bad");
    qInstallMessageHandler(previous);

    const std::vector<LogCapture::Line> lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, Log::Message);
    EXPECT_EQ(lines[0].text, "plain 1\n");
    EXPECT_EQ(lines[1].level, Log::Message);
    EXPECT_EQ(lines[1].text, "info\n");
    EXPECT_EQ(lines[2].level, Log::Warning);
    EXPECT_EQ(lines[2].text, "a 2\n");
    EXPECT_EQ(lines[3].level, Log::Error);
    EXPECT_EQ(lines[3].text, "bad\n");
}

// A modal dialog closing under the pointer while the window manager takes its frame down: Qt's
// look-up of the gone frame is left out; other X errors and other lines of the plug-in stay.
TEST(QtMessageHandler, XcbLookupOfAClosedFrame_LeftOut)
{
    const QByteArray category = "qt.qpa.xcb";
    QMessageLogContext xcb(nullptr, 0, nullptr, category.constData());
    const QString lookup = QStringLiteral("QXcbConnection: XCB error: 3 (BadWindow), sequence: 3571, resource id: "
                                          "2097206, major code: 40 (TranslateCoords), minor code: 0");
    const QString other_error = QStringLiteral("QXcbConnection: XCB error: 3 (BadWindow), sequence: 12, resource id: "
                                               "2097206, major code: 12 (ConfigureWindow), minor code: 0");
    LogCapture log;
    KorvaneEditor::qtMessageHandler(QtWarningMsg, xcb, lookup);
    KorvaneEditor::qtMessageHandler(QtWarningMsg, xcb, other_error);
    KorvaneEditor::qtMessageHandler(QtWarningMsg, QMessageLogContext(), lookup);
    EXPECT_EQ(log.texts(Log::Warning),
              std::vector<std::string>({"qt.qpa.xcb: " + other_error.toStdString() + "\n", lookup.toStdString() + "\n"}));
}

TEST(QtMessageHandler, Fatal_FatalLine)
{
    LogCapture log;
    KorvaneEditor::qtMessageHandler(QtFatalMsg, QMessageLogContext(), "gone");
    EXPECT_EQ(log.texts(Log::Fatal), std::vector<std::string>({"gone\n"}));
}

// Running out of memory while an event is handled drops that event and nothing else; any other
// exception is no concern of this guard.
TEST(DeliverRefusingOutOfMemory, OutOfMemory_EventDroppedWithOneLine)
{
    LogCapture log;

    EXPECT_TRUE(KorvaneEditor::deliverRefusingOutOfMemory([] { return true; }));
    EXPECT_FALSE(KorvaneEditor::deliverRefusingOutOfMemory([]() -> bool { throw std::bad_alloc(); }));
    EXPECT_THROW(KorvaneEditor::deliverRefusingOutOfMemory([]() -> bool { throw std::runtime_error("other"); }),
                 std::runtime_error);

    EXPECT_EQ(log.texts(Log::Error),
              std::vector<std::string>({"KorvaneEditor: out of memory while handling an event, the event was dropped\n"}));
}

// The whole editor on a copy of the sample with its city open, rendering as the editor does, so
// that each save renders the world's preview too.
class ApplicationSaveTest : public presentertest::StartedEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start({QStringLiteral("-video_app"), QStringLiteral("software")}));
        ASSERT_TRUE(depr::g.world_controls->openWorld(presentertest::showcase("a050")));
    }

    // Ctrl+S pressed, or let go, delivered as the application delivers events.
    void deliverCtrlS(QEvent::Type type)
    {
        QKeyEvent key(type, Qt::Key_S, Qt::ControlModifier);
        KorvaneEditor::deliverRefusingOutOfMemory([&] { return qApp->notify(view_.get(), &key); });
    }
    QByteArray worldBytes() const
    {
        QFile file(project_.dataPath() + QStringLiteral("levels/city.world"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool titleMarked() const { return view_->windowTitle().contains(QLatin1String(" * - ")); }
    // A change of the world, to the tree's place `x` along the first axis.
    static void moveTree(int x)
    {
        KorvaneEditor::Undo::apply(std::make_unique<KorvaneEditor::SetNodeTransformAction>(
            Korvane::World::getNodeByName("tree"), Korvane::Math::translate({double(x), 0, 0})));
    }
    static QByteArray treeAt(int x) { return QByteArray("0 0 1 0 ") + QByteArray::number(x) + " 0 0 1</transform>"; }
};

// Ctrl+S while memory runs out at each allocation in turn, for good from there on: each save is
// written and the mark goes (its preview left out with a line when memory ran out there), or
// is refused with one box and a line saying memory ran out, or its event is dropped with a line;
// the world stays marked unless it was written, saving never sticks, and the save after them all
// writes the world.
TEST_F(ApplicationSaveTest, CtrlS_MemoryRunsOutAtEachAllocation_SavedOrRefusedAndTheNextSaveWorks)
{
    const std::string refusal = "Critical \"Save World\": The world could not be saved to \"levels/city.world\". "
                                "The log tells why.";
    const std::string dropped = "KorvaneEditor: out of memory while handling an event, the event was dropped\n";
    int place = 1;
    int refused = 0;
    int lost = 0;
    int previews_left_out = 0;
    moveTree(place);
    Korvane::testing::LogCapture log;
    std::vector<std::string> dialogs;
    const Korvane::testing::ScopedQtMessagesTakeMemory messages;
    Korvane::testing::failEachAllocation(
        [&] {
            log.clear();
            const testsupport::RecordedDialogs recorded;
            deliverCtrlS(QEvent::KeyPress);
            dialogs = recorded.requests();
        },
        [&](int64_t) {
            deliverCtrlS(QEvent::KeyRelease);
            EXPECT_FALSE(log.contains("SOFT ASSERT"));
            // The preview's read-back comes with the next frame.
            Korvane::Engine::get()->iterate();
            if (!titleMarked()) {
                EXPECT_TRUE(worldBytes().contains(treeAt(place)));
                EXPECT_TRUE(dialogs.empty());
                // Memory ran out for the preview, which is left out with a line saying so.
                EXPECT_TRUE(log.contains("out of memory"));
                if (log.contains("VideoGrabber: out of memory making the world preview"))
                    ++previews_left_out;
                moveTree(++place);
            } else if (dialogs.empty()) {
                EXPECT_EQ(log.texts(Korvane::Log::Error), std::vector<std::string>{dropped});
                ++lost;
            } else {
                EXPECT_EQ(dialogs, std::vector<std::string>{refusal});
                EXPECT_TRUE(log.contains("out of memory"));
                EXPECT_FALSE(worldBytes().contains(treeAt(place)));
                ++refused;
            }
        },
        Korvane::testing::Shortage::Lasting);
    EXPECT_GT(previews_left_out, 0);
    EXPECT_GT(refused, 20);
    EXPECT_GT(lost, 0);
    EXPECT_FALSE(log.contains("SOFT ASSERT"));
    EXPECT_FALSE(titleMarked());
    EXPECT_TRUE(worldBytes().contains(treeAt(place)));
    EXPECT_TRUE(dialogs.empty());
}

// Ctrl+S on a full disk, met half-way through the world's bytes or only at their last flush (a
// world is smaller than a writer's buffer): the save is refused with the box, the log says why,
// the world on disk and the title's mark stay as they were, and the save after it writes.
TEST_F(ApplicationSaveTest, CtrlS_DiskFull_RefusedWithTheOlderWorldKeptThenSavedOnceThereIsRoom)
{
    const std::string refusal = "Critical \"Save World\": The world could not be saved to \"levels/city.world\". "
                                "The log tells why.";
    const struct
    {
        const char *disk;
        std::function<std::shared_ptr<void>()> fill;
        const char *reason;
    } disks[] = {
        {"fills during the write", [] { return std::make_shared<testsupport::ScopedFileSizeLimit>(1000); },
         "File too large"},
        {"full at the last flush",
         [] { return std::make_shared<Korvane::testing::ScopedFailingWrites>(Korvane::testing::WriteStep::Sync); },
         "No space left on device"},
    };
    int place = 1;
    for (const auto &disk : disks) {
        const QByteArray older = worldBytes();
        moveTree(++place);
        ASSERT_TRUE(titleMarked()) << disk.disk;
        LogCapture log;
        {
            const std::shared_ptr<void> full = disk.fill();
            const testsupport::RecordedDialogs recorded;
            deliverCtrlS(QEvent::KeyPress);
            EXPECT_EQ(recorded.requests(), std::vector<std::string>{refusal}) << disk.disk;
        }
        deliverCtrlS(QEvent::KeyRelease);
        EXPECT_TRUE(log.contains(std::string("levels/city.world\" file (") + disk.reason + ")")) << disk.disk;
        EXPECT_EQ(worldBytes(), older) << disk.disk;
        EXPECT_TRUE(titleMarked()) << disk.disk;

        const testsupport::RecordedDialogs recorded;
        deliverCtrlS(QEvent::KeyPress);
        deliverCtrlS(QEvent::KeyRelease);
        EXPECT_TRUE(recorded.requests().empty()) << disk.disk;
        EXPECT_TRUE(worldBytes().contains(treeAt(place))) << disk.disk;
        EXPECT_FALSE(titleMarked()) << disk.disk;
    }
}

} // namespace
