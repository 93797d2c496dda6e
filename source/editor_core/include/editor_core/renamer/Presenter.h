#pragma once

#include <editor_core/selection/Selector.h>

#include <korvane/KorvaneString.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantHash>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace renamer {

// The batch renamer: a small window that gives every selected thing of one kind (world nodes,
// materials, properties, assets) a new name made from its old one by a rule (find and replace,
// prefix, suffix, a running number). Whoever holds the selection registers a function that
// renames it with the name function it is handed; the renamer knows no node or asset itself.
// The refusals a selection gives back are listed in the window, which scrolls a list longer than
// the screen holds.
class Presenter : public QObject
{
    Q_OBJECT

public:
    // Takes an old name and gives the new one; one call per renamed thing, in order.
    using NameFunction = std::function<Korvane::String(const char *)>;
    // Renames the selection; each new name refused, as a translated sentence for the window.
    using SelectionFunction = std::function<QStringList(const NameFunction &)>;

    // The window is made hidden, as a tool window of the main window; the presenter has no parent.
    explicit Presenter(QWidget *main_window);
    ~Presenter() override;

    // One function per kind; a later one replaces the earlier.
    void registerSelection(KorvaneEditor::SelectorType type, SelectionFunction function);

    // The window's fields, as stored between runs.
    void loadParams(const QVariantHash &params);
    QVariantHash saveParams() const;

    bool isBatchRenamerVisible() const;
    void showBatchRenamer();
    void hideBatchRenamer();
    QWidget *window() const { return window_; }

    // Renames the selection of the kind chosen in the window with the window's rule; the
    // window then shows the names refused, if any.
    void renameSelection();

private:
    QString newName(const QString &old_name, int number) const;

    QPointer<QWidget> window_;
    QComboBox *target_;
    QLineEdit *find_;
    QLineEdit *replace_;
    QLineEdit *prefix_;
    QLineEdit *suffix_;
    QCheckBox *numbering_;
    QSpinBox *start_;
    QLabel *refusals_;
    QScrollArea *refusals_area_;
    QHash<int, SelectionFunction> selections_;
};

} // namespace renamer
