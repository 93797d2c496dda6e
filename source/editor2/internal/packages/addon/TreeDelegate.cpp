/*
 * Draws the show button on editor plug-in rows of an add-on's file tree and turns left clicks on
 * it into showClicked. showRect places the button in the space that sizeHint adds after the row's
 * own content, and paint draws it there. Two indexes hold the press state: editorEvent sets
 * hovered_ and pressed_ for the row under the mouse. eventFilter watches the whole viewport, so it
 * can clear hover on every mouse event and end a press on a left release anywhere.
 */
#include <packages/addon/TreeDelegate.h>

#include <packages/addon/Items.h>

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace pkg::addon {

namespace {

// A fixed text: the plug-in manager's own name for the action.
const char *const ShowText = "Show In Editor Plugin Manager";

// Only these four event types are QMouseEvents, so only they may be cast and have a position read.
bool isMouseEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

bool isLeftButton(const QEvent *event, QEvent::Type type)
{
    // The cast comes after the type test, so it only happens on events of a mouse type.
    return event->type() == type && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
}

} // namespace

TreeDelegate::TreeDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

QRect TreeDelegate::showRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.data(EditorPluginRole).toBool())
        return {};
    // The button starts where the row's own content ends. For example, content 120 pixels wide and
    // a text 200 pixels wide put the button at left + 120 with width 208.
    const int content = QItemDelegate::sizeHint(option, index).width();
    const int width = option.fontMetrics.boundingRect(QString::fromLatin1(ShowText)).width() + 8;
    return {option.rect.left() + content, option.rect.top(), width, option.rect.height()};
}

bool TreeDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *view = widget ? qobject_cast<QAbstractItemView *>(widget->parentWidget()) : nullptr;
    // Mouse events reach this filter before the viewport handles them. Hover is cleared here and
    // set again by editorEvent only when the mouse is over a button, so a row loses its hover look
    // once the mouse leaves it.
    if (view && isMouseEvent(event)) {
        hovered_ = QModelIndex();
        const QModelIndex was_pressed = pressed_;
        if (isLeftButton(event, QEvent::MouseButtonRelease))
            pressed_ = QModelIndex();
        // The press look of the released row's button is repainted away, even when the release
        // falls outside every row.
        if (was_pressed.isValid())
            widget->update(view->visualRect(was_pressed));
    }
    return QItemDelegate::eventFilter(watched, event);
}

void TreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QItemDelegate::paint(painter, option, index);
    if (index.data(EditorPluginRole).toBool())
        drawShowButton(painter, option, index);
}

QSize TreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A row without a button gets a null rectangle of width 0, so its hint stays the base one.
    return QItemDelegate::sizeHint(option, index) + QSize(showRect(option, index).width(), 0);
}

bool TreeDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (!isMouseEvent(event))
        return QItemDelegate::editorEvent(event, model, option, index);
    const QPoint position = static_cast<const QMouseEvent *>(event)->pos();
    if (showRect(option, index).contains(position))
        hovered_ = index;
    // The press is taken here so the view does not also select or start a drag from it.
    if (isLeftButton(event, QEvent::MouseButtonPress) && hovered_ == index) {
        pressed_ = index;
        return true;
    }
    if (isLeftButton(event, QEvent::MouseButtonRelease) && hovered_ == index) {
        emit showClicked(index);
        return true;
    }
    // While a press is held, other mouse events are swallowed, so the view does not react to the
    // drag that follows.
    if (pressed_.isValid())
        return true;
    return QItemDelegate::editorEvent(event, model, option, index);
}

void TreeDelegate::drawShowButton(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const bool pressed = pressed_ == index;
    const bool hovered = hovered_ == index;
    // There are three fills. Pressed and hovered is one look. A hover with no press anywhere, or a
    // press whose mouse has moved off its button, is the second. Everything else keeps the base
    // fill.
    QColor fill(QStringLiteral("#5a5b5e"));
    if (pressed && hovered)
        fill = QColor(QStringLiteral("#457d9a"));
    else if ((!pressed_.isValid() && hovered) || (pressed && !hovered))
        fill = QColor(QStringLiteral("#636569"));

    const QRect rect = showRect(option, index);
    painter->save();
    painter->setPen(QPen(QColor(QStringLiteral("#353638")), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(fill);
    painter->drawRect(rect);
    painter->setPen(QColor(QStringLiteral("#FFFFFF")));
    painter->drawText(rect, Qt::AlignCenter, QString::fromLatin1(ShowText));
    painter->restore();
}

} // namespace pkg::addon
