#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <korvane/KorvaneString.h>

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class Thumbnails;

namespace as {
class AssetManager;
class Presenter;
} // namespace as

namespace as_deps {
class DependenciesPresenter;
}

namespace core {
class ProgressListener;
}

namespace deps {
class DependenciesWalker;
}

namespace pkg {

class PackagePresenter;

// Opens the export window over the analysed project with the given assets and paths chosen
// (either may be empty). The presenter deletes itself when its window closes or after an
// export; callers do not keep it.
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

// Writes the package at `package_path` from the preset's used assets and files, without a
// window, in the calling thread: the walker finds the project's dependency records (it goes
// before the call returns), and a used file or asset that is gone fails the export. Every
// reason is logged. True only when the package was written.
bool exportPackageFromPreset(std::unique_ptr<deps::DependenciesWalker> walker, const Korvane::String &preset_path,
                             const Korvane::String &package_path, core::ProgressListener *listener);

} // namespace pkg
