/*
 * Sets up the process for EditorProject. startApplication creates one QApplication for the whole
 * process, with its meta types, job queue, declining dialog responder and refusing shell handler.
 * The constructor then copies the source project into the private InputFolder and opens a
 * ProjectSession on that copy. The session is created only when the copy succeeds, and isValid
 * also requires it to be indexed. projectPath and dataPath always describe the copy, never the
 * source.
 */
#include "EditorProject.h"

#include "InputFolder.h"

#include <editor_core/core/MetaTypes.h>
#include <editor_core/dialogs/DialogResponder.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/shell/Shell.h>
#include <editor_core/testing/ProjectSession.h>

#include <korvane/KorvaneMetaTypes.h>

#include <QApplication>
#include <QStandardPaths>

namespace {

// The index of a small project takes well under this, even under the sanitizers.
constexpr int InitTimeoutMs = 60000;

class DecliningDialogs final : public core::DialogResponder
{
public:
    std::optional<core::DialogAnswer> respond(const core::DialogRequest &) override
    {
        return core::DialogAnswer::decline();
    }
};

// The application lives until the process ends, after every project that needs it.
void startApplication()
{
    // These are static because QApplication keeps references to argc and argv for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "korvane_fuzz";
    static char *argv[] = {name, nullptr};
    // Calls after the first one do nothing, so every project shares the first application.
    if (qApp)
        return;
    // A platform already set in the environment is kept; only an unset one falls back to
    // offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    new QApplication(argc, argv);
    Korvane::registerQtMetaTypes();
    core::registerQtMetaTypes();
    tbb::Queue::instance();
    // This is static so the responder outlives the call, because only its address is handed over.
    static DecliningDialogs dialogs;
    core::setDialogResponder(&dialogs);
    core::setShellHandler([](const core::ShellRequest &) { return false; });
}

} // namespace

struct EditorProject::Private
{
    InputFolder folder;
    QString project;
    std::unique_ptr<core::testing::ProjectSession> session;
};

EditorProject::EditorProject(const QString &source, const QStringList &read_only_mounts)
    : d_(std::make_unique<Private>())
{
    startApplication();
    d_->project = QString::fromStdString(d_->folder.path("project/"));
    // When the copy fails, session stays null: isValid answers false and assetManager answers
    // nullptr.
    if (!d_->folder.copyFolder(source.toStdString(), "project"))
        return;
    core::testing::ProjectSession::Options options;
    options.engine_arguments = QStringList{"-video_app", "null", "-engine_log", "/dev/null"};
    for (const QString &mount : read_only_mounts)
        options.engine_arguments << QStringLiteral("-mount") << d_->project + mount + QStringLiteral(",ro");
    options.timeout_ms = InitTimeoutMs;
    d_->session = std::make_unique<core::testing::ProjectSession>(
        d_->project, QString::fromStdString(d_->folder.path("editor.json")), options);
}

EditorProject::~EditorProject() = default;

bool EditorProject::isValid() const
{
    return d_->session && d_->session->isIndexed();
}

as::AssetManager *EditorProject::assetManager() const
{
    return d_->session ? d_->session->assetManager() : nullptr;
}

QString EditorProject::projectPath() const
{
    return d_->project;
}

QString EditorProject::dataPath() const
{
    // This is the copy's project path with "data/" appended.
    return d_->project + QStringLiteral("data/");
}

QString EditorProject::sample(const char *name)
{
    return QStringLiteral(KORVANE_SOURCE_DIR "/examples/") + QString::fromUtf8(name);
}

QString EditorProject::testProject(const char *name)
{
    return QStringLiteral(KORVANE_SOURCE_DIR "/tests/data/projects/") + QString::fromUtf8(name);
}
