#include <editor_core/renamer/Presenter.h>

#include <editor_core/widgets/SpinBox.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include <iterator>
#include <utility>

namespace renamer {

namespace {

// The kinds the window offers, in the order of the selector types.
const char *const TARGET_NAMES[] = {
    QT_TRANSLATE_NOOP("renamer::Presenter", "World Nodes"),
    QT_TRANSLATE_NOOP("renamer::Presenter", "Materials"),
    QT_TRANSLATE_NOOP("renamer::Presenter", "Properties"),
    QT_TRANSLATE_NOOP("renamer::Presenter", "Assets"),
};

// Keys of the stored parameters.
const QString KEY_TARGET = QStringLiteral("target");
const QString KEY_FIND = QStringLiteral("find");
const QString KEY_REPLACE = QStringLiteral("replace");
const QString KEY_PREFIX = QStringLiteral("prefix");
const QString KEY_SUFFIX = QStringLiteral("suffix");
const QString KEY_NUMBERING = QStringLiteral("numbering");
const QString KEY_START = QStringLiteral("start");

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

Presenter::Presenter(QWidget *main_window)
    : window_(new QWidget(main_window, Qt::Tool))
    , target_(new QComboBox(window_))
    , find_(lineEdit("find", window_))
    , replace_(lineEdit("replace", window_))
    , prefix_(lineEdit("prefix", window_))
    , suffix_(lineEdit("suffix", window_))
    , numbering_(new QCheckBox(tr("Add a number"), window_))
    , start_(new SpinBox(window_))
    , refusals_(new QLabel(window_))
    , refusals_area_(new QScrollArea(window_))
{
    setObjectName(QStringLiteral("renamer_presenter"));
    window_->setObjectName(QStringLiteral("batch_renamer"));
    window_->setWindowTitle(tr("Batch Rename"));

    target_->setObjectName(QStringLiteral("target"));
    for (int type = 0; type < int(std::size(TARGET_NAMES)); ++type)
        target_->addItem(QCoreApplication::translate("renamer::Presenter", TARGET_NAMES[type]), type);
    numbering_->setObjectName(QStringLiteral("numbering"));
    start_->setObjectName(QStringLiteral("start"));
    start_->setRange(0, 999999);
    refusals_->setObjectName(QStringLiteral("refusals"));
    refusals_->setWordWrap(true);
    refusals_->setTextFormat(Qt::PlainText);
    // A name of 255 bytes breaks at no space: the list wraps at the window's width, never widens
    // it past the screen.
    refusals_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A long list scrolls where the window would pass the screen.
    refusals_area_->setObjectName(QStringLiteral("refusals_area"));
    refusals_area_->setFrameShape(QFrame::NoFrame);
    refusals_area_->setWidgetResizable(true);
    refusals_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    refusals_area_->setWidget(refusals_);
    refusals_area_->hide();

    auto *form = new QFormLayout;
    form->addRow(tr("Rename:"), target_);
    form->addRow(tr("Find:"), find_);
    form->addRow(tr("Replace with:"), replace_);
    form->addRow(tr("Prefix:"), prefix_);
    form->addRow(tr("Suffix:"), suffix_);
    form->addRow(numbering_, start_);
    auto *rename = new QPushButton(tr("Rename"), window_);
    rename->setObjectName(QStringLiteral("rename"));
    connect(rename, &QPushButton::clicked, this, &Presenter::renameSelection);

    auto *layout = new QVBoxLayout(window_);
    layout->addLayout(form);
    layout->addWidget(refusals_area_, 1);
    layout->addWidget(rename);
}

// The window lives under the main window; it goes with the presenter unless the main window took it first.
Presenter::~Presenter()
{
    delete window_;
}

void Presenter::registerSelection(KorvaneEditor::SelectorType type, SelectionFunction function)
{
    selections_.insert(type, std::move(function));
}

void Presenter::loadParams(const QVariantHash &params)
{
    const int index = target_->findData(params.value(KEY_TARGET, 0).toInt());
    target_->setCurrentIndex(index < 0 ? 0 : index);
    find_->setText(params.value(KEY_FIND).toString());
    replace_->setText(params.value(KEY_REPLACE).toString());
    prefix_->setText(params.value(KEY_PREFIX).toString());
    suffix_->setText(params.value(KEY_SUFFIX).toString());
    numbering_->setChecked(params.value(KEY_NUMBERING, false).toBool());
    start_->setValue(params.value(KEY_START, 1).toInt());
}

QVariantHash Presenter::saveParams() const
{
    return {
        {KEY_TARGET, target_->currentData()}, {KEY_FIND, find_->text()},
        {KEY_REPLACE, replace_->text()},      {KEY_PREFIX, prefix_->text()},
        {KEY_SUFFIX, suffix_->text()},        {KEY_NUMBERING, numbering_->isChecked()},
        {KEY_START, start_->value()},
    };
}

bool Presenter::isBatchRenamerVisible() const
{
    return window_->isVisible();
}

void Presenter::showBatchRenamer()
{
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void Presenter::hideBatchRenamer()
{
    window_->hide();
}

void Presenter::renameSelection()
{
    const auto selection = selections_.constFind(target_->currentData().toInt());
    if (selection == selections_.constEnd())
        return;
    int number = start_->value();
    const QStringList refusals = (*selection)([this, &number](const char *old_name) {
        const QString name = newName(QString::fromUtf8(old_name ? old_name : ""), number++);
        return Korvane::String(name.toUtf8().constData());
    });
    refusals_->setText(refusals.join(QLatin1Char('\n')));
    refusals_area_->setVisible(!refusals.isEmpty());
    if (refusals.isEmpty())
        return;
    // The window grows until the list shows whole at its width or the screen has no more room; the
    // rules above the list first take back room a short window squeezed from them. The lines are
    // counted as wrapped beside the scroll bar: the bar shows while the window is too short, and
    // at the narrower width the list would stay a little too long to hide it.
    for (int height = -1; height != window_->height();) {
        height = window_->height();
        window_->layout()->activate();
        const int width =
            refusals_area_->contentsRect().width() - refusals_area_->verticalScrollBar()->sizeHint().width();
        core::growWithinScreen(window_, refusals_->heightForWidth(width) - refusals_area_->viewport()->height());
    }
}

QString Presenter::newName(const QString &old_name, int number) const
{
    QString name = old_name;
    if (!find_->text().isEmpty())
        name.replace(find_->text(), replace_->text());
    name = prefix_->text() + name + suffix_->text();
    if (numbering_->isChecked())
        name += QLatin1Char('_') + QString::number(number);
    return name;
}

} // namespace renamer
