/*
 * Copies a sample project into a temporary folder, then hands it to a ProjectSession that starts
 * the engine and indexes the assets. Each step that fails adds a test failure and returns, leaving
 * `valid` false; accessors then give null while no session exists. The Private members die in
 * reverse order, so the session ends before the temporary folder is removed.
 */
#include <testsupport/ProjectFixture.h>

#include <testsupport/Paths.h>

#include <editor_core/testing/ProjectSession.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

namespace testsupport {

namespace {

// The index of a sample project takes well under this, even under the sanitizers.
constexpr int InitTimeoutMs = 60000;

// A plain copy: QFile::copy also syncs each file to the disk, a wait a throwaway copy has no use
// for, paid once per file of every project a test copies.
bool copyFile(const QString &from, const QString &to)
{
    // The error_code form reports a failure as false rather than throwing; with default options an
    // existing target also fails.
    std::error_code error;
    return std::filesystem::copy_file(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
}

} // namespace

struct ProjectFixture::Private
{
    // Removes the whole copy when the fixture is destroyed, after `session`, which is declared
    // later.
    QTemporaryDir folder;
    QString project;
    std::unique_ptr<core::testing::ProjectSession> session;
    bool valid = false;
};

bool copyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    // A missing source fails at once rather than giving an empty project.
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Mirrors the relative path: from "/src/p", the entry "/src/p/data/a.png" goes to
        // "<to>/data/a.png".
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        // Folders are created, not copied, so empty folders appear in the copy too.
        const bool copied = it.fileInfo().isDir() ? QDir().mkpath(target) : copyFile(path, target);
        if (!copied)
            return false;
    }
    return true;
}

ProjectFixture::ProjectFixture(const QString &name)
    : ProjectFixture(name, Options())
{
}

ProjectFixture::ProjectFixture(const QString &name, const Options &options)
    : d_(std::make_unique<Private>())
{
    const QString example = examplePath(name);
    // A name found under examples wins over tests/data/projects.
    const QString source = QDir(example).exists() ? example : testsupport::dataPath(QStringLiteral("projects/") + name);
    // Ends in "/" so that callers can append file names directly.
    d_->project = d_->folder.path() + QStringLiteral("/") + name + QStringLiteral("/");
    if (!d_->folder.isValid() || !copyFolder(source, d_->project)) {
        ADD_FAILURE() << "ProjectFixture: can't copy " << qPrintable(source);
        return;
    }
    if (options.prepare)
        options.prepare(d_->project);
    core::testing::ProjectSession::Options session;
    session.auto_import = options.auto_import;
    session.engine_arguments = options.engine_arguments;
    // The lambda refers to `options` and `this`; `options` lives only until this constructor
    // returns.
    if (options.before_assets)
        session.before_assets = [&] { options.before_assets(d_->project); };
    session.timeout_ms = InitTimeoutMs;
    // The editor settings file lies in the temporary folder beside the copy, not inside the
    // project.
    d_->session = std::make_unique<core::testing::ProjectSession>(
        d_->project, d_->folder.filePath(QStringLiteral("editor.json")), session);
    if (!d_->session->engine()) {
        ADD_FAILURE() << "ProjectFixture: the engine did not start on " << qPrintable(d_->project);
        return;
    }
    if (!d_->session->isIndexed()) {
        ADD_FAILURE() << "ProjectFixture: the asset manager did not initialise " << qPrintable(d_->project);
        return;
    }
    d_->valid = true;
}

ProjectFixture::~ProjectFixture() = default;

bool ProjectFixture::isValid() const
{
    return d_->valid;
}

as::AssetManager *ProjectFixture::assetManager() const
{
    return d_->session ? d_->session->assetManager() : nullptr;
}

as::ImportSystem *ProjectFixture::importSystem() const
{
    return d_->session ? d_->session->importSystem() : nullptr;
}

Korvane::Engine *ProjectFixture::engine() const
{
    return d_->session ? d_->session->engine() : nullptr;
}

QString ProjectFixture::projectPath() const
{
    return d_->project;
}

QString ProjectFixture::dataPath() const
{
    // For a project copied to "<tmp>/demo/", this gives "<tmp>/demo/data/".
    return d_->project + QStringLiteral("data/");
}

void ProjectFixture::iterate(int frames)
{
    if (d_->session)
        d_->session->iterate(frames);
}

} // namespace testsupport
