#pragma once

#include <editor_core/dialogs/DialogResponder.h>

#include <QString>
#include <QStringList>
#include <QVector>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

using Kind = core::DialogKind;

// A strict dialog responder. It answers the requests scripted with `expect`, in that order, and
// fails the running test (printing the request) on any other, answering it like Escape, so no
// dialog ever waits for a user. While it lives it is the installed responder; the one before it
// comes back when it ends, and a scripted request that never came fails the test then. The test
// main keeps one without a script, so every test program is strict.
//
//     ScriptedDialogs dialogs;
//     dialogs.expect(Kind::Warning, "Export Package").answer(QMessageBox::Ok);
class ScriptedDialogs : public core::DialogResponder
{
public:
    class Expectation
    {
    public:
        // A standard button, a button number or a QDialog result code.
        Expectation &answer(int button);
        Expectation &answerPath(const QString &path);
        Expectation &answerPaths(const QStringList &paths);
        // Acts on the real dialog, which then gives the result: click a button, fill it, accept it.
        Expectation &onDialog(std::function<void(QDialog *)> callback);
        // Escape: no button, no path, a rejected dialog, a refused progress dialog. The answer of an
        // expectation that names none, but for progress dialogs, which are shown.
        Expectation &decline();
        // Progress dialogs: refused (no dialog), or cancelled by the n-th setProgress.
        Expectation &refuse();
        Expectation &cancelAtProgress(int count);
        // The request's text must contain `fragment` too.
        Expectation &withText(const QString &fragment);

    private:
        friend class ScriptedDialogs;

        Expectation(Kind kind, const QString &title);
        bool matches(const core::DialogRequest &request) const;

        Kind kind_;
        QString title_;
        QString textFragment_;
        core::DialogAnswer answer_;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    Expectation &expect(Kind kind, const QString &title);
    // Every request answered or refused so far, in order; the dialog pointers are cleared, as the
    // dialogs are gone once their call returns.
    const QVector<core::DialogRequest> &requests() const { return requests_; }
    bool allAnswered() const { return expectations_.empty(); }

    std::optional<core::DialogAnswer> respond(const core::DialogRequest &request) override;

private:
    // A deque keeps the references `expect` hands out valid while more are added.
    std::deque<Expectation> expectations_;
    QVector<core::DialogRequest> requests_;
    core::DialogResponder *previous_;
};

// A lenient responder for a step that may ask or not, as each run of failEachAllocation: it
// answers every request like Escape and keeps it. While it lives it is the installed responder.
class RecordedDialogs : public core::DialogResponder
{
public:
    RecordedDialogs();
    ~RecordedDialogs() override;
    RecordedDialogs(const RecordedDialogs &) = delete;
    RecordedDialogs &operator=(const RecordedDialogs &) = delete;

    // Each request as `describe` gives it, in order.
    const std::vector<std::string> &requests() const { return requests_; }

    std::optional<core::DialogAnswer> respond(const core::DialogRequest &request) override;

private:
    std::vector<std::string> requests_;
    core::DialogResponder *previous_;
};

const char *kindName(Kind kind);
// One line naming the kind, the title and the text of a request.
std::string describe(const core::DialogRequest &request);

} // namespace testsupport
