/*
 * Wraps Qt widgets for the engine and places them in a host window. Widget holds its QWidget and
 * checks it on every call, as Qt may delete it with a parent. Gui adds children to the host's box
 * layout, making a bare column when the host has none, and keeps a reference to each added widget.
 * Buttons start hidden, are shown when added, and report clicks through raiseClicked.
 */
#include <korvane/KorvaneGui.h>

#include <korvane/KorvaneLog.h>

#include <QPushButton>
#include <QVBoxLayout>

namespace Korvane {

Widget::Widget(QWidget *widget)
    : widget_(widget)
{
}

Widget::~Widget()
{
    // Qt may have taken the widget down with a parent that went first.
    delete widget_.data();
}

void Widget::arrange()
{
    if (!widget_)
        return;
    if (QLayout *layout = widget_->layout())
        layout->activate();
    // A widget without content has no size hint: its least size alone holds.
    widget_->resize(widget_->sizeHint().expandedTo(widget_->minimumSize()).expandedTo(QSize(0, 0)));
}

int Widget::getWidth() const
{
    return widget_ ? widget_->width() : 0;
}

int Widget::getHeight() const
{
    return widget_ ? widget_->height() : 0;
}

// Only the least width is set: the layout may still widen it, and getWidth reports the actual
// width.
void Widget::setWidth(int width)
{
    if (widget_)
        widget_->setMinimumWidth(width);
}

void Widget::setHeight(int height)
{
    if (widget_)
        widget_->setMinimumHeight(height);
}

void Widget::setHidden(bool hidden)
{
    if (widget_)
        widget_->setHidden(hidden);
}

Ptr<Gui> Gui::create(QWidget *host)
{
    return Ptr<Gui>(new Gui(host));
}

Gui::Gui(QWidget *host)
    : host_(host)
{
    if (!host_)
        return;
    // A host that lays out its own content in a column or row keeps it; the GUI's widgets follow.
    if (QLayout *own = host_->layout()) {
        // A grid or form layout leaves layout_ null, so addChild ignores every later widget.
        layout_ = qobject_cast<QBoxLayout *>(own);
        if (!layout_)
            Log::error("Gui: the window \"%s\" lays out its content in a way the GUI cannot add to\n",
                       qUtf8Printable(host_->objectName()));
        return;
    }
    layout_ = new QVBoxLayout(host_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

Gui::~Gui() = default;

void Gui::addChild(const Ptr<Widget> &widget, int flags)
{
    if (!widget || !layout_ || !widget->getQWidget())
        return;
    // Removing first means adding a widget twice moves it to the end instead of listing it twice.
    removeChild(widget);
    QWidget *child = widget->getQWidget();
    // ALIGN_EXPAND gives the widget stretch 1; otherwise it keeps its size at the top left.
    if (flags & ALIGN_EXPAND)
        layout_->addWidget(child, 1);
    else
        layout_->addWidget(child, 0, Qt::AlignLeft | Qt::AlignTop);
    child->show();
    children_.append(widget);
}

void Gui::removeChild(const Ptr<Widget> &widget)
{
    for (int i = 0; i < children_.size(); ++i) {
        // Matches by object identity, not by value.
        if (children_[size_t(i)].raw() != widget.raw())
            continue;
        if (QWidget *child = widget->getQWidget(); child && layout_)
            layout_->removeWidget(child);
        children_.remove(size_t(i));
        return;
    }
}

int Gui::getNumChildren() const
{
    return children_.size();
}

Ptr<WidgetButton> WidgetButton::create(const Ptr<Gui> &gui, const char *text)
{
    return Ptr<WidgetButton>(new WidgetButton(gui ? gui->getHost() : nullptr, text));
}

WidgetButton::WidgetButton(QWidget *parent, const char *text)
    : Widget(new QPushButton(QString::fromUtf8(text ? text : ""), parent))
{
    QWidget *button = getQWidget();
    // Stays hidden until addChild shows it.
    button->hide();
    QObject::connect(static_cast<QPushButton *>(button), &QPushButton::clicked, [this] { raiseClicked(); });
}

QByteArray WidgetButton::getText() const
{
    const auto *button = qobject_cast<QPushButton *>(getQWidget());
    // Empty text when the held widget is not a button.
    return button ? button->text().toUtf8() : QByteArray();
}

Ptr<WidgetCustom> WidgetCustom::create(QWidget *widget)
{
    return Ptr<WidgetCustom>(new WidgetCustom(widget));
}

} // namespace Korvane
