/*
 * Shows a track's keys on a time line and in a list, and lets the user move the shown time, drag
 * keys in time, key a node and delete keys. The slider maps times to x positions between
 * SIDE-pixel margins, paints ticks, key marks and a cursor, and turns mouse input either into a
 * new time or a key drag. Each key drag is wrapped in the host's pressed and released extern
 * functions. The panel listens to the slider's signals, rebuilds its key list from the track after
 * each change, and sets pose_changed_ for takePoseChanged to report once.
 */
#include "TrackEditor.h"

#include <korvane/KorvaneInterpreter.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneWorld.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace Korvane::detail {

namespace {

// Pixels left free at both ends of the time line, and how near a click must be to take a key.
constexpr int SIDE = 8;
constexpr int KEY_REACH = 5;

// The editor's callbacks, present when the editor hosts the track editor.
constexpr const char *MANIPULATOR_PRESSED = "editor2_callbacks.manipulatorPressed";
constexpr const char *MANIPULATOR_RELEASED = "editor2_callbacks.manipulatorReleased";

QString number(float value)
{
    // Always two decimals, so 1.5f reads "1.50".
    return QString::number(double(value), 'f', 2);
}

// The node's name with its id, or the id alone for a node not in the world.
QString nodeText(int id)
{
    // An id with no node gives an empty handle, and a node with an empty name is treated the same
    // way: either shows the id alone.
    const Ptr<Node> node = World::getNodeByID(id);
    const QString name = node ? QString::fromUtf8(node->getName()) : QString();
    return name.isEmpty() ? QString::number(id) : QStringLiteral("%1 (%2)").arg(name).arg(id);
}

} // namespace

TrackTimeSlider::TrackTimeSlider(Track &track, QWidget *parent)
    : QWidget(parent)
    , track_(track)
{
    setObjectName(QStringLiteral("time_slider"));
    setMinimumHeight(36);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TrackTimeSlider::sizeHint() const
{
    return {360, 36};
}

void TrackTimeSlider::setTime(float time)
{
    // If the clamped time equals the current one, nothing repaints and no timeChanged is emitted,
    // so repeating a time signals only once.
    time = std::clamp(time, 0.0f, track_.getLength());
    if (time == time_)
        return;
    time_ = time;
    update();
    emit timeChanged(time_);
}

float TrackTimeSlider::timeAt(int x) const
{
    // The span is at least 1 pixel, so a widget narrower than both margins does not divide by
    // zero. With width 376 the span is 360, and x = 188 gives 180 / 360 = 0.5 of the length.
    const int span = std::max(1, width() - 2 * SIDE);
    return std::clamp(float(x - SIDE) / float(span), 0.0f, 1.0f) * track_.getLength();
}

int TrackTimeSlider::xOf(float time) const
{
    const float length = track_.getLength();
    // A track of zero length puts every time on the left margin instead of dividing by zero.
    const float part = length > 0.0f ? time / length : 0.0f;
    // With width 376, length 10 and time 2.5, this is 8 + lround(0.25 * 360) = 98.
    return SIDE + int(std::lround(part * float(width() - 2 * SIDE)));
}

int TrackTimeSlider::keyX(size_t index) const
{
    return xOf(track_.getKeys()[index].time);
}

int TrackTimeSlider::keyAt(int x) const
{
    const std::vector<Track::Key> &keys = track_.getKeys();
    // The last drawn mark is on top.
    for (size_t i = keys.size(); i-- > 0;) {
        // Scanning from the last key means that, where marks overlap, a click takes the one
        // painted on top.
        if (std::abs(keyX(i) - x) <= KEY_REACH)
            return int(i);
    }
    return -1;
}

void TrackTimeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const int axis = height() / 2;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(SIDE, axis, width() - SIDE, axis);
    // A tick per unit of time.
    const float unit = track_.getUnitTime();
    // Ticks are skipped when there would be more ticks than pixels. The half unit added to the
    // bound keeps the tick at the very end even when summed floats fall just past it.
    if (unit > 0.0f && track_.getLength() / unit <= float(width())) {
        for (float t = 0.0f; t <= track_.getLength() + unit / 2; t += unit)
            painter.drawLine(xOf(t), axis - 4, xOf(t), axis + 4);
    }
    const std::vector<Track::Key> &keys = track_.getKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const int x = keyX(i);
        QPainterPath mark;
        mark.moveTo(x, axis - KEY_REACH);
        mark.lineTo(x + KEY_REACH, axis);
        mark.lineTo(x, axis + KEY_REACH);
        mark.lineTo(x - KEY_REACH, axis);
        mark.closeSubpath();
        // The dragged key's mark uses the highlight colour.
        painter.fillPath(mark, int(i) == dragged_key_ ? palette().highlight() : palette().text());
    }
    // The cursor is painted last, so it lies over the key marks.
    painter.setPen(QPen(QColor(220, 60, 40), 2));
    painter.drawLine(xOf(time_), 2, xOf(time_), height() - 2);
}

void TrackTimeSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !track_.isLoaded())
        return;
    // A press on a mark starts a drag and leaves the time where it is; a press anywhere else jumps
    // the time there.
    dragged_key_ = keyAt(event->pos().x());
    if (dragged_key_ >= 0) {
        Interpreter::runExternFunction(MANIPULATOR_PRESSED);
        update();
        return;
    }
    setTime(timeAt(event->pos().x()));
}

void TrackTimeSlider::mouseMoveEvent(QMouseEvent *event)
{
    // buttons() gives the buttons held during the move, which button() does not report for move
    // events.
    if (!(event->buttons() & Qt::LeftButton) || !track_.isLoaded())
        return;
    if (dragged_key_ < 0) {
        setTime(timeAt(event->pos().x()));
        return;
    }
    // Keys land on hundredths of the track's unit of time.
    const float step = track_.getUnitTime() / 100.0f;
    // With a unit of 1 the step is 0.01, so a pointer at 2.347 puts the key at 2.35.
    const float time = std::round(timeAt(event->pos().x()) / step) * step;
    // setKeyTime's returned index becomes the dragged key, so the drag keeps hold of the key if
    // its place among the keys changes.
    dragged_key_ = int(track_.setKeyTime(size_t(dragged_key_), time));
    update();
    emit keyMoved(dragged_key_);
}

void TrackTimeSlider::mouseReleaseEvent(QMouseEvent *event)
{
    // The released callback runs only after a drag that the pressed callback opened.
    if (event->button() != Qt::LeftButton || dragged_key_ < 0)
        return;
    dragged_key_ = -1;
    update();
    Interpreter::runExternFunction(MANIPULATOR_RELEASED);
}

TrackEditorPanel::TrackEditorPanel(Track &track, const Ptr<WidgetButton> &load, const Ptr<WidgetButton> &save,
                                   const Ptr<WidgetButton> &clear)
    : track_(track)
    , buttons_{load, save, clear}
{
    setObjectName(QStringLiteral("track_editor"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);

    auto *bar = new QHBoxLayout;
    for (const Ptr<WidgetButton> &button : buttons_) {
        // A missing button, or one without a Qt widget, is left out of the bar.
        if (button && button->getQWidget()) {
            bar->addWidget(button->getQWidget());
            button->getQWidget()->show();
        }
    }
    set_key_ = new QPushButton(tr("Set Key"), this);
    set_key_->setObjectName(QStringLiteral("set_key"));
    set_key_->setToolTip(tr("Keys the node of the current key where it stands now, at the time shown"));
    // The button is enabled while the list has a current item; see the currentItemChanged
    // connection below.
    set_key_->setEnabled(false);
    bar->addWidget(set_key_);
    bar->addStretch(1);
    time_label_ = new QLabel(this);
    time_label_->setObjectName(QStringLiteral("time"));
    bar->addWidget(time_label_);
    layout->addLayout(bar);

    slider_ = new TrackTimeSlider(track_, this);
    layout->addWidget(slider_);

    keys_ = new QTreeWidget(this);
    keys_->setObjectName(QStringLiteral("keys"));
    keys_->setRootIsDecorated(false);
    keys_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    keys_->setHeaderLabels({tr("Time"), tr("Node"), tr("Position"), tr("Rotation")});
    keys_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    keys_->header()->setStretchLastSection(true);
    keys_->setMinimumHeight(120);
    layout->addWidget(keys_, 1);

    // The slider's signals keep the label, the list and the pose flag in step with it.
    connect(slider_, &TrackTimeSlider::timeChanged, this, [this](float time) {
        showTime(time);
        pose_changed_ = true;
    });
    // fillKeys clears the list and with it the selection, so the moved key is selected again at
    // its new index.
    connect(slider_, &TrackTimeSlider::keyMoved, this, [this](int index) {
        fillKeys();
        selectKey(index);
        pose_changed_ = true;
    });
    connect(keys_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { set_key_->setEnabled(current != nullptr); });
    connect(set_key_, &QPushButton::clicked, this, &TrackEditorPanel::keyCurrentNode);
    // Activating a row moves the time to that key. The resulting timeChanged updates the label and
    // the pose flag.
    connect(keys_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const int index = keys_->indexOfTopLevelItem(item);
        if (index >= 0)
            slider_->setTime(track_.getKeys()[size_t(index)].time);
    });
    reload();
}

void TrackEditorPanel::reload()
{
    fillKeys();
    // setTime emits nothing when the time was already 0, so the label is set directly on the next
    // line.
    slider_->setTime(0.0f);
    showTime(slider_->getTime());
    slider_->update();
    pose_changed_ = true;
}

float TrackEditorPanel::getTime() const
{
    return slider_->getTime();
}

bool TrackEditorPanel::takePoseChanged()
{
    // Returns the flag and clears it, so each change is reported to one poll only.
    return std::exchange(pose_changed_, false);
}

void TrackEditorPanel::keyPressEvent(QKeyEvent *event)
{
    // Delete is ignored during a key drag, since removing keys would leave dragged_key_ naming a
    // removed or shifted key.
    if (event->key() != Qt::Key_Delete || slider_->isDragging()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The set sorts the rows and drops any duplicates.
    std::set<int> rows;
    for (QTreeWidgetItem *item : keys_->selectedItems())
        rows.insert(keys_->indexOfTopLevelItem(item));
    // From the last, so the rows still to go keep their places.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        track_.removeKey(size_t(*row));
    fillKeys();
    slider_->update();
    pose_changed_ = true;
}

void TrackEditorPanel::keyCurrentNode()
{
    // With no current item the row is -1 and nothing is keyed.
    const int row = keys_->indexOfTopLevelItem(keys_->currentItem());
    if (row < 0)
        return;
    // The key is made or changed for the current row's node at the shown time; the index keyNode
    // returns is selected, so the selection follows that key.
    const size_t index = track_.keyNode(track_.getKeys()[size_t(row)].node, slider_->getTime());
    fillKeys();
    selectKey(int(index));
    slider_->update();
    pose_changed_ = true;
}

void TrackEditorPanel::fillKeys()
{
    // Rows are added in key order, so a row's index is its key's index; activation, Delete and Set
    // Key all rely on this.
    keys_->clear();
    for (const Track::Key &key : track_.getKeys()) {
        const Math::vec3 &p = key.position;
        const Math::quat &q = key.rotation;
        keys_->addTopLevelItem(new QTreeWidgetItem(
            {number(key.time), nodeText(key.node),
             QStringLiteral("%1 %2 %3").arg(number(p.x), number(p.y), number(p.z)),
             QStringLiteral("%1 %2 %3 %4").arg(number(q.x), number(q.y), number(q.z), number(q.w))}));
    }
}

void TrackEditorPanel::showTime(float time)
{
    time_label_->setText(tr("Time: %1 / %2").arg(number(time), number(track_.getLength())));
}

void TrackEditorPanel::selectKey(int index)
{
    // Out of range, -1 included, topLevelItem gives null and the selection is left as it is.
    if (QTreeWidgetItem *item = keys_->topLevelItem(index))
        keys_->setCurrentItem(item);
}

} // namespace Korvane::detail
