/*
 * Builds the answers a DialogResponder gives to dialog requests and keeps one process-wide
 * responder that askResponder consults. With none installed, askResponder returns no answer.
 */
#include <editor_core/dialogs/DialogResponder.h>

#include <utility>

namespace core {

namespace {
// The responder is not owned here; setDialogResponder only swaps the pointer.
DialogResponder *installedResponder = nullptr;
} // namespace

DialogAnswer DialogAnswer::button(int button)
{
    DialogAnswer answer(Type::Button);
    answer.button_ = button;
    return answer;
}

DialogAnswer DialogAnswer::paths(const QStringList &paths)
{
    DialogAnswer answer(Type::Paths);
    answer.paths_ = paths;
    return answer;
}

DialogAnswer DialogAnswer::onDialog(std::function<void(QDialog *)> callback)
{
    DialogAnswer answer(Type::OnDialog);
    answer.callback_ = std::move(callback);
    return answer;
}

DialogAnswer DialogAnswer::showProgress(int cancelAtProgress)
{
    DialogAnswer answer(Type::Show);
    answer.cancelAtProgress_ = cancelAtProgress;
    return answer;
}

bool DialogAnswer::applyTo(QDialog *dialog) const
{
    // Only an OnDialog answer with a callback acts on the dialog. Other kinds return false and
    // leave handling to the caller.
    if (type_ != Type::OnDialog || !callback_)
        return false;
    callback_(dialog);
    return true;
}

DialogResponder *setDialogResponder(DialogResponder *responder)
{
    // Returning the previous responder lets a caller restore it afterwards.
    DialogResponder *previous = installedResponder;
    installedResponder = responder;
    return previous;
}

DialogResponder *dialogResponder()
{
    return installedResponder;
}

std::optional<DialogAnswer> askResponder(const DialogRequest &request)
{
    if (!installedResponder)
        return std::nullopt;
    return installedResponder->respond(request);
}

} // namespace core
