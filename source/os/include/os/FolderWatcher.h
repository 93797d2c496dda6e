#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QSocketNotifier;

namespace os {

// Watches folders, not their subfolders, with one system watch per folder: an entry created,
// removed, renamed, written or changed in its attributes is told by the entry's path; a
// watched folder that is removed or moved away is told by its own path and stops being
// watched. The watch count thus grows with folders, never with files.
// The thread that created it only.
class FolderWatcher : public QObject
{
    Q_OBJECT

public:
    // Why a folder is not watched.
    enum class Failure
    {
        Gone,         // not a folder (any more)
        NoPermission, // the folder may not be read
        Limit,        // the system's watch count per user is used up
        Other,
    };
    struct Refusal
    {
        QString folder;
        Failure failure;
    };

    explicit FolderWatcher(QObject *parent = nullptr);
    ~FolderWatcher() override;

    // False when the system offers no watches at all; then every folder is refused.
    bool isValid() const;
    // Starts watching the folders not watched yet; the refused ones, in the order given.
    QVector<Refusal> addFolders(const QStringList &folders);
    void removeFolders(const QStringList &folders);
    bool isWatching(const QString &folder) const { return watches_.contains(folder); }
    int count() const { return int(folders_.size()); }

    // Paused, nothing is told while the system keeps the events; resumed, the events kept
    // meanwhile are told at once (or one `overflowed` when the system dropped some).
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }

    // The system's watch count per user, as the system states it; -1 when unknown.
    static int systemLimit();

signals:
    // An entry of a watched folder changed, or a watched folder itself went away.
    void changed(const QString &path);
    // The system dropped events: anything under the watched folders may have changed.
    void overflowed();

private:
    void readEvents();

    int fd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
    bool paused_ = false;
    QHash<int, QString> folders_;
    QHash<QString, int> watches_;
};

namespace testing {

// Makes every watcher refuse folders past `count` watches as the system does at its limit; a
// negative count restores the system's own limit. Tests only.
void setFolderWatchLimit(int count);

} // namespace testing

} // namespace os
