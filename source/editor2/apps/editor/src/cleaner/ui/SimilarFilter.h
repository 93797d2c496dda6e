#pragma once

#include <korvane/KorvaneVector.h>

#include <QObject>

class QAction;
class QMenu;

namespace cleaner {

struct SimilarSettings;

// The asset-type filter of the similar-assets tab: a check menu of "Enable All", "Materials"
// and "Textures" that edits the settings' type flags in place. "Enable All" is checked exactly
// when no type is, and then every type is searched.
class SimilarFilter : public QObject
{
    Q_OBJECT

public:
    // The settings must hold their two flags already.
    explicit SimilarFilter(SimilarSettings *settings);
    ~SimilarFilter() override;

    QMenu *menu() const { return menu_; }
    // Per type in order: searched (1) or not (0).
    Korvane::Vector<char> types() const;

    QAction *enableAllAction() const { return enable_all_action_; }
    const Korvane::Vector<QAction *> &typeActions() const { return type_actions_; }

private:
    void createMenu();
    void onActionTriggered(QAction *action);
    void updateEnableAll();

    SimilarSettings *settings_;
    Korvane::Vector<QAction *> type_actions_;
    QAction *enable_all_action_ = nullptr;
    QMenu *menu_ = nullptr;
};

} // namespace cleaner
