/*
 * Tests SplashWidget one behaviour at a time: the window flags, size and centring it sets at
 * construction, each line's font, colour and place, left elision of the detail line, the one-time
 * exposed signal, progress repaints limited to two lines, which close and key events it ignores,
 * and how long finish waits for a main window. The fixture builds a fresh, hidden splash for each
 * test. line() fetches its labels by child order, and the tests also read its version_ and notice_
 * members directly. layOut() places the lines synchronously, so geometry can be checked without
 * showing the window or running an event loop.
 */
#include <splash/SplashWidget.h>

#include <editor_core/widgets/ElidedLabel.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

namespace {

class SplashWidgetTest : public ::testing::Test
{
protected:
    // Runs once before any test of the suite, so the fonts are registered before any fixture
    // builds a splash and its labels pick their families.
    static void SetUpTestSuite()
    {
        // The application adds them at start-up; the lines ask for them by family.
        QFontDatabase::addApplicationFont(":/fonts/Roboto-Regular.ttf");
        QFontDatabase::addApplicationFont(":/fonts/Roboto-Light.ttf");
    }

    // The splash's lines in layout order: version, stage, detail, notice.
    QLabel *line(int index) const
    {
        // Direct children only, in the order the splash created them; value() yields nullptr for a
        // missing index, which the ASSERT_NE in the fonts test catches before any dereference.
        const QList<QLabel *> labels = splash_.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        return labels.value(index);
    }

    // Lays the lines out as Qt would before the next paint.
    void layOut() { splash_.layout()->setGeometry(splash_.rect()); }

    // Each test gets its own splash, which stays hidden unless the test calls show().
    SplashWidget splash_;
};

TEST_F(SplashWidgetTest, Construct_FramelessPictureSizedAndCentred)
{
    EXPECT_TRUE(splash_.windowFlags() & Qt::Window);
    EXPECT_TRUE(splash_.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash_.size(), QSize(960, 540));
    // The splash is centred on the primary screen at construction, before it is ever shown.
    EXPECT_EQ(splash_.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    EXPECT_EQ(splash_.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(splash_.isVisible());
}

TEST_F(SplashWidgetTest, ScaledScreen_SameLogicalSizeAndPlace)
{
    // Only the scaled run can check this, so elsewhere the test is skipped rather than failed.
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 2.0)
        GTEST_SKIP() << "runs as the test editor_splash_scaled, on a screen scaled by two";
    EXPECT_EQ(splash_.size(), QSize(960, 540));
    EXPECT_EQ(splash_.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    EXPECT_EQ(splash_.devicePixelRatioF(), 2.0);
}

TEST_F(SplashWidgetTest, Lines_FontsColoursAndAlignment)
{
    // One row per line, in layout order: version and notice are taken by member, stage and detail
    // by child index 1 and 2.
    const struct
    {
        QLabel *label;
        const char *family;
        int points;
        const char *style;
        Qt::Alignment alignment;
    } lines[] = {{splash_.version_, "Roboto", 16, "color: #F2F4F5", Qt::AlignRight},
                 {line(1), "Roboto", 16, "color: #7CAD53", Qt::AlignLeft},
                 {line(2), "Roboto", 12, "color: #7CAD53", Qt::AlignLeft},
                 {splash_.notice_, "Roboto Light", 11, "color: #FFFFFF", Qt::AlignLeft}};
    for (const auto &expected : lines) {
        ASSERT_NE(expected.label, nullptr);
        EXPECT_EQ(expected.label->parentWidget(), &splash_);
        EXPECT_EQ(expected.label->font().family(), expected.family);
        EXPECT_EQ(expected.label->font().pointSize(), expected.points);
        EXPECT_EQ(expected.label->font().weight(), QFont::Normal);
        EXPECT_EQ(expected.label->styleSheet(), expected.style);
        // Masking drops the vertical flags, so only the horizontal alignment is compared.
        EXPECT_EQ(expected.label->alignment() & Qt::AlignHorizontal_Mask, expected.alignment);
    }
    EXPECT_EQ(splash_.notice_->font().styleStrategy(), QFont::PreferAntialias);
    // qobject_cast gives nullptr unless the detail line is an ElidedLabel, so the ASSERT stops the
    // test before elideMode() is called.
    const auto *detail = qobject_cast<ElidedLabel *>(line(2));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->elideMode(), Qt::ElideLeft);
}

TEST_F(SplashWidgetTest, Layout_LinesAtTheirPlaces)
{
    splash_.version_->setText("Version 2.19.0.3");
    splash_.setStageText("Initializing engine...");
    splash_.setDetailText("core/textures/white.png");
    splash_.notice_->setText("notice");
    layOut();

    // QRect::right() is inclusive, so adding one gives the exclusive edge: the version line ends
    // 229 px short of the 960 px width, at 731.
    EXPECT_EQ(splash_.version_->geometry().right() + 1, 960 - 229);
    EXPECT_EQ(splash_.version_->y(), 275);
    const QRect stage = line(1)->geometry();
    // Heights come from sizeHint, so the check does not depend on font metrics. QRect::bottom() is
    // top + height - 1, so with a 20 px stage line (406 to 425) the detail line starts at 425.
    EXPECT_EQ(stage, QRect(188, 406, 710, line(1)->sizeHint().height()));
    EXPECT_EQ(line(2)->geometry(), QRect(188, stage.bottom(), 710, line(2)->sizeHint().height()));
    EXPECT_EQ(splash_.notice_->geometry().topLeft(), QPoint(188, 485));
    EXPECT_EQ(splash_.notice_->width(), 710);
    // No items are in the layout, yet setGeometry on it placed every line above.
    EXPECT_EQ(splash_.layout()->count(), 0);
}

TEST_F(SplashWidgetTest, LongerVersion_GrowsToTheLeft)
{
    splash_.version_->setText("Version 2");
    layOut();
    const QRect shorter = splash_.version_->geometry();
    splash_.version_->setText("Version 2.19.0.3 (a long build name)");
    layOut();
    const QRect longer = splash_.version_->geometry();
    // An unchanged right edge with a smaller left one means the version line is anchored on the
    // right.
    EXPECT_EQ(longer.right(), shorter.right());
    EXPECT_LT(longer.left(), shorter.left());
}

TEST_F(SplashWidgetTest, LongDetail_ShowsItsEndAfterAnEllipsis)
{
    // Thirty repeats make the text far wider than the 710 px line, so it must be elided.
    const QString text = "Importing " + QString("very_long_folder_name/").repeated(30) + "last_file.texture";
    splash_.setDetailText(text);
    layOut();
    // Elision changes only what is drawn; the getter still returns the full text.
    EXPECT_EQ(splash_.detailText(), text);
    const QString shown = qobject_cast<ElidedLabel *>(line(2))->elidedText();
    // With Qt::ElideLeft the ellipsis character U+2026 comes first and the file name at the end
    // stays readable.
    EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("last_file.texture")) << shown.toStdString();
    splash_.setStageText("Initializing assets...");
    EXPECT_EQ(splash_.stageText(), "Initializing assets...");
}

TEST_F(SplashWidgetTest, Exposed_EmittedOnceOnTheFirstPaint)
{
    // The spy is connected before show(), so the emission from the first paint is counted.
    QSignalSpy exposed(&splash_, &SplashWidget::exposed);
    splash_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash_));
    // Three further synchronous repaints must not emit the signal again.
    for (int i = 0; i < 3; ++i)
        splash_.repaint();
    EXPECT_EQ(exposed.count(), 1);
}

// The start-up's messages come while no event loop runs: the splash paints them at once, and
// only where the stage and detail lines are, as the picture under them stays the same.
TEST_F(SplashWidgetTest, RepaintProgress_PaintsTheTwoLinesAtOnce_NotThePicture)
{
    splash_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash_));
    // Paints queued by show() are delivered here, before the filter is installed, so they are not
    // recorded.
    QCoreApplication::processEvents();

    struct PaintSpy : QObject
    {
        std::vector<std::pair<QObject *, QRegion>> paints;
        // Records each paint's target and region, and returns false so the paint still happens.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                paints.emplace_back(watched, static_cast<QPaintEvent *>(event)->region());
            return false;
        }
    } spy;
    for (QObject *object : std::initializer_list<QObject *>{&splash_, line(0), line(1), line(2), line(3)})
        object->installEventFilter(&spy);

    splash_.setStageText("Initializing engine...");
    splash_.setDetailText("core/korvane.ypk");
    // Called with no event loop run afterwards, so everything recorded must have been painted
    // synchronously inside this call.
    splash_.repaintProgress();

    ASSERT_FALSE(spy.paints.empty());
    // The first paint goes to the splash itself, limited to the union of the stage and detail
    // rectangles.
    EXPECT_EQ(spy.paints.front(), std::make_pair(static_cast<QObject *>(&splash_),
                                                 QRegion(line(1)->geometry()) + line(2)->geometry()));
    std::vector<QObject *> painted;
    for (const auto &paint : spy.paints)
        painted.push_back(paint.first);
    // The version and notice lines receive no paint at all.
    EXPECT_EQ(painted, (std::vector<QObject *>{&splash_, line(1), line(2)}));
}

TEST_F(SplashWidgetTest, WindowSystemClose_Ignored_ProgramClose_Closes)
{
    splash_.show();
    QCloseEvent fromWindowSystem;
    // The helper marks any QEvent as spontaneous, here a close event, as if the window system had
    // sent it.
    QSpontaneKeyEvent::setSpontaneous(&fromWindowSystem);
    // sendEvent would clear the spontaneous mark; notify delivers the event as the window system does.
    qApp->notify(&splash_, &fromWindowSystem);
    // Ignoring the spontaneous close keeps the splash open, while close() from the program is not
    // spontaneous and succeeds.
    EXPECT_FALSE(fromWindowSystem.isAccepted());
    EXPECT_TRUE(splash_.isVisible());

    EXPECT_TRUE(splash_.close());
    EXPECT_FALSE(splash_.isVisible());
}

TEST_F(SplashWidgetTest, KeyPress_Ignored)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&splash_, &escape);
    // The splash does not accept Escape, so the key does not close or otherwise act on it.
    EXPECT_FALSE(escape.isAccepted());
}

TEST_F(SplashWidgetTest, Finish_NoMainWindow_ClosesAtOnce)
{
    splash_.show();
    QElapsedTimer timer;
    timer.start();
    // With no main window there is nothing to wait for; the 500 ms bound shows finish returned
    // almost at once.
    splash_.finish(nullptr);
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_FALSE(splash_.isVisible());
}

TEST_F(SplashWidgetTest, Finish_MainWindowShown_ClosesWithoutWaitingTheSecond)
{
    splash_.show();
    QMainWindow window;
    window.show();
    QElapsedTimer timer;
    timer.start();
    splash_.finish(&window);
    // 900 ms stays below the one-second wait seen when the window never appears, so finish saw the
    // window rather than timing out.
    EXPECT_LT(timer.elapsed(), 900);
    EXPECT_FALSE(splash_.isVisible());
}

TEST_F(SplashWidgetTest, Finish_MainWindowShownWhileTheFrameTimerRuns_ClosesWithoutWaitingTheSecond)
{
    splash_.show();
    QMainWindow window;
    window.show();
    // The editor's frame loop: a timer that fires on every pass of the event loop.
    QTimer frames;
    // An interval of 0 fires on every pass of the event loop, so finish's wait must still notice
    // the shown window among constant timer events.
    frames.start(0);
    QElapsedTimer timer;
    timer.start();
    splash_.finish(&window);
    EXPECT_LT(timer.elapsed(), 900);
    EXPECT_FALSE(splash_.isVisible());
}

TEST_F(SplashWidgetTest, Finish_MainWindowNeverShown_GivesUpAfterASecond)
{
    splash_.show();
    QMainWindow hidden;
    QElapsedTimer timer;
    timer.start();
    splash_.finish(&hidden);
    // A window that is never shown makes finish wait at least one second and then close the splash
    // anyway; 3000 ms bounds the wait.
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_FALSE(splash_.isVisible());
    // The never-shown main window still has a native window handle once finish returns.
    EXPECT_NE(hidden.windowHandle(), nullptr);
}

} // namespace
