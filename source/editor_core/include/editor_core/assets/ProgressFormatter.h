#pragma once

#include <editor_core/assets/ImportSystemInterface.h>

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>

namespace as {

// Turns the asset pipeline's progress signals into texts for a progress display: the overall
// percentage and what the pipeline works on right now (the latest action still running).
class ProgressFormatter
{
    Q_DECLARE_TR_FUNCTIONS(as::ProgressFormatter)

public:
    void setProgress(int value) { progress_ = value; }
    int progress() const { return progress_; }

    // An action on `path` started or ended; an end removes the latest matching start.
    void enqueue(ActionType type, const QString &path);
    void dequeue(ActionType type, const QString &path);

    // The running action's verb ("Importing") and a line naming its file ("Importing
    // rock.png"); two empty texts when nothing runs.
    QPair<QString, QString> prettyMessage() const;

private:
    int progress_ = 0;
    QList<QPair<ActionType, QString>> running_;
};

} // namespace as
