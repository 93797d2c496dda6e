#pragma once

#include <editor_core/jobs/ProgressListener.h>

#include <korvane/KorvaneGUID.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

// What the exporter and importer tests share: files of a project written and read whole, noise,
// the digest of a folder tree, asset metas, a progress listener that records and cancels, and Qt's
// warnings.
namespace testsupport {

inline Korvane::KGUID guid(const char *text)
{
    return Korvane::KGUID::fromString(text);
}

inline QString guidText(const Korvane::KGUID &guid)
{
    return QString::fromLatin1(guid.makeString().get());
}

// Writes `bytes` to `path`, making its folders.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << qPrintable(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size()) << qPrintable(path);
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes that do not compress, the same for the same seed.
inline QByteArray noise(int size, unsigned seed)
{
    std::mt19937 generator(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(generator());
    return bytes;
}

// Every entry below `root`, dot files too, by its path relative to `root`: a folder maps to "/",
// a file to the SHA-256 of its bytes.
using TreeDigest = std::map<QString, QByteArray>;

inline TreeDigest treeDigest(const QString &root, const QStringList &skipped_dirs = {})
{
    TreeDigest digest;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
        bool skipped = false;
        for (const QString &dir : skipped_dirs)
            skipped = skipped || relative == dir || relative.startsWith(dir + QLatin1Char('/'));
        if (skipped)
            continue;
        digest[relative] = it.fileInfo().isDir() && !it.fileInfo().isSymLink()
            ? QByteArray("/")
            : QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256);
    }
    return digest;
}

// An asset meta: the source runtime first, then (GUID, extension) runtimes, the first of them
// primary.
inline QByteArray assetMeta(const Korvane::KGUID &asset, const Korvane::KGUID &source, int type = 6,
                            const std::vector<std::pair<Korvane::KGUID, QString>> &runtimes = {},
                            const char *version = "2.19.0.3")
{
    QByteArray xml = "<asset version=\"" + QByteArray(version) + "\" guid=\"" + guidText(asset).toLatin1()
        + "\" type=\"" + QByteArray::number(type) + "\">\n\t<runtimes>\n\t\t<runtime guid=\""
        + guidText(source).toLatin1() + "\" type=\"0\" name=\"a\" source=\"1\"/>\n";
    for (size_t i = 0; i < runtimes.size(); ++i) {
        xml += "\t\t<runtime guid=\"" + guidText(runtimes[i].first).toLatin1() + "\" type=\"4\" name=\"a\""
            + (i == 0 ? QByteArray(" primary=\"1\"") : QByteArray()) + " ext=\"" + runtimes[i].second.toLatin1()
            + "\"/>\n";
    }
    return xml + "\t</runtimes>\n</asset>\n";
}

// Records every progress call; from the `stop_at`-th setValue on (counted from 1) it answers
// false, as a cancelled job does.
class ProgressRecorder : public core::ProgressListener
{
public:
    explicit ProgressRecorder(int stop_at = 0)
        : stop_at_(stop_at)
    {
    }

    bool setValue(int max_value, int value) override
    {
        values.emplace_back(max_value, value);
        stopped_ = stopped_ || (stop_at_ > 0 && int(values.size()) >= stop_at_);
        return !stopped_;
    }
    bool isInterrupted() const override { return stopped_; }
    void setDescription(const QString &description) override { descriptions.push_back(description); }

    std::vector<std::pair<int, int>> values;
    std::vector<QString> descriptions;

private:
    int stop_at_;
    bool stopped_ = false;
};

// Qt's warnings (or the messages of another type) while it lives.
class QtWarnings
{
public:
    explicit QtWarnings(QtMsgType type = QtWarningMsg)
        : type_(type)
    {
        instance() = this;
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == instance()->type_)
                instance()->texts.push_back(text);
        });
    }
    ~QtWarnings()
    {
        qInstallMessageHandler(previous_);
        instance() = nullptr;
    }
    QtWarnings(const QtWarnings &) = delete;
    QtWarnings &operator=(const QtWarnings &) = delete;

    bool contains(const QString &fragment) const
    {
        for (const QString &text : texts)
            if (text.contains(fragment))
                return true;
        return false;
    }

    std::vector<QString> texts;

private:
    static QtWarnings *&instance()
    {
        static QtWarnings *current = nullptr;
        return current;
    }

    QtMsgType type_;
    QtMessageHandler previous_;
};

} // namespace testsupport
