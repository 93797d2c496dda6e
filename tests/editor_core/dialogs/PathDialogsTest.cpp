/*
 * Tests PathDialogs' static choosers against a ScriptedDialogs script. Each call sends a request
 * that the script matches by kind and title. The script then either answers with paths directly or
 * receives the real QFileDialog to inspect and then accept or reject. Chosen paths reach the
 * fixture's callbacks, which count calls and collect paths, so a test can check both what was
 * chosen and that a cancelled chooser called nothing. The fixture's temporary folder holds a meta
 * subfolder and an empty preset file for the real dialogs to choose.
 */
#include <editor_core/dialogs/PathDialogs.h>

#include <testsupport/ScriptedDialogs.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using core::PathDialogs;
using testsupport::Kind;
using testsupport::ScriptedDialogs;

// Casts a dialog handed to onDialog. For a dialog of another type the EXPECT records a failure,
// and the caller's ASSERT then returns from its lambda before the null pointer is used.
QFileDialog *fileDialogOf(QDialog *dialog)
{
    auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
    EXPECT_NE(fileDialog, nullptr);
    return fileDialog;
}

class PathDialogsTest : public ::testing::Test
{
protected:
    // Runs before each test. The real open dialog in ExistingFile mode accepts only a file that
    // exists, so preset.zpackagepreset is created empty. meta gives openPaths a second sidebar
    // root.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir().mkpath(path("meta")));
        QFile file(path("preset.zpackagepreset"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Absolute path of name inside the temporary folder; for example, path("meta") is the folder's
    // path followed by /meta.
    QString path(const QString &name) const { return QDir(folder_.path()).filePath(name); }

    QTemporaryDir folder_;
    ScriptedDialogs dialogs_;
    QStringList chosen_;
    // Counts calls of both callbacks together, so a test can show that no chooser called back at
    // all.
    int calls_ = 0;
    // Appends the single path as one entry; onPaths_ below appends a list's entries in order.
    PathDialogs::PathCallback onPath_ = [this](const QString &path) {
        ++calls_;
        chosen_ << path;
    };
    PathDialogs::PathsCallback onPaths_ = [this](const QStringList &paths) {
        ++calls_;
        chosen_ << paths;
    };
};

TEST_F(PathDialogsTest, PathsAnswer_HandedToCallbackWithRequestDescribingChooser)
{
    // answerPath answers without a real dialog, but the request is still recorded, so its filter
    // and start folder can be checked below.
    dialogs_.expect(Kind::OpenFile, "Load Package Preset").answerPath("/p/a.zpackagepreset");

    PathDialogs::openFile(onPath_, "Load Package Preset", folder_.path(), "*.zpackagepreset");

    EXPECT_EQ(chosen_, QStringList({"/p/a.zpackagepreset"}));
    // Only one request was made, so first() is the openFile call.
    const core::DialogRequest &request = dialogs_.requests().first();
    EXPECT_EQ(request.filter, "*.zpackagepreset");
    EXPECT_EQ(request.startDir, folder_.path());
}

TEST_F(PathDialogsTest, OnDialog_RealFileDialogChoosesAnExistingFile)
{
    dialogs_.expect(Kind::OpenFile, "Load Package Preset").onDialog([this](QDialog *dialog) {
        QFileDialog *fileDialog = fileDialogOf(dialog);
        ASSERT_NE(fileDialog, nullptr);
        EXPECT_EQ(fileDialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(fileDialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(fileDialog->nameFilters(), QStringList({"*.zpackagepreset"}));
        // An absolute path is selected, and the callback is expected to receive that same path.
        fileDialog->selectFile(path("preset.zpackagepreset"));
        dialog->accept(); // QFileDialog::accept, which checks the choice
    });

    PathDialogs::openFile(onPath_, "Load Package Preset", folder_.path(), "*.zpackagepreset");

    EXPECT_EQ(chosen_, QStringList({path("preset.zpackagepreset")}));
}

TEST_F(PathDialogsTest, SaveFile_RealDialogAddsTheDefaultSuffix)
{
    dialogs_.expect(Kind::SaveFile, "Save Package Preset as").onDialog([this](QDialog *dialog) {
        QFileDialog *fileDialog = fileDialogOf(dialog);
        ASSERT_NE(fileDialog, nullptr);
        EXPECT_EQ(fileDialog->acceptMode(), QFileDialog::AcceptSave);
        // A name without a suffix; the "zpackagepreset" default suffix given to saveFile below
        // turns trees into trees.zpackagepreset.
        fileDialog->selectFile(path("trees"));
        dialog->accept(); // QFileDialog::accept, which checks the choice
    });

    // Options() passes no options, so only the default suffix is under test.
    PathDialogs::saveFile(onPath_, "Save Package Preset as", folder_.path(), "Package Preset files (*.zpackagepreset)",
                          QFileDialog::Options(), "zpackagepreset");

    EXPECT_EQ(chosen_, QStringList({path("trees.zpackagepreset")}));
}

TEST_F(PathDialogsTest, Cancelled_CallbackNotCalled)
{
    // Three ways of getting no path: a declined request, a real dialog that is rejected, and an
    // empty path as the answer. None of them may call back.
    dialogs_.expect(Kind::OpenFiles, "Select Packages To Import").decline();
    dialogs_.expect(Kind::OpenDirectory, "Select destination path").onDialog([](QDialog *dialog) { dialog->reject(); });
    dialogs_.expect(Kind::SaveFile, "Save Package as").answerPath(QString());

    // An empty start folder is accepted as well.
    PathDialogs::openFiles(onPaths_, "Select Packages To Import", QString(), "Assets (*.zpackage)");
    PathDialogs::openDirectory(onPath_, "Select destination path", folder_.path());
    PathDialogs::saveFile(onPath_, "Save Package as", folder_.path(), "Package files (*.zpackage)");

    EXPECT_EQ(calls_, 0);
}

TEST_F(PathDialogsTest, DirectoryAndPaths_ChoosersConfiguredForTheirKind)
{
    // The lambda returns without accepting the dialog, so this call and the first openPaths give
    // no path and call nothing.
    dialogs_.expect(Kind::OpenDirectory, "Select directory").onDialog([](QDialog *dialog) {
        QFileDialog *fileDialog = fileDialogOf(dialog);
        ASSERT_NE(fileDialog, nullptr);
        EXPECT_EQ(fileDialog->fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(fileDialog->testOption(QFileDialog::ShowDirsOnly));
    });
    // The sidebar is expected to hold these roots, in this order, as local-file URLs.
    const QStringList roots{folder_.path(), path("meta")};
    dialogs_.expect(Kind::OpenPaths, "Select Files").onDialog([&roots](QDialog *dialog) {
        QFileDialog *fileDialog = fileDialogOf(dialog);
        ASSERT_NE(fileDialog, nullptr);
        EXPECT_EQ(fileDialog->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(fileDialog->sidebarUrls(), QList<QUrl>({QUrl::fromLocalFile(roots[0]), QUrl::fromLocalFile(roots[1])}));
    });
    // The third request has the same kind and title and is answered directly; scripted requests
    // are used in order.
    dialogs_.expect(Kind::OpenPaths, "Select Files").answerPaths({"/p/a", "/p/b"});

    PathDialogs::browseDirectory(onPath_, "Select directory", folder_.path());
    PathDialogs::openPaths(onPaths_, "Select Files", folder_.path(), QString(), roots);
    PathDialogs::openPaths(onPaths_, "Select Files", folder_.path(), QString(), roots);

    // Only the directly answered third request called back, with both paths.
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(chosen_, QStringList({"/p/a", "/p/b"}));
}

} // namespace
