#pragma once

#include <QString>

namespace pkg {

// The migration that a package import runs its assets through when the editor migrates imports
// (migration::utils::isEnabled): a working folder below the editor's migration folder that the
// importer fills at the assets' package paths, then brought to the running engine's version in
// place. The folder goes with cleanup or with the object.
class ImportMigration
{
public:
    ImportMigration() = default;
    ~ImportMigration();
    ImportMigration(const ImportMigration &) = delete;
    ImportMigration &operator=(const ImportMigration &) = delete;

    // Whether imports are migrated: the editor's switch, or a test's.
    static bool isEnabled();

    // Makes the working folder, empty; false without a running file system, when a link lies on
    // the way down to it from the data folder (warned), or when it cannot be made.
    bool init();
    // The working folder, ending in "/"; "" before init.
    const QString &getWorkingDir() const { return working_dir_; }
    // Brings every asset meta of the working folder to the running engine's version; false at
    // the first meta that cannot be read or written.
    bool migrate();
    // Removes the working folder with everything in it.
    void cleanup();

private:
    QString working_dir_;
    // The outermost folder that init made: the working folder or one above it.
    QString created_root_;
};

namespace testing {

// Switches the migration of imports on or off whatever the editor says; tests only.
void setImportMigrationEnabled(bool enabled);

} // namespace testing

} // namespace pkg
