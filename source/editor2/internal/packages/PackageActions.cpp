#include <packages/PackageActions.h>

#include <packages/Package.h>
#include <packages/PackagePresenter.h>

#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/dialogs/PathDialogs.h>
#include <editor_core/fs/FileUtils.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace pkg {

PackagePresenter *exportPackage(as::AssetManager *, Thumbnails *, as_deps::DependenciesPresenter *, QWidget *parent,
                                const Korvane::Vector<Korvane::KGUID> &asset_guids,
                                const Korvane::Vector<QString> &paths)
{
    return PackagePresenter::createExport(parent, asset_guids, paths);
}

void importPackages(QWidget *parent, as::Presenter *)
{
    core::PathDialogs::openFiles(
        [parent](const QStringList &files) {
            for (const QString &file : files)
                openPackage(file, parent);
        },
        QCoreApplication::translate("pkg::PackagePresenter", "Select Packages To Import"), QString(),
        QCoreApplication::translate("pkg::PackagePresenter", "Assets (*.zpackage)"));
}

void openPackageAsset(as::AssetManager *, Thumbnails *, QWidget *parent, const Korvane::KGUID &package_guid,
                      std::function<void()> after_import)
{
    openPackage(fs::realPath(package_guid), parent, std::move(after_import));
}

bool openPackage(const QString &file_path, QWidget *parent, std::function<void()>)
{
    Package package;
    if (!package.load(file_path)) {
        const QString title = QCoreApplication::translate("pkg::PackagePresenter", "Import Package (%1)")
                                  .arg(QFileInfo(file_path).baseName());
        core::MessageBox::critical(
            parent, title,
            QCoreApplication::translate(
                "pkg::PackagePresenter",
                "<p>Cannot open %1 file as package.</p><p>Possible causes:<br>-The package version is not supported "
                "by the current SDK version.<br>-The package is corrupted.<br>-The file is not a package.</p>")
                .arg(file_path));
        qWarning("[Package Import] Cannot open %s file as a package.", qPrintable(file_path));
        return false;
    }
    if (package.getNumAssets() == 0 && package.getNumFiles() == 0) {
        qWarning("[Package Import] There are no assets and files in the %s package.", qPrintable(file_path));
        return false;
    }
    PackagePresenter::createImport(parent, file_path, package);
    return true;
}

} // namespace pkg
