#pragma once

#include <editor_core/assets/ImportSystemInterface.h>

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>

namespace as {

// Turns the asset pipeline's progress signals into texts for a progress display: the overall
// percentage and what the pipeline works on right now. The pipeline announces an action when it
// queues it and its queues start actions in that order, so the earliest action not yet ended is
// one that runs; a burst of thousands announced at once would otherwise show its last file
// until nearly the end.
class ProgressFormatter
{
    Q_DECLARE_TR_FUNCTIONS(as::ProgressFormatter)

public:
    void setProgress(int value) { progress_ = value; }
    int progress() const { return progress_; }

    // An action on `path` was queued or ended; an end removes the earliest matching start.
    void enqueue(ActionType type, const QString &path);
    void dequeue(ActionType type, const QString &path);

    // The running action's verb ("Importing") and a line naming its file ("Importing
    // rock.png"); two empty texts when nothing is open.
    QPair<QString, QString> prettyMessage() const;

private:
    int progress_ = 0;
    QList<QPair<ActionType, QString>> open_;
};

} // namespace as
