#pragma once

#include <build_tool_core/PathRules.h>

#include <korvane/testing/EngineScope.h>
#include <testsupport/Paths.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Failures show texts rather than UTF-16 code units.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Disk fixtures of the build model's tests: files and SDK trees in temporary folders, and the
// engine running on a copy of the sample project (the sample itself is never written to).

namespace buildtest {

inline void writeFile(const QString &path, const QByteArray &content = QByteArray())
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << qPrintable(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(file.write(content), content.size());
}

inline void copyFolder(const QString &from, const QString &to)
{
    QDirIterator entries(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        ASSERT_TRUE(QFile::copy(source, target)) << qPrintable(source);
    }
}

// An SDK folder holding "bin/" and "bin/development/" with the given engine library file names.
inline QString makeSdk(const QTemporaryDir &root, const QStringList &bin_libraries,
                       const QStringList &development_libraries)
{
    const QString sdk = root.filePath(QStringLiteral("sdk"));
    EXPECT_TRUE(QDir().mkpath(sdk + QStringLiteral("/bin/development")));
    for (const QString &name : bin_libraries)
        writeFile(sdk + QStringLiteral("/bin/") + name);
    for (const QString &name : development_libraries)
        writeFile(sdk + QStringLiteral("/bin/development/") + name);
    return sdk;
}

inline QString engineLibrary(build::core_enums::System system, build::core_enums::Binary binary,
                             build::core_enums::Precision precision)
{
    return build::makeLibraryName(system, binary, precision, build::EngineLibraryName);
}

// The engine runs on a fresh copy of examples/<name> while this lives.
class SampleEngine
{
public:
    explicit SampleEngine(const QString &name = QStringLiteral("Showcase"), const QStringList &arguments = {})
    {
        copyFolder(testsupport::examplePath(name), projectPath());
        scope_ = std::make_unique<Korvane::testing::EngineScope>(
            projectPath(), QStringList{QStringLiteral("-video_app"), QStringLiteral("null")} + arguments);
        EXPECT_NE(scope_->engine(), nullptr);
    }

    QString projectPath() const { return dir_.path() + QLatin1Char('/'); }
    QString dataPath() const { return projectPath() + QStringLiteral("data/"); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<Korvane::testing::EngineScope> scope_;
};

} // namespace buildtest
