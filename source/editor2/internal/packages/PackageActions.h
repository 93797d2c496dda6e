#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QString>

#include <functional>

class QWidget;
class Thumbnails;

namespace as {
class AssetManager;
class Presenter;
} // namespace as

namespace as_deps {
class DependenciesPresenter;
}

namespace pkg {

class PackagePresenter;

// Opens the export window with the given assets and paths chosen (either may be empty). The
// presenter deletes itself when its window closes; callers do not keep it.
PackagePresenter *exportPackage(as::AssetManager *asset_manager, Thumbnails *thumbnails,
                                as_deps::DependenciesPresenter *dependencies_presenter, QWidget *parent,
                                const Korvane::Vector<Korvane::KGUID> &asset_guids,
                                const Korvane::Vector<QString> &paths);

// Asks for package files and opens each chosen one for import; a cancelled choice does nothing.
void importPackages(QWidget *parent, as::Presenter *asset_presenter);

// Opens the package asset's file for import; `after_import` is for the import to call when it
// has imported something.
void openPackageAsset(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent,
                      const Korvane::KGUID &package_guid, std::function<void()> after_import);

// Loads the package file and shows its import window; a file that is no package, or a package
// with nothing in it, is reported instead. False when no window was shown.
bool openPackage(const QString &file_path, QWidget *parent, std::function<void()> after_import = {});

} // namespace pkg
