#include <splash/SplashWidget.h>

#include <editor_core/widgets/ElidedLabel.h>

#include <korvane/Assert.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

SplashWidget *g_splash = nullptr;

namespace {

constexpr char BACKGROUND[] = ":/images/splashscreen_editor.png";
constexpr int FINISH_WAIT_MS = 1000;
constexpr int FINISH_POLL_MS = 10;

// The picture's size, and so the window's, in logical pixels.
constexpr QSize SPLASH_SIZE(960, 540);
// Where the picture leaves room for the lines.
constexpr int VERSION_RIGHT_MARGIN = 229;
constexpr int VERSION_TOP = 275;
constexpr int TEXT_LEFT = 188;
constexpr int TEXT_WIDTH = 710;
constexpr int STAGE_TOP = 406;
constexpr int NOTICE_TOP = 485;

void styleLine(QLabel *label, const QFont &font, const char *colour, Qt::Alignment alignment)
{
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    label->setAlignment(alignment);
}

} // namespace

SplashWidget::SplashWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Window | Qt::FramelessWindowHint)
    , bg_(QString::fromLatin1(BACKGROUND))
{
    KORVANE_ASSERT(!bg_.isNull() && "SplashWidget::SplashWidget: background image not found.");

    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    version_ = new QLabel();
    styleLine(version_, QFont(QStringLiteral("Roboto"), 16), "#F2F4F5", Qt::AlignRight);
    stage_ = new QLabel();
    styleLine(stage_, QFont(QStringLiteral("Roboto"), 16), "#7CAD53", Qt::AlignLeft);
    detail_ = new ElidedLabel(QString(), Qt::ElideLeft);
    styleLine(detail_, QFont(QStringLiteral("Roboto"), 12), "#7CAD53", Qt::AlignLeft);
    notice_ = new QLabel();
    QFont noticeFont(QStringLiteral("Roboto Light"), 11);
    noticeFont.setStyleStrategy(QFont::PreferAntialias);
    styleLine(notice_, noticeFont, "#FFFFFF", Qt::AlignLeft);

    new SplashWidgetLayout(this, {version_, stage_, detail_, notice_});

    const qreal ratio = bg_.devicePixelRatio();
    resize(qRound(bg_.width() / ratio), qRound(bg_.height() / ratio));
    QRect frame = rect();
    frame.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    move(frame.topLeft());
}

SplashWidget::~SplashWidget() = default;

void SplashWidget::setStageText(const QString &text)
{
    stage_->setText(text);
}

void SplashWidget::setDetailText(const QString &text)
{
    detail_->setText(text);
}

QString SplashWidget::stageText() const
{
    return stage_->text();
}

QString SplashWidget::detailText() const
{
    return detail_->text();
}

void SplashWidget::repaintProgress()
{
    repaint(QRegion(stage_->geometry()) + detail_->geometry());
}

void SplashWidget::finish(QWidget *main_window)
{
    if (main_window) {
        if (!main_window->windowHandle())
            main_window->createWinId();
        QElapsedTimer timer;
        timer.start();
        const auto exposed = [main_window] { return main_window->windowHandle()->isExposed(); };
        while (!exposed() && timer.elapsed() < FINISH_WAIT_MS) {
            // One pass over what is pending: with a time budget, the editor's frame timer (which
            // fires on every pass) would keep the pass going until the budget ran out.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The pause is between passes: a window exposed by this pass ends the wait now.
            if (!exposed())
                QThread::msleep(FINISH_POLL_MS);
        }
    }
    close();
}

bool SplashWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        if (!exposed_) {
            // Before painting: whoever waits for the splash may go on as soon as it is drawn.
            exposed_ = true;
            emit exposed();
        }
        if (!bg_.isNull()) {
            QPainter painter(this);
            painter.drawPixmap(0, 0, bg_);
        }
    }
    return QWidget::event(event);
}

void SplashWidget::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

void SplashWidget::closeEvent(QCloseEvent *event)
{
    // The window system's close (Alt+F4) would end the start-up's only progress display.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

SplashWidgetLayout::SplashWidgetLayout(QWidget *splash, const std::array<QWidget *, 4> &lines)
    : QLayout(splash)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        addChildWidget(lines[i]);
        items_[i] = std::make_unique<QWidgetItemV2>(lines[i]);
    }
}

SplashWidgetLayout::~SplashWidgetLayout() = default;

void SplashWidgetLayout::addItem(QLayoutItem *item)
{
    // The four lines are all the splash shows; an item handed over anyway is not kept.
    delete item;
}

QLayoutItem *SplashWidgetLayout::itemAt(int) const
{
    return nullptr;
}

QLayoutItem *SplashWidgetLayout::takeAt(int)
{
    return nullptr;
}

int SplashWidgetLayout::count() const
{
    return 0;
}

QSize SplashWidgetLayout::sizeHint() const
{
    return SPLASH_SIZE;
}

QSize SplashWidgetLayout::minimumSize() const
{
    return SPLASH_SIZE;
}

QSize SplashWidgetLayout::maximumSize() const
{
    return SPLASH_SIZE;
}

void SplashWidgetLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    auto &[version, stage, detail, notice] = items_;

    const QSize versionSize = version->sizeHint();
    version->setGeometry(QRect(rect.width() - VERSION_RIGHT_MARGIN - versionSize.width(), VERSION_TOP,
                               versionSize.width(), versionSize.height()));
    const QRect stageRect(TEXT_LEFT, STAGE_TOP, TEXT_WIDTH, stage->sizeHint().height());
    stage->setGeometry(stageRect);
    // The detail line starts on the stage line's last pixel row.
    detail->setGeometry(QRect(TEXT_LEFT, stageRect.bottom(), TEXT_WIDTH, detail->sizeHint().height()));
    notice->setGeometry(QRect(TEXT_LEFT, NOTICE_TOP, TEXT_WIDTH, notice->sizeHint().height()));
}
