/*
 * Tracks the operations open at the moment as (action, path) pairs. It builds a status pair from
 * the oldest one: a translated verb and a verb with the file name. enqueue and dequeue are
 * expected to be called in matching pairs.
 */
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
    // Reached only for values outside the listed actions; gives an empty verb.
    return QString();
}

} // namespace

void ProgressFormatter::enqueue(ActionType type, const QString &path)
{
    open_.append(qMakePair(type, path));
}

void ProgressFormatter::dequeue(ActionType type, const QString &path)
{
    // Removes the first equal pair only, so an operation queued twice needs two dequeues.
    const int index = open_.indexOf(qMakePair(type, path));
    if (index >= 0)
        open_.removeAt(index);
}

QPair<QString, QString> ProgressFormatter::prettyMessage() const
{
    if (open_.isEmpty())
        return {};
    // The oldest entry still open is the one shown.
    const QPair<ActionType, QString> &running = open_.first();
    const QString action = verb(running.first);
    const QString name = QFileInfo(running.second).fileName();
    // Import of "/a/b/rock.png" gives ("Importing", "Importing rock.png"); migration, with its
    // empty path, gives ("Migrating", "Migrating").
    return qMakePair(action, name.isEmpty() ? action : QStringLiteral("%1 %2").arg(action, name));
}

} // namespace as
