/*
 * Checks that Korvane::readWholeFile reads only regular files, reached directly or through a
 * symbolic link, that are no larger than the given limit. Each case uses a file made in a
 * temporary directory. On success the buffer must hold the file's bytes and the reason must be
 * empty. On failure the buffer must keep its old contents, and the reason must name the size, the
 * file type or the system's error text.
 */
#include <korvane/KorvaneWholeFile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class WholeFileTest : public ::testing::Test
{
protected:
    // Writes bytes to a new file in the test's temporary directory and returns its path; if the
    // file cannot be opened the test is marked failed, but the path is still returned.
    QString write(const char *name, const QByteArray &bytes) const
    {
        const QString path = dir_.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(WholeFileTest, ReadWholeFile_OnlyRegularFilesWithinTheLimit)
{
    const QString pipe = dir_.filePath("pipe");
    ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0600), 0);
    const QString device = dir_.filePath("zero");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString linked = dir_.filePath("linked");
    ASSERT_TRUE(QFile::link(write("target", "abc"), linked));
    const QString folder = dir_.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sparse = write("sparse", QByteArray());
    // Grows the empty file to 2^34 = 17179869184 bytes, the size named in the expected reason
    // below.
    ASSERT_TRUE(QFile::resize(sparse, qint64(1) << 34));
    const struct
    {
        QString path;
        qint64 limit;
        bool read;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {write("small", "{}"), 2, true, "{}", ""},
        {write("empty", ""), 0, true, "", ""},
        {linked, 10, true, "abc", ""},
        {write("large", "123"), 2, false, "", "3 bytes, more than the 2 read"},
        {sparse, Korvane::MaxSettingsFileSize, false, "", "17179869184 bytes, more than the 16777216 read"},
        {device, Korvane::MaxDocumentFileSize, false, "", "not a regular file"},
        {pipe, Korvane::MaxDocumentFileSize, false, "", "not a regular file"},
        {folder, Korvane::MaxDocumentFileSize, false, "", "not a regular file"},
        {dir_.filePath("missing"), 10, false, "", "No such file or directory"},
    };
    for (const auto &c : cases) {
        // Starts non-empty so the test can see that a failed read leaves the buffer untouched.
        QByteArray bytes = "kept";
        QString reason;
        EXPECT_EQ(Korvane::readWholeFile(c.path, c.limit, bytes, reason), c.read) << c.path.toStdString();
        EXPECT_EQ(bytes, c.read ? c.bytes : QByteArray("kept")) << c.path.toStdString();
        EXPECT_EQ(reason, c.reason) << c.path.toStdString();
    }
}

} // namespace
