#include <editor_core/assets/ProgressFormatter.h>

#include <QFileInfo>

namespace as {

namespace {

QString verb(ActionType type)
{
    switch (type) {
    case ActionType::Index:
        return ProgressFormatter::tr("Indexing");
    case ActionType::Validate:
        return ProgressFormatter::tr("Validating");
    case ActionType::Import:
        return ProgressFormatter::tr("Importing");
    case ActionType::Reimport:
        return ProgressFormatter::tr("Reimporting");
    case ActionType::SetCustomParameters:
        return ProgressFormatter::tr("Applying parameters to");
    case ActionType::Restore:
        return ProgressFormatter::tr("Restoring");
    case ActionType::Copy:
    case ActionType::CopyRuntimeAsAsset:
        return ProgressFormatter::tr("Copying");
    case ActionType::Move:
    case ActionType::MoveDir:
        return ProgressFormatter::tr("Moving");
    case ActionType::Remove:
    case ActionType::RemoveDirs:
        return ProgressFormatter::tr("Removing");
    case ActionType::Convert:
        return ProgressFormatter::tr("Converting");
    case ActionType::Migrate:
        return ProgressFormatter::tr("Migrating");
    }
    return QString();
}

} // namespace

void ProgressFormatter::enqueue(ActionType type, const QString &path)
{
    running_.append(qMakePair(type, path));
}

void ProgressFormatter::dequeue(ActionType type, const QString &path)
{
    for (int i = running_.size() - 1; i >= 0; --i) {
        if (running_[i].first == type && running_[i].second == path) {
            running_.removeAt(i);
            return;
        }
    }
}

QPair<QString, QString> ProgressFormatter::prettyMessage() const
{
    if (running_.isEmpty())
        return {};
    const QPair<ActionType, QString> &latest = running_.last();
    const QString action = verb(latest.first);
    const QString name = QFileInfo(latest.second).fileName();
    return qMakePair(action, name.isEmpty() ? action : QStringLiteral("%1 %2").arg(action, name));
}

} // namespace as
