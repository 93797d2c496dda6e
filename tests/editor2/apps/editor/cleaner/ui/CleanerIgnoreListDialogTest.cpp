/*
 * Tests drive the ignore-list dialog through its widgets, finding the two text edits by order and
 * the buttons by label, and check both what it shows and what lands in the stored list file. One
 * project fixture is opened for the whole suite, and each test first removes the list file, so
 * every test begins from the defaults. The tests cover opening without a file, typing then
 * applying, three ways of rejecting, OK on unchanged text, a list too long to edit, and the sorted
 * results of Check.
 */
#include <cleaner/ui/CleanerIgnoreListDialog.h>

#include <cleaner/ignore_list/IgnoreList.h>
#include <cleaner/ignore_list/IgnoreListCommon.h>

#include <editor_core/fs/FileUtils.h>

#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

namespace {

// The sample project, shared by the tests; each test starts without a stored list.
class CleanerIgnoreListDialogTest : public ::testing::Test
{
protected:
    // The project is opened once and shared; the only state carried between tests is the list
    // file, which SetUp removes.
    static void SetUpTestSuite() { project_ = new testsupport::ProjectFixture(QStringLiteral("Showcase")); }
    static void TearDownTestSuite()
    {
        delete project_;
        project_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(project_->isValid());
        // Removing a file that may not exist makes the dialog open on the defaults; a failed
        // remove of an absent file is harmless.
        QFile::remove(listPath());
    }

    std::unique_ptr<cleaner::CleanerIgnoreListDialog> open() const
    {
        return std::make_unique<cleaner::CleanerIgnoreListDialog>(project_->assetManager());
    }

    static QString listPath() { return fs::absDataPath(IgnoreListCommon::FilePath); }

    static void writeList(const QByteArray &bytes)
    {
        // Creating the parent folder first lets the write succeed when the data folder has no
        // directory for the list yet.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(listPath()).path()));
        QFile file(listPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Asserting the full byte count stops a test from running on a short, truncated list.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray readList()
    {
        QFile file(listPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // The first text edit is the patterns editor and the second the results; this rests on the
    // order in which findChildren returns the dialog's children.
    static QPlainTextEdit *patternsEdit(QDialog &dialog) { return dialog.findChildren<QPlainTextEdit *>().at(0); }
    static QPlainTextEdit *resultsEdit(QDialog &dialog) { return dialog.findChildren<QPlainTextEdit *>().at(1); }
    static QPushButton *button(QDialog &dialog, const QString &text)
    {
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == text)
                return button;
        }
        // A missing label is a non-fatal failure and the caller receives null.
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    static testsupport::ProjectFixture *project_;
};

testsupport::ProjectFixture *CleanerIgnoreListDialogTest::project_ = nullptr;

TEST_F(CleanerIgnoreListDialogTest, Open_WithoutFile_ShowsTheDefaults_ApplyOff)
{
    const auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Ignore List");
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(patternsEdit(*dialog)->toPlainText(), IgnoreList::toText(IgnoreList::defaults()));
    EXPECT_EQ(patternsEdit(*dialog)->height(), 220);
    EXPECT_TRUE(resultsEdit(*dialog)->isReadOnly());
    EXPECT_FALSE(button(*dialog, "Apply")->isEnabled());
    EXPECT_EQ(dialog->currentPatterns(), IgnoreList::defaults());

    // Restoring what is already there changes nothing.
    dialog->restoreDefaults();
    EXPECT_FALSE(button(*dialog, "Apply")->isEnabled());
}

TEST_F(CleanerIgnoreListDialogTest, TypeThenApply_StoresAndDisables_DefaultsRemoveTheFile)
{
    const auto dialog = open();
    QPlainTextEdit *edit = patternsEdit(*dialog);
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "/levels/*");
    EXPECT_TRUE(button(*dialog, "Apply")->isEnabled());
    EXPECT_EQ(dialog->currentPatterns(), IgnoreList::defaults() + QStringList({"", "/levels/*"}));

    QTest::mouseClick(button(*dialog, "Apply"), Qt::LeftButton);
    EXPECT_FALSE(button(*dialog, "Apply")->isEnabled());
    // Stored text is the defaults, the two typed line breaks and the new pattern, with no trailing
    // newline added.
    EXPECT_EQ(readList(), (IgnoreList::toText(IgnoreList::defaults()) + "\n\n/levels/*").toUtf8());

    QTest::mouseClick(button(*dialog, "Restore Defaults"), Qt::LeftButton);
    EXPECT_TRUE(button(*dialog, "Apply")->isEnabled());
    EXPECT_EQ(edit->toPlainText(), IgnoreList::toText(IgnoreList::defaults()));
    dialog->apply();
    // Applying the defaults removes the file instead of storing them.
    EXPECT_FALSE(QFile::exists(listPath()));
    EXPECT_FALSE(button(*dialog, "Apply")->isEnabled());
}

TEST_F(CleanerIgnoreListDialogTest, CancelEscapeAndClose_RejectAndKeepTheDisk)
{
    writeList("*.png\n/old/*");
    const std::function<void(QDialog &)> rejections[] = {
        [](QDialog &dialog) { QTest::mouseClick(button(dialog, "Cancel"), Qt::LeftButton); },
        [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](QDialog &dialog) { dialog.close(); },
    };
    for (size_t i = 0; i < std::size(rejections); ++i) {
        SCOPED_TRACE(i);
        const auto dialog = open();
        dialog->show();
        EXPECT_EQ(patternsEdit(*dialog)->toPlainText(), "*.png\n/old/*");
        dialog->restoreDefaults();
        QTest::keyClicks(patternsEdit(*dialog), "x");
        // Clearing the result to -1 first means Rejected can only come from the rejection step
        // below.
        dialog->setResult(-1);
        rejections[i](*dialog);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
        // The restore and the typed "x" made before rejecting never reach the disk.
        EXPECT_EQ(readList(), "*.png\n/old/*");
    }
}

TEST_F(CleanerIgnoreListDialogTest, Ok_StoresOnlyWhatIsUnsaved)
{
    QByteArray big;
    // Over 2 MiB of distinct patterns checks that OK on a large untouched list leaves its bytes
    // exactly as stored.
    while (big.size() < 2 * 1024 * 1024)
        big += "/levels/generated/pattern_" + QByteArray::number(big.size()) + "*\n";
    // The explicit length 18 keeps the embedded NUL and the 9 bytes after it, which a C-string
    // constructor would drop.
    const QByteArray with_nul("*.png\n/a\0/b\n*.mesh", 18);
    for (const QByteArray &stored : {big, with_nul}) {
        writeList(stored);
        const auto dialog = open();
        QTest::mouseClick(button(*dialog, "OK"), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // Comparing with == and printing only the size keeps megabytes out of the failure message.
        EXPECT_TRUE(readList() == stored) << "rewritten, " << readList().size() << " bytes";
    }

    writeList(with_nul);
    const auto dialog = open();
    patternsEdit(*dialog)->setPlainText("*.png");
    QTest::mouseClick(button(*dialog, "OK"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // An edited list is written exactly as typed, with no trailing newline.
    EXPECT_EQ(readList(), "*.png");
}

TEST_F(CleanerIgnoreListDialogTest, LongList_NotShownButCheckedKeptAndReplaceable)
{
    // A text editor of a million lines took seconds to fill; a list too long to edit here is
    // still used as stored.
    const QByteArray stored = QByteArray(IgnoreListCommon::MaxEditedLines, '\n') + "/levels/*";
    writeList(stored);
    const auto dialog = open();
    QLabel *notice = dialog->findChild<QLabel *>();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(notice->text().startsWith("The ignore list has 20001 lines, more than the 20000 this window edits."))
        << notice->text().toStdString();
    EXPECT_TRUE(notice->text().contains(listPath()));
    EXPECT_FALSE(patternsEdit(*dialog)->isEnabled());
    EXPECT_TRUE(patternsEdit(*dialog)->toPlainText().isEmpty());
    // Check still uses the stored list though the editor is empty and disabled.
    QTest::mouseClick(button(*dialog, "Check"), Qt::LeftButton);
    EXPECT_EQ(resultsEdit(*dialog)->toPlainText(), "/levels/city.world");
    QTest::mouseClick(button(*dialog, "OK"), Qt::LeftButton);
    EXPECT_EQ(readList(), stored);

    const auto again = open();
    // Restoring the defaults hides the notice and re-enables the editor, and applying them then
    // removes the file.
    again->restoreDefaults();
    EXPECT_TRUE(again->findChild<QLabel *>()->isHidden());
    EXPECT_TRUE(patternsEdit(*again)->isEnabled());
    EXPECT_EQ(again->currentPatterns(), IgnoreList::defaults());
    again->apply();
    EXPECT_FALSE(QFile::exists(listPath()));
}

TEST_F(CleanerIgnoreListDialogTest, Check_ListsTheCaughtAssets_Sorted)
{
    const auto dialog = open();
    // Each case replaces the whole pattern text; the last shows that matching is case-sensitive
    // and that a blank line catches nothing.
    const struct
    {
        QString patterns;
        QString results;
    } cases[] = {
        {"/levels/*", "/levels/city.world"},
        // A star crosses "/"; several patterns give one sorted list.
        {"/textures/wood*\n/*wood.mat", "/materials/wood.mat\n/textures/wood_alb.png\n/textures/wood_n.png"},
        // Shaders are never listed.
        {"/shaders/*\n*.shader", ""},
        {"\n/Levels/*", ""},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.patterns.toStdString());
        patternsEdit(*dialog)->setPlainText(test.patterns);
        QTest::mouseClick(button(*dialog, "Check"), Qt::LeftButton);
        EXPECT_EQ(resultsEdit(*dialog)->toPlainText(), test.results);
    }
    // Check only reads the patterns, so the list file is still absent after every case.
    EXPECT_FALSE(QFile::exists(listPath()));
}

} // namespace
