#pragma once

#include <editor_core/light_baking/ProgressInfo.h>

#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace Korvane {
class Node;
}

// The light-baking window: the kind of bake, a button that starts or stops it, its progress
// and its outcome. The engine does the baking; this window asks for it and follows it once per
// editor update. The result flag says that a bake ended since the window last started one, so
// that whoever follows the baker can mark the world changed.
class LightBakingWidget : public QWidget
{
    Q_OBJECT

public:
    // The kinds of bake; 0 also stands for "stop" when a bake runs.
    enum BakeType {
        BakeAll = 0,
        BakeSelected = 1,
    };

    using CacheFolderFunction = std::function<Korvane::String()>;
    using ReferenceTest = std::function<bool(const Korvane::Ptr<Korvane::Node> &)>;

    // `cache_folder` gives the editor cache folder the baker writes into; `is_edited_reference`
    // tells the nodes of a reference being edited, which a bake must leave alone: the baker's
    // to ask, and the engine of this system writes no light data.
    LightBakingWidget(CacheFolderFunction cache_folder, ReferenceTest is_edited_reference, QWidget *parent);

    // Also true between the bake's end and the window's next update: whoever follows the baker
    // may hear of the end first.
    bool hasResult() const;
    bool isBakingRequested() const { return requested_; }
    // The folder the baker writes into, as the cache-folder function gives it.
    QString cacheFolder() const;

public slots:
    // Stops a running bake, or starts one of the kind chosen in the window.
    void toggleBaking();
    // Stops a running bake, whatever the type; starts one of `bake_type` otherwise (which needs
    // an open world).
    void start_stop_clicked(int bake_type);
    // Follows the baker's state; connected to the editor's update.
    void update();
    void updateProgress(const LightBakingTool::ProgressInfo &info);
    // Back to the window's first look: the default bake kind, no progress shown.
    void resetLayout();

private:
    void showState(bool baking);

    CacheFolderFunction cache_folder_;
    QComboBox *type_box_;
    QPushButton *start_button_;
    QProgressBar *progress_;
    QLabel *status_;
    bool requested_ = false;
    bool was_baking_ = false;
    bool result_ = false;
};
