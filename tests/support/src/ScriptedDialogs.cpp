/*
 * Strict and lenient dialog responders that install themselves over the previous responder while
 * they live. ScriptedDialogs checks each request against the front of its script of expectations
 * and hands back that expectation's answer. Anything off script fails the test and is answered
 * like Escape. RecordedDialogs only logs each request through `describe`.
 */
#include <testsupport/ScriptedDialogs.h>

#include <gtest/gtest.h>

#include <utility>

namespace testsupport {

ScriptedDialogs::Expectation::Expectation(Kind kind, const QString &title)
    : kind_(kind)
    , title_(title)
    , answer_(kind == Kind::Progress ? core::DialogAnswer::showProgress() : core::DialogAnswer::decline())
{
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::answer(int button)
{
    answer_ = core::DialogAnswer::button(button);
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::answerPath(const QString &path)
{
    // A single path is answered as a list of one.
    return answerPaths({path});
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::answerPaths(const QStringList &paths)
{
    answer_ = core::DialogAnswer::paths(paths);
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::onDialog(std::function<void(QDialog *)> callback)
{
    answer_ = core::DialogAnswer::onDialog(std::move(callback));
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::decline()
{
    answer_ = core::DialogAnswer::decline();
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::refuse()
{
    // For a progress dialog, the Escape answer is the refusal to show it at all.
    return decline();
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::cancelAtProgress(int count)
{
    answer_ = core::DialogAnswer::showProgress(count);
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::withText(const QString &fragment)
{
    textFragment_ = fragment;
    return *this;
}

bool ScriptedDialogs::Expectation::matches(const core::DialogRequest &request) const
{
    // The title must be equal; an empty fragment matches any text.
    return request.kind == kind_ && request.title == title_ && request.text.contains(textFragment_);
}

ScriptedDialogs::ScriptedDialogs()
    : previous_(core::setDialogResponder(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    // The earlier responder comes back before the failures are reported.
    core::setDialogResponder(previous_);
    for (const Expectation &expectation : expectations_) {
        ADD_FAILURE() << "Scripted dialog never requested: " << kindName(expectation.kind_) << " \""
                      << expectation.title_.toStdString() << "\"";
    }
}

ScriptedDialogs::Expectation &ScriptedDialogs::expect(Kind kind, const QString &title)
{
    expectations_.push_back(Expectation(kind, title));
    return expectations_.back();
}

std::optional<core::DialogAnswer> ScriptedDialogs::respond(const core::DialogRequest &request)
{
    // The request is kept without its dialog pointer, which dangles once the call returns.
    core::DialogRequest seen = request;
    seen.dialog = nullptr;
    requests_.push_back(seen);

    if (expectations_.empty()) {
        ADD_FAILURE() << "Unscripted dialog: " << describe(request);
        // Escape lets the code under test go on without a user.
        return core::DialogAnswer::decline();
    }
    const Expectation &next = expectations_.front();
    // Only the front is tried, so order is strict; a mismatch leaves the expectation in place,
    // which then fails again at destruction if it never comes.
    if (!next.matches(request)) {
        ADD_FAILURE() << "Unexpected dialog: " << describe(request) << "\n  scripted next: " << kindName(next.kind_)
                      << " \"" << next.title_.toStdString() << "\"";
        return core::DialogAnswer::decline();
    }
    // Copied before pop_front destroys the expectation `next` refers to.
    const core::DialogAnswer answer = next.answer_;
    expectations_.pop_front();
    return answer;
}

RecordedDialogs::RecordedDialogs()
    : previous_(core::setDialogResponder(this))
{
}

RecordedDialogs::~RecordedDialogs()
{
    core::setDialogResponder(previous_);
}

std::optional<core::DialogAnswer> RecordedDialogs::respond(const core::DialogRequest &request)
{
    // Every request is answered like Escape, and nothing fails.
    requests_.push_back(describe(request));
    return core::DialogAnswer::decline();
}

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Information:
        return "Information";
    case Kind::Warning:
        return "Warning";
    case Kind::Critical:
        return "Critical";
    case Kind::Question:
        return "Question";
    case Kind::Modal:
        return "Modal";
    case Kind::OpenFile:
        return "OpenFile";
    case Kind::OpenFiles:
        return "OpenFiles";
    case Kind::OpenPaths:
        return "OpenPaths";
    case Kind::SaveFile:
        return "SaveFile";
    case Kind::OpenDirectory:
        return "OpenDirectory";
    case Kind::Progress:
        return "Progress";
    }
    // Reached only for a value outside the listed kinds.
    return "?";
}

std::string describe(const core::DialogRequest &request)
{
    // For example, Warning "Export Package": <text> (<objectName>), where the text and name parts
    // appear only when they are not empty.
    std::string line = std::string(kindName(request.kind)) + " \"" + request.title.toStdString() + "\"";
    if (!request.text.isEmpty())
        line += ": " + request.text.toStdString();
    if (!request.objectName.isEmpty())
        line += " (" + request.objectName.toStdString() + ")";
    return line;
}

} // namespace testsupport
