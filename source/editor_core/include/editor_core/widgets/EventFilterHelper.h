#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

// Calls back on chosen events of one watched object without subclassing it. The helper lives
// as long as its Qt parent; the events still reach the watched object.
class EventFilterHelper : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(QEvent *)>;

    EventFilterHelper(QObject *watched, QObject *parent);

    void addCallback(QEvent::Type type, Callback callback);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QObject> watched_;
    QHash<int, std::vector<Callback>> callbacks_;
};
