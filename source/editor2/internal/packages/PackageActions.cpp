#include <packages/PackageActions.h>

#include <packages/EngineText.h>
#include <packages/Package.h>
#include <packages/PackageExporter.h>
#include <packages/PackagePresenter.h>
#include <packages/preset/PresetData.h>
#include <packages/preset/PresetReader.h>

#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/dialogs/PathDialogs.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/KorvaneDir.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace pkg {

namespace {

// The log of an export from a preset: errors, translated with the presenter's texts.
void presetError(const QString &text)
{
    QMessageLogger().critical() << text;
}

QString qtText(const Korvane::String &text)
{
    return QString::fromUtf8(text.get(), int(text.size()));
}

} // namespace

PackagePresenter *exportPackage(as::AssetManager *asset_manager, Thumbnails *thumbnails,
                                as_deps::DependenciesPresenter *dependencies_presenter, QWidget *parent,
                                const Korvane::Vector<Korvane::KGUID> &asset_guids,
                                const Korvane::Vector<QString> &paths)
{
    return new PackagePresenter(asset_manager, dependencies_presenter, thumbnails, parent, asset_guids, paths);
}

bool exportPackageFromPreset(std::unique_ptr<deps::DependenciesWalker> walker, const Korvane::String &preset_path,
                             const Korvane::String &package_path, core::ProgressListener *listener)
{
    const std::unique_ptr<deps::DependenciesWalker> owned_walker = std::move(walker);
    if (core::areEqualPaths(qtText(preset_path), qtText(package_path), Qt::CaseInsensitive)) {
        presetError(QCoreApplication::translate("pkg::PackagePresenter",
                                                "Package preset: preset path and package path is equal."));
        return false;
    }
    preset::Reader reader(utf8(fs::getProjectPath()));
    preset::Data data;
    if (!reader.read(preset_path, data)) {
        presetError(QCoreApplication::translate("pkg::PackagePresenter", "Package preset: %1")
                        .arg(qtText(reader.error.message)));
        return false;
    }

    Korvane::Vector<Korvane::KGUID> guids;
    Korvane::Vector<int> used_assets;
    for (int i = 0; i < int(data.assets.size()); ++i) {
        if (!data.assets[i].used)
            continue;
        guids.append(data.assets[i].guid);
        used_assets.append(i);
    }
    bool failed = false;
    Korvane::Vector<Korvane::String> files;
    for (const preset::Data::FileInfo &file : data.files) {
        if (!file.used)
            continue;
        if (!Korvane::Dir::isFile(file.path.get())) {
            presetError(QCoreApplication::translate("pkg::PackagePresenter", "Package preset: can't find file \"%1\"")
                            .arg(qtText(file.path)));
            failed = true;
        }
        files.append(file.path);
    }
    if (guids.empty() && files.empty()) {
        presetError(QCoreApplication::translate("pkg::PackagePresenter",
                                                "Package preset: there are no used assets or files in the \"%1\" "
                                                "preset.")
                        .arg(qtText(preset_path)));
        return false;
    }

    const QString walker_failed =
        QCoreApplication::translate("pkg::PackagePresenter", "Package preset: dependencies walker failed.");
    listener->setDescription(QCoreApplication::translate("pkg::PackagePresenter", "Dependencies finding"));
    Korvane::Vector<deps::FileDependencies> records =
        owned_walker->runAllAssets([listener](int max, int value) { return listener->setValue(max, value); });
    if (records.empty()) {
        presetError(walker_failed);
        return false;
    }

    PackageExporter exporter(guids, files, std::move(records), fs::getProjectPath(), PackageExporter::StrictErrorMode);
    const Korvane::HashMap<Korvane::KGUID, const deps::FileDependencies *> assets = exporter.collect_assets();
    for (int position : used_assets) {
        const preset::Data::AssetInfo &asset = data.assets[position];
        if (assets.contains(asset.guid))
            continue;
        failed = true;
        const QString guid = QString::fromLatin1(asset.guid.makeString().get());
        presetError((asset.is_dependency
                         ? QCoreApplication::translate("pkg::PackagePresenter",
                                                       "Package preset: can't find asset dependency \"%1\" for path "
                                                       "\"%2\"")
                         : QCoreApplication::translate("pkg::PackagePresenter",
                                                       "Package preset: can't find asset \"%1\" for path \"%2\""))
                        .arg(guid, qtText(asset.path)));
    }
    if (failed) {
        presetError(walker_failed);
        return false;
    }
    listener->setDescription(QCoreApplication::translate("pkg::PackagePresenter", "Package creating"));
    return exporter.exportPackage(qtText(package_path), listener);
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
