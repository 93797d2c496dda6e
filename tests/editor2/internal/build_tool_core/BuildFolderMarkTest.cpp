/*
 * Tests how a build folder is classified. inspectBuildFolder sorts a folder as holding nothing, an
 * earlier build or foreign files, and markBuildFolder writes the mark that lets a later inspection
 * see an earlier build. The fixture puts a decoy mark and a notes file in a sibling "elsewhere"
 * folder, so that cases can make links leading out of "out". The tests expect a mark that is a
 * link or a folder to count as foreign, and expect markBuildFolder never to write through one.
 */
#include <build_tool_core/BuildFolderMark.h>

#include "BuildModelTestSupport.h"

#include <testsupport/TreeState.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using build::BuildFolderContent;
using build::BuildFolderMarkName;

// A build folder "out" and, beside it, a folder that links may lead to.
class BuildFolderMarkTest : public ::testing::Test
{
public:
    // The decoy is written once, before any case runs; cases only link to it and never change it.
    BuildFolderMarkTest()
    {
        buildtest::writeFile(path("elsewhere/") + BuildFolderMarkName, "a mark, but not in the folder");
        buildtest::writeFile(path("elsewhere/notes.txt"), "notes");
    }

    QString path(const QString &relative) const { return root_.filePath(relative); }
    QString out() const { return path("out"); }
    QString mark() const { return path("out/") + BuildFolderMarkName; }

protected:
    QTemporaryDir root_;
};

TEST_F(BuildFolderMarkTest, Inspect_WhatTheFolderHolds_TellsEarlierBuildsFromForeignFiles)
{
    // Each case fills "out" in its own way and names the content that inspection must report.
    const struct
    {
        const char *name;
        std::function<void(const BuildFolderMarkTest &)> fill;
        BuildFolderContent content;
    } cases[] = {
        {"missing", [](const BuildFolderMarkTest &) {}, BuildFolderContent::Nothing},
        {"empty", [](const BuildFolderMarkTest &t) { QDir().mkpath(t.out()); }, BuildFolderContent::Nothing},
        {"only the mark", [](const BuildFolderMarkTest &t) { buildtest::writeFile(t.mark()); },
         BuildFolderContent::Nothing},
        {"the mark and a build",
         [](const BuildFolderMarkTest &t) {
             buildtest::writeFile(t.mark());
             // Once the mark is present, any further entry counts as an earlier build rather than
             // as foreign files.
             buildtest::writeFile(t.out() + "/bin/Forest");
         },
         BuildFolderContent::EarlierBuild},
        {"a file", [](const BuildFolderMarkTest &t) { buildtest::writeFile(t.out() + "/thesis.txt"); },
         BuildFolderContent::Foreign},
        {"only a hidden folder", [](const BuildFolderMarkTest &t) { QDir().mkpath(t.out() + "/.git"); },
         BuildFolderContent::Foreign},
        {"the mark as a link to a mark elsewhere",
         [](const BuildFolderMarkTest &t) {
             QDir().mkpath(t.out());
             // A link named like the mark is not taken as a mark, so the text file beside it makes
             // the folder foreign.
             QFile::link(t.path("elsewhere/") + BuildFolderMarkName, t.mark());
             buildtest::writeFile(t.out() + "/thesis.txt");
         },
         BuildFolderContent::Foreign},
        {"a lone link named like the mark",
         [](const BuildFolderMarkTest &t) {
             QDir().mkpath(t.out());
             // Even on its own, a linked mark makes the folder foreign rather than empty.
             QFile::link(t.path("elsewhere/") + BuildFolderMarkName, t.mark());
         },
         BuildFolderContent::Foreign},
        {"a folder named like the mark", [](const BuildFolderMarkTest &t) { QDir().mkpath(t.mark()); },
         BuildFolderContent::Foreign},
        {"the folder is a file", [](const BuildFolderMarkTest &t) { buildtest::writeFile(t.out(), "x"); },
         BuildFolderContent::Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // QFile::remove clears the case that left "out" as a plain file, and removeRecursively
        // clears the cases that left a folder.
        QFile::remove(out());
        QDir(out()).removeRecursively();
        c.fill(*this);
        EXPECT_EQ(build::inspectBuildFolder(out()), c.content);
        // A trailing slash must not change the answer.
        EXPECT_EQ(build::inspectBuildFolder(out() + "/"), c.content);
    }
}

TEST_F(BuildFolderMarkTest, Mark_PlainFileOrNone_WrittenAndThenRecognised)
{
    QDir().mkpath(out());
    // Marking an existing empty folder succeeds. The build file written next then makes the folder
    // an earlier build.
    ASSERT_TRUE(build::markBuildFolder(out()));
    buildtest::writeFile(out() + "/bin/Forest");
    EXPECT_EQ(build::inspectBuildFolder(out()), BuildFolderContent::EarlierBuild);

    // An old mark is replaced, not appended to.
    ASSERT_TRUE(build::markBuildFolder(out()));
    // The second mark is read back: it must start with the fixed header line and end with a
    // newline.
    QFile written(mark());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.startsWith("This folder holds a build of the Korvane Editor.")) << text.constData();
    EXPECT_TRUE(text.endsWith("\n"));
}

TEST_F(BuildFolderMarkTest, Mark_LinkOrFolderInItsPlace_RefusedAndNothingWrittenThrough)
{
    // Taken before any case and compared after each refused marking, to show that nothing was
    // written through a link.
    const QStringList outside = testsupport::treeState(path("elsewhere"));
    const struct
    {
        const char *name;
        std::function<void(const BuildFolderMarkTest &)> fill;
    } cases[] = {
        {"link to a file", [](const BuildFolderMarkTest &t) {
             QFile::link(t.path("elsewhere/notes.txt"), t.mark()); }},
        {"link to a missing file", [](const BuildFolderMarkTest &t) {
             // A dangling link must not lead to a file being created at its target.
             QFile::link(t.path("elsewhere/new.txt"), t.mark()); }},
        {"link to a folder", [](const BuildFolderMarkTest &t) { QFile::link(t.path("elsewhere"), t.mark()); }},
        {"folder", [](const BuildFolderMarkTest &t) { QDir().mkpath(t.mark()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(out()).removeRecursively();
        QDir().mkpath(out());
        c.fill(*this);
        const QStringList before = testsupport::treeState(out());
        // Marking is refused in every case, and neither "out" nor "elsewhere" may change.
        EXPECT_FALSE(build::markBuildFolder(out()));
        EXPECT_EQ(testsupport::treeState(out()), before);
        EXPECT_EQ(testsupport::treeState(path("elsewhere")), outside);
    }
}

} // namespace
