#pragma once

#include <QCoreApplication>
#include <QString>

namespace fs {

// Judges a new name typed for one entry of a folder (an asset's file, a folder): a name, never a
// path, so no rename takes an entry out of its folder. Every rename of a user's name asks it.
class EntryName
{
    Q_DECLARE_TR_FUNCTIONS(fs::EntryName)

public:
    // Why `name` can't be an entry's name, in English for the log: empty, "." or "..", or holding
    // a separator ("/", or "\" that engine paths read as one) or a null character that would cut
    // it short. Empty when it can.
    static QString fault(const QString &name);
    // The refusal to give the entry `entry` (its present name) the name `name`, translated for
    // the window; empty when it can take it.
    static QString refusal(const QString &entry, const QString &name);
    // The same sentence for a reason found elsewhere (the file system's), translated already.
    static QString refusal(const QString &entry, const QString &name, const QString &reason);
};

} // namespace fs
