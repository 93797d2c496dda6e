/*
 * Captures Qt log messages in tests by installing a process-wide Qt message handler for the
 * object's lifetime and putting the previous one back in the destructor. The handler is a
 * captureless lambda, so it reaches the live recorder through the static instance_ pointer. The
 * mutex guards the collected texts between the handler and texts().
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace appsutilstest {

// Records the Qt messages of one type written while it lives, from any thread; one at a time.
class QtMessages
{
public:
    explicit QtMessages(QtMsgType type)
        : type_(type)
    {
        instance_ = this;
        // Messages of other types are dropped, not passed on to the previous handler.
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            QMutexLocker locker(&instance_->mutex_);
            if (type == instance_->type_)
                instance_->texts_.push_back(text.toStdString());
        });
    }

    ~QtMessages()
    {
        qInstallMessageHandler(previous_);
        instance_ = nullptr;
    }

    QtMessages(const QtMessages &) = delete;
    QtMessages &operator=(const QtMessages &) = delete;

    // Returns a copy taken under the lock, so a caller can read while other threads still log.
    std::vector<std::string> texts() const
    {
        QMutexLocker locker(&mutex_);
        return texts_;
    }

private:
    static inline QtMessages *instance_ = nullptr;
    const QtMsgType type_;
    QtMessageHandler previous_;
    mutable QMutex mutex_;
    std::vector<std::string> texts_;
};

} // namespace appsutilstest
