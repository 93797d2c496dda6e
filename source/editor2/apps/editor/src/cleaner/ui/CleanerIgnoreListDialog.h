#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace as {
class AssetManager;
} // namespace as

namespace core {
class WildcardMatcher;
} // namespace core

namespace cleaner {

// Edits the cleaner's ignore list, one pattern per line; "Check" lists the project's assets
// that the patterns as they stand catch, "Apply" and "OK" store them. A stored list longer than
// IgnoreListCommon::MaxEditedLines is not shown: it can still be checked, or replaced by the
// defaults.
class CleanerIgnoreListDialog : public QDialog
{
    Q_OBJECT

public:
    CleanerIgnoreListDialog(as::AssetManager *asset_manager, QWidget *parent = nullptr);
    ~CleanerIgnoreListDialog() override;

    // The patterns of the edit; the text is split again only after it changed.
    QStringList currentPatterns();

    void check();
    void restoreDefaults();
    void apply();
    // Stores only what is not stored yet, so a list that was never changed is not rewritten
    // (a stored list read only in part would lose its tail).
    void applyAndClose();

private:
    QLayout *createButtonRow();
    void markEdited();
    // Shows the patterns for editing.
    void showPatterns(const QStringList &patterns);

    as::AssetManager *asset_manager_;
    QLabel *too_long_label_ = nullptr;
    QPlainTextEdit *patterns_edit_ = nullptr;
    QPlainTextEdit *results_edit_ = nullptr;
    QPushButton *apply_button_ = nullptr;
    std::unique_ptr<core::WildcardMatcher> matcher_;
    bool edited_ = false;
    QStringList patterns_;
};

} // namespace cleaner
