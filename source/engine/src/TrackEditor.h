#pragma once

#include "Track.h"

#include <korvane/KorvaneGui.h>

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace Korvane::detail {

// The time line of a track: its keys as marks over the track's length and the time shown as a
// cursor. Clicking or dragging on it moves the time; dragging a key's mark moves that key in
// time (to hundredths of the unit of time), and the editor's manipulator callbacks hear of the
// drag from its start to its end.
class TrackTimeSlider : public QWidget
{
    Q_OBJECT

public:
    explicit TrackTimeSlider(Track &track, QWidget *parent = nullptr);

    float getTime() const { return time_; }
    // Kept within the track's length.
    void setTime(float time);
    bool isDragging() const { return dragged_key_ >= 0; }

    QSize sizeHint() const override;

signals:
    void timeChanged(float time);
    // A key moved in time; it is at `index` now.
    void keyMoved(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    float timeAt(int x) const;
    int xOf(float time) const;
    int keyX(size_t index) const;
    // The key under the mark at x, or -1.
    int keyAt(int x) const;

    Track &track_;
    float time_ = 0.0f;
    // The key being dragged, or -1.
    int dragged_key_ = -1;
};

// The track editor the editor script builds for the editor's tracker window: the Load, Save and
// Clear buttons the window gives, the time, the time line and the list of keys. "Set Key" keys
// the node of the current key where it stands now at the time shown; Del removes the selected
// keys. The time it shows poses the track's nodes on the next update.
class TrackEditorPanel : public QWidget
{
    Q_OBJECT

public:
    TrackEditorPanel(Track &track, const Ptr<WidgetButton> &load, const Ptr<WidgetButton> &save,
                     const Ptr<WidgetButton> &clear);

    // The track was loaded, cleared or changed: show it anew.
    void reload();
    float getTime() const;
    // Whether the time or the keys changed since the last call, or a pose was asked for.
    bool takePoseChanged();
    void markPoseChanged() { pose_changed_ = true; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillKeys();
    void showTime(float time);
    void selectKey(int index);
    void keyCurrentNode();

    Track &track_;
    // The buttons the host gave stay while the editor shows them.
    std::vector<Ptr<WidgetButton>> buttons_;
    TrackTimeSlider *slider_ = nullptr;
    QLabel *time_label_ = nullptr;
    QTreeWidget *keys_ = nullptr;
    QPushButton *set_key_ = nullptr;
    bool pose_changed_ = false;
};

} // namespace Korvane::detail
