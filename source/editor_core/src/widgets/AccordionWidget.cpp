/*
 * Builds collapsible sections, each a header button over a content widget, and stacks them in an
 * AccordionWidget. Clicking a header toggles its section and emits onClicked, while only a real
 * change of state emits collapsedChanged. When several open sections are not allowed, the
 * accordion listens to each section's collapsedChanged and collapses every other section once one
 * opens.
 */
#include <editor_core/widgets/AccordionWidget.h>

#include <editor_core/widgets/CheckBox.h>

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

AccordionSectionWidget::AccordionSectionWidget(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , header_row_(new QHBoxLayout())
    , header_(new QToolButton())
    , content_(content)
{
    header_->setText(title);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setAutoRaise(true);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; text-align: left; }"));

    header_row_->setContentsMargins(0, 0, 0, 0);
    header_row_->addWidget(header_, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(header_row_);
    layout->addWidget(content_);
    // The arrow is set once here because setCollapsed only refreshes it on a change.
    updateArrow();

    connect(header_, &QToolButton::clicked, this, [this] {
        setCollapsed(!isCollapsed());
        emit onClicked();
    });
}

QString AccordionSectionWidget::title() const
{
    return header_->text();
}

bool AccordionSectionWidget::isCollapsed() const
{
    // isHidden rather than isVisible, so the state holds even while the accordion itself is not on
    // screen.
    return content_->isHidden();
}

void AccordionSectionWidget::setCollapsed(bool collapsed)
{
    // Unchanged state is a no-op, so collapsedChanged fires only on a real change.
    if (collapsed == isCollapsed())
        return;
    content_->setHidden(collapsed);
    updateArrow();
    emit collapsedChanged(collapsed);
}

void AccordionSectionWidget::setCheckable(bool checkable)
{
    // The check box is made on first need, placed before the header, and afterwards only shown or
    // hidden.
    if (checkable && !header_checkbox_) {
        header_checkbox_ = new CheckBox();
        header_row_->insertWidget(0, header_checkbox_);
    }
    if (header_checkbox_)
        header_checkbox_->setVisible(checkable);
}

bool AccordionSectionWidget::isCheckable() const
{
    return header_checkbox_ && !header_checkbox_->isHidden();
}

void AccordionSectionWidget::updateArrow()
{
    header_->setArrowType(isCollapsed() ? Qt::RightArrow : Qt::DownArrow);
}

AccordionWidget::AccordionWidget(bool multiple_expanded, QWidget *parent)
    : QWidget(parent)
    , multiple_expanded_(multiple_expanded)
    , layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(4);
}

AccordionSectionWidget *AccordionWidget::addSection(const QString &title, QWidget *widget)
{
    auto *section = new AccordionSectionWidget(title, widget, this);
    layout_->addWidget(section);
    connect(section, &AccordionSectionWidget::collapsedChanged, this, [this, section](bool collapsed) {
        // Only an opening matters here; a closing report returns at once.
        if (collapsed || multiple_expanded_)
            return;
        // this-> is needed because the lambda's section parameter hides the section() member.
        for (int i = 0; i < count(); ++i)
            if (this->section(i) != section)
                this->section(i)->collapse();
    });
    return section;
}

int AccordionWidget::count() const
{
    return layout_->count();
}

AccordionSectionWidget *AccordionWidget::section(int index) const
{
    QLayoutItem *item = layout_->itemAt(index);
    // itemAt gives null past the end, and an item that is no section casts to null.
    return item ? qobject_cast<AccordionSectionWidget *>(item->widget()) : nullptr;
}
