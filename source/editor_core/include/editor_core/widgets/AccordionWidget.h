#pragma once

#include <QString>
#include <QWidget>

class CheckBox;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

// One section of an AccordionWidget: a header with an arrow and the title (a click folds or
// unfolds the section) and the section's content below it. A checkable section has a check box
// at the left of its header.
class AccordionSectionWidget : public QWidget
{
    Q_OBJECT

public:
    AccordionSectionWidget(const QString &title, QWidget *content, QWidget *parent = nullptr);

    QString title() const;
    QWidget *content() const { return content_; }

    bool isCollapsed() const;
    void setCollapsed(bool collapsed);
    void collapse() { setCollapsed(true); }
    void expand() { setCollapsed(false); }

    // Adds (or hides) the header check box; unchecked when it first appears.
    void setCheckable(bool checkable);
    bool isCheckable() const;
    // The header check box; null until the section has been made checkable.
    CheckBox *headerCheckbox() const { return header_checkbox_; }

signals:
    // The user clicked the header (which folded or unfolded the section).
    void onClicked();
    void collapsedChanged(bool collapsed);

private:
    void updateArrow();

    QHBoxLayout *header_row_;
    QToolButton *header_;
    CheckBox *header_checkbox_ = nullptr;
    QWidget *content_;
};

// Sections stacked top to bottom in the order they are added, each folding on its own.
class AccordionWidget : public QWidget
{
    Q_OBJECT

public:
    // With `multiple_expanded` false, unfolding a section folds the others.
    explicit AccordionWidget(bool multiple_expanded, QWidget *parent = nullptr);

    // Appends a section showing `widget` (which it takes over); unfolded.
    AccordionSectionWidget *addSection(const QString &title, QWidget *widget);
    int count() const;
    AccordionSectionWidget *section(int index) const;

private:
    bool multiple_expanded_;
    QVBoxLayout *layout_;
};
