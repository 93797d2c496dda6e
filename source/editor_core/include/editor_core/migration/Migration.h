#pragma once

#include <korvane/KorvaneString.h>

#include <QString>

namespace migration {

// The checks that decide whether a project can be migrated at all.
class Migration
{
public:
    // The migration scripts exist: the folder of scripts (the embedded ":/migration/", or the
    // one a test set) holds at least one file.
    static bool hasMigrateScripts();
    // Reads the version of the engine's core assets from "core/korvane.ypk.meta" into
    // `version` ("" when that meta cannot be read). True when it is the current version
    // (utils::getCurrentVersion).
    static bool checkCoreAssets(Korvane::String &version);
};

namespace testing {

// Points hasMigrateScripts at a folder of the test's; "" goes back to the embedded scripts.
void setScriptsDir(const QString &dir);

} // namespace testing

} // namespace migration
