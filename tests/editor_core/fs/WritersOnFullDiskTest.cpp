// The writers of files a user keeps, each on a disk that fails it at one step: the older file
// keeps its bytes, the writer answers false and its line says why.
#include <editor_core/fs/FileUtils.h>
#include <editor_core/settings/ConfigFile.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneXml.h>
#include <korvane/testing/FailingWrites.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Korvane::testing::ScopedFailingWrites;
using Korvane::testing::WriteStep;

// Written before each failing attempt and read back afterwards, so any truncation or partial write
// by the writer shows as a mismatch.
const QByteArray OlderBytes = "<older>the user's file</older>\n";

// A writer under test: its name for failure messages, and a call that reports success as a bool.
struct Writer
{
    const char *name;
    // Writes a text of about `size` bytes to `path`.
    std::function<bool(const QString &path, int size)> write;
};

// Each entry saves through its own writer, so every writer is run against the same failing steps.
const Writer Writers[] = {
    {"a document",
     [](const QString &path, int size) {
         Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create("world");
         xml->setData(QByteArray(size, 'w').constData());
         return xml->save(path.toUtf8().constData());
     }},
    {"a meta",
     [](const QString &path, int size) {
         Korvane::AssetMeta meta;
         meta.type = 1;
         // One Text parameter of size characters, so size sets how much the meta file holds.
         meta.parameters.push_back({QStringLiteral("note"), Korvane::AssetMetaParameter::Text, QString(size, 'm')});
         return meta.save(path.toUtf8().constData());
     }},
    {"the settings",
     [](const QString &path, int size) {
         return ConfigFile(path).set(QStringLiteral("note"), QString(size, 's'));
     }},
    {"a file of the file system",
     [](const QString &path, int size) {
         const QByteArray text(size, 'f');
         return fs::writeStringToFSFile(path.toUtf8().constData(), text.constData(), size_t(text.size()), false);
     }},
};

TEST(WritersOnFullDisk, EachStepOfEachWriter_KeepsTheOlderFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.file"));
    for (const Writer &writer : Writers) {
        // Each writer runs at both sizes and fails at each of the three steps: six failing
        // attempts per writer.
        for (const int size : {300, 200000}) {
            for (const WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Sync}) {
                // Rewritten before every attempt so each case starts from the same older bytes,
                // including after the successful write at the end of the previous size.
                QFile older(path);
                ASSERT_TRUE(older.open(QIODevice::WriteOnly));
                older.write(OlderBytes);
                older.close();
                const std::string where = std::string(writer.name) + ", " + std::to_string(size) + " bytes, step "
                                          + std::to_string(int(step));
                // Capture starts before the failing scope so the writer's error line is caught.
                Korvane::testing::LogCapture log;
                {
                    // The failing scope closes before the checks, so reading the older file back
                    // is not itself failed.
                    const ScopedFailingWrites failing(step);
                    EXPECT_FALSE(writer.write(path, size)) << where;
                }
                // The logged line must contain the system's text for ENOSPC, which tells the user
                // the disk is full.
                EXPECT_TRUE(log.contains(qt_error_string(ENOSPC).toStdString())) << where;
                ASSERT_TRUE(older.open(QIODevice::ReadOnly));
                EXPECT_EQ(older.readAll(), OlderBytes) << where;
                older.close();
                // Hidden files are listed too, so a leftover temporary file of any name fails the
                // case.
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.file"}) << where;
            }
            EXPECT_TRUE(writer.write(path, size)) << writer.name << ": once there is room";
        }
    }
}

} // namespace
