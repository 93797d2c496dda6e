/*
 * Builds the ignore-list editor and keeps three things in step: the stored list, the text in the
 * edit and the matcher. The constructor loads the list into the matcher and into either the edit
 * or, for an over-long list, patterns_ alone with the edit disabled. Typing sets edited_ and
 * enables Apply; currentPatterns reparses the text only then, and check, restoreDefaults and apply
 * all read the patterns through it. The Apply button's enabled state doubles as the flag for
 * patterns not yet stored, which applyAndClose tests.
 */
#include "CleanerIgnoreListDialog.h"

#include <cleaner/CleanerCommon.h>
#include <cleaner/ignore_list/IgnoreList.h>
#include <cleaner/ignore_list/IgnoreListCommon.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/WildcardMatcher.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace cleaner {

namespace {

constexpr int PatternsHeight = 220;
constexpr int ButtonMinWidth = 80;

} // namespace

CleanerIgnoreListDialog::CleanerIgnoreListDialog(as::AssetManager *asset_manager, QWidget *parent)
    : QDialog(parent)
    , asset_manager_(asset_manager)
    , matcher_(std::make_unique<core::WildcardMatcher>())
{
    setWindowTitle(tr("Ignore List"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *layout = new QVBoxLayout(this);

    too_long_label_ = new QLabel(this);
    too_long_label_->setWordWrap(true);
    too_long_label_->hide();
    layout->addWidget(too_long_label_, 0);

    patterns_edit_ = new QPlainTextEdit(this);
    patterns_edit_->setFixedHeight(PatternsHeight);
    patterns_edit_->setWordWrapMode(QTextOption::ManualWrap);
    patterns_edit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(patterns_edit_, 0);

    auto *check_button = new QPushButton(tr("Check"), this);
    layout->addWidget(check_button, 0);

    results_edit_ = new QPlainTextEdit(this);
    results_edit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    results_edit_->document()->setUndoRedoEnabled(false);
    results_edit_->setReadOnly(true);
    layout->addWidget(results_edit_, 1);

    layout->addLayout(createButtonRow());
    connect(check_button, &QPushButton::clicked, this, &CleanerIgnoreListDialog::check);
    // Connected before the list is loaded, so the setPlainText in showPatterns already fires
    // markEdited during construction.
    connect(patterns_edit_, &QPlainTextEdit::textChanged, this, &CleanerIgnoreListDialog::markEdited);

    const QStringList loaded = IgnoreList::load();
    matcher_->setPatterns(loaded);
    // In the over-long branch patterns_ holds the loaded list and edited_ stays false, since
    // disabling the edit fires no textChanged; currentPatterns therefore returns the stored list
    // unchanged.
    if (loaded.size() <= IgnoreListCommon::MaxEditedLines) {
        showPatterns(loaded);
    } else {
        // Kept as stored: checked as it is, and never written back from here.
        patterns_ = loaded;
        patterns_edit_->setEnabled(false);
        too_long_label_->setText(tr("The ignore list has %1 lines, more than the %2 this window edits. Edit %3 in a "
                                    "text editor, or restore the defaults.")
                                     .arg(loaded.size())
                                     .arg(IgnoreListCommon::MaxEditedLines)
                                     .arg(QDir::toNativeSeparators(fs::absDataPath(IgnoreListCommon::FilePath))));
        too_long_label_->show();
    }
    // Loading the text enabled Apply through markEdited; it is turned off so an untouched list is
    // never offered for saving. edited_ stays true, so the first currentPatterns parses the shown
    // text.
    apply_button_->setEnabled(false);
}

CleanerIgnoreListDialog::~CleanerIgnoreListDialog() = default;

QLayout *CleanerIgnoreListDialog::createButtonRow()
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);

    auto *restore_button = new QPushButton(tr("Restore Defaults"), this);
    auto *ok_button = new QPushButton(tr("OK"), this);
    auto *cancel_button = new QPushButton(tr("Cancel"), this);
    apply_button_ = new QPushButton(tr("Apply"), this);
    for (QPushButton *button : {restore_button, ok_button, cancel_button, apply_button_})
        core::setButtonMinWidth(button, ButtonMinWidth);

    row->addWidget(restore_button, 0, Qt::AlignLeft);
    row->addStretch();
    row->addWidget(ok_button, 0, Qt::AlignRight);
    row->addWidget(cancel_button, 0, Qt::AlignRight);
    row->addWidget(apply_button_, 0, Qt::AlignRight);

    connect(restore_button, &QPushButton::clicked, this, &CleanerIgnoreListDialog::restoreDefaults);
    connect(ok_button, &QPushButton::clicked, this, &CleanerIgnoreListDialog::applyAndClose);
    connect(cancel_button, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(apply_button_, &QPushButton::clicked, this, &CleanerIgnoreListDialog::apply);
    return row;
}

QStringList CleanerIgnoreListDialog::currentPatterns()
{
    if (edited_) {
        // Parsed once per change and cached in patterns_, so repeated checks without typing reuse
        // the same list.
        patterns_ = IgnoreList::fromText(patterns_edit_->toPlainText());
        edited_ = false;
    }
    return patterns_;
}

void CleanerIgnoreListDialog::check()
{
    results_edit_->clear();
    // The matcher takes the patterns as they stand in the edit, so Check shows the effect of
    // unsaved edits without storing them.
    matcher_->setPatterns(currentPatterns());

    const Korvane::Vector<as::Asset> assets = asset_manager_->assets();
    QStringList paths;
    paths.reserve(int(assets.size()));
    for (const as::Asset &asset : assets) {
        const as::FileInfo info = asset_manager_->fileInfo(asset.getGUID());
        // Only assets that isListableAsset accepts, given their type, whether they are indexed and
        // whether they carry any flags, are tested; each path is first put into the form the
        // patterns are written against.
        if (isListableAsset(asset.getType(), info.state() == as::FileInfo::Indexed, info.flags() != 0))
            paths.append(IgnoreList::toIgnorePath(info.filePath()));
    }

    QStringList matched;
    std::copy_if(paths.cbegin(), paths.cend(), std::back_inserter(matched),
                 [this](const QString &path) { return matcher_->exactMatch(path); });
    // Case-sensitive sort gives the same order for the same matches on every check.
    matched.sort(Qt::CaseSensitive);
    results_edit_->setPlainText(IgnoreList::toText(matched));
}

void CleanerIgnoreListDialog::restoreDefaults()
{
    const QStringList defaults = IgnoreList::defaults();
    // Nothing happens when the defaults are already shown, and Apply keeps its state.
    if (currentPatterns() == defaults)
        return;
    matcher_->setPatterns(defaults);
    // Also replaces an over-long list: showPatterns hides the notice and enables the edit, and the
    // text it sets marks the dialog as edited.
    showPatterns(defaults);
    apply_button_->setEnabled(true);
}

void CleanerIgnoreListDialog::showPatterns(const QStringList &patterns)
{
    too_long_label_->hide();
    patterns_edit_->setEnabled(true);
    patterns_edit_->setPlainText(IgnoreList::toText(patterns));
}

void CleanerIgnoreListDialog::apply()
{
    // A list that could not be stored stays unsaved, so OK tries again.
    apply_button_->setEnabled(!IgnoreList::save(currentPatterns()));
}

void CleanerIgnoreListDialog::applyAndClose()
{
    // Apply enabled means there are patterns not yet stored.
    if (apply_button_->isEnabled())
        apply();
    done(QDialog::Accepted);
}

void CleanerIgnoreListDialog::markEdited()
{
    // Only flags the change; the text is parsed later, when currentPatterns is next called.
    edited_ = true;
    apply_button_->setEnabled(true);
}

} // namespace cleaner
