#include "CollisionPrompt.h"

#include <editor_core/dialogs/DialogResponder.h>
#include <editor_core/jobs/MainThreadRunner.h>
#include <editor_core/jobs/Queue.h>

#include <QApplication>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

namespace build {

namespace {

using Choice = DiffFilesWidget::Choice;

// How often the waiting worker looks whether the application or its queue is going down, as
// the main-thread runner does.
constexpr int kPollMs = 100;

// The answer travelling from the GUI thread to the waiting side. The first answer counts. It
// may come before the waiting side has started to wait: it is kept, and a quit posted to the
// loop is served as soon as the loop runs, so no answer is ever lost.
class PendingChoice
{
public:
    void deliver(Choice choice)
    {
        QMutexLocker locker(&mutex_);
        if (choice_)
            return;
        choice_ = choice;
        if (loop_)
            QMetaObject::invokeMethod(loop_, [loop = loop_] { loop->quit(); }, Qt::QueuedConnection);
    }

    bool answered() const
    {
        QMutexLocker locker(&mutex_);
        return choice_.has_value();
    }

    Choice wait()
    {
        QEventLoop loop;
        {
            QMutexLocker locker(&mutex_);
            if (choice_)
                return *choice_;
            loop_ = &loop;
        }
        QTimer shutdown_check;
        QObject::connect(&shutdown_check, &QTimer::timeout, &loop, [&loop] {
            if (QCoreApplication::closingDown() || tbb::Queue::isCurrentQueueShutDown())
                loop.quit();
        });
        shutdown_check.start(kPollMs);
        loop.exec();

        QMutexLocker locker(&mutex_);
        loop_ = nullptr;
        return choice_.value_or(Choice::First);
    }

private:
    mutable QMutex mutex_;
    std::optional<Choice> choice_;
    QEventLoop *loop_ = nullptr;
};

// Test seam: a dialog responder answers by acting on the dialog or with the choice's number.
void applyAnswer(const core::DialogAnswer &answer, DiffFilesWidget *dialog)
{
    if (answer.type() == core::DialogAnswer::Type::Button)
        emit dialog->selected(answer.buttonValue() == int(Choice::Second) ? Choice::Second : Choice::First);
    else
        answer.applyTo(dialog);
}

// On the GUI thread: creates and shows the dialog, whose answer goes to `pending`.
void openDialog(const FilePair &first, const FilePair &second, const std::shared_ptr<PendingChoice> &pending)
{
    auto *dialog = new DiffFilesWidget(first.source, second.source, first.relative_dest, QApplication::activeWindow());
    QObject::connect(dialog, &DiffFilesWidget::selected, dialog, [dialog, pending](Choice choice) {
        pending->deliver(choice);
        dialog->hide();
        dialog->deleteLater();
    });
    // Taken down with its parent window before anyone answered: the worker must not wait on.
    QObject::connect(dialog, &QObject::destroyed, dialog, [pending] { pending->deliver(Choice::First); });
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    dialog->setModal(true);

    core::DialogRequest request;
    request.kind = core::DialogKind::Modal;
    request.title = dialog->windowTitle();
    request.text = first.source + QLatin1Char('\n') + second.source + QLatin1Char('\n') + first.relative_dest;
    request.objectName = dialog->objectName();
    request.dialog = dialog;
    const std::optional<core::DialogAnswer> answer = core::askResponder(request);
    if (!answer) {
        dialog->show();
        return;
    }
    QPointer<DiffFilesWidget> guard(dialog);
    applyAnswer(*answer, dialog);
    if (guard && !pending->answered())
        emit guard->selected(Choice::First);
}

} // namespace

Choice askUser(const FilePair &first, const FilePair &second)
{
    auto pending = std::make_shared<PendingChoice>();
    const int ran = core::MainThreadRunner::runWait(
        [&first, &second, pending] {
            openDialog(first, second, pending);
            return 0;
        },
        kPollMs);
    // The runner gave up before the dialog was made: nobody will answer.
    if (ran != 0)
        return Choice::First;
    return pending->wait();
}

} // namespace build
