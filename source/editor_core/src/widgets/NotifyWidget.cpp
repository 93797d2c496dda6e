/*
 * A notification panel: an icon and a bold title sit above wrapped text, and the icon and border
 * colour follow the panel's type. It follows its parent's resizes and its own showing to stay in
 * the parent's bottom-right corner, inset by a margin. A left-button release inside it emits
 * clicked.
 */
#include <editor_core/widgets/NotifyWidget.h>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Gap in pixels between the panel and each edge of its parent.
const int cornerMargin = 16;
const int iconSize = 24;

// Any type other than the three named ones gets the information icon.
QStyle::StandardPixmap iconOf(NotifyWidget::Type type)
{
    switch (type) {
    case NotifyWidget::Success:
        return QStyle::SP_DialogApplyButton;
    case NotifyWidget::Warning:
        return QStyle::SP_MessageBoxWarning;
    case NotifyWidget::Error:
        return QStyle::SP_MessageBoxCritical;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

// Any type other than the three named ones gets the last, default colour.
const char *borderColorOf(NotifyWidget::Type type)
{
    switch (type) {
    case NotifyWidget::Success:
        return "#93D73B";
    case NotifyWidget::Warning:
        return "#E8DB4C";
    case NotifyWidget::Error:
        return "#FF7C7C";
    default:
        return "#7CA8D7";
    }
}

} // namespace

NotifyWidget::NotifyWidget(Type type, const QString &title, const QString &text, QWidget *parent)
    : QFrame(parent)
    , type_(type)
    , layout_(new QVBoxLayout(this))
    , title_(new QLabel(title, this))
    , text_(new QLabel(text, this))
{
    setObjectName(QStringLiteral("NotifyWidget"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The border rule is keyed to this frame's object name, so the child labels take only the
    // white text colour and not the frame's border.
    setStyleSheet(QStringLiteral("#NotifyWidget { background-color: #2b2b2b; border: 1px solid %1; border-radius: 4px; }"
                                 " QLabel { color: white; }")
                      .arg(QLatin1String(borderColorOf(type))));
    // A capped width makes long text wrap and grow downwards rather than across the parent.
    setMaximumWidth(420);

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(iconOf(type), nullptr, this).pixmap(iconSize, iconSize));
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    title_->setFont(titleFont);
    title_->setWordWrap(true);
    text_->setWordWrap(true);

    auto *header = new QHBoxLayout;
    header->addWidget(icon);
    header->addWidget(title_, 1);
    layout_->addLayout(header);
    layout_->addWidget(text_);

    // Needed for eventFilter to see parent resizes; a panel made without a parent never places
    // itself.
    if (parent)
        parent->installEventFilter(this);
}

QString NotifyWidget::title() const
{
    return title_->text();
}

QString NotifyWidget::text() const
{
    return text_->text();
}

bool NotifyWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only repositions; the event is always passed on, so the parent still gets its resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeInParent();
    return QFrame::eventFilter(watched, event);
}

void NotifyWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    placeInParent();
}

void NotifyWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // A press inside followed by a release outside emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked();
}

void NotifyWidget::placeInParent()
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return;
    // Sizes the panel to its current text first, so width() and height() below are up to date.
    adjustSize();
    const QRect area = parent->rect().adjusted(cornerMargin, cornerMargin, -cornerMargin, -cornerMargin);
    // Parent 800×600: the inset area runs from 16 to 783 across, so a 300-wide panel goes to x =
    // 783 − 300 + 1 = 484 and ends 16 pixels from the edge. A panel wider than the area is pinned
    // to the left margin by the max.
    move(std::max(area.left(), area.right() - width() + 1), std::max(area.top(), area.bottom() - height() + 1));
}
