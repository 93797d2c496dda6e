/*
 * Holds the build window's small filters: a file-name validator that only rewrites input, a proxy
 * that filters a file dialog's QFileSystemModel down to folders and executables, and an asset
 * filter for textures with a PNG source.
 */
#include <build_tool/ui/BuildWindowFilters.h>

#include <editor_core/assets/AssetTypes.h>
#include <editor_core/fs/FilePath.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>

#include <QFileInfo>
#include <QFileSystemModel>

namespace build {

QValidator::State AssemblyFileNameValidator::validate(QString &input, int &pos) const
{
    // The base check may rewrite input and pos; its verdict is dropped, so the field accepts every
    // edit.
    core::FileNameValidator::validate(input, pos);
    return Acceptable;
}

ExecutableFileFilterProxyModel::ExecutableFileFilterProxyModel(core_enums::System system, QObject *parent)
    : QSortFilterProxyModel(parent)
    , system_(system)
{
}

bool ExecutableFileFilterProxyModel::accepts(const QFileInfo &entry, core_enums::System system)
{
    // Folders must pass so the dialog can still browse into them.
    if (!entry.isFile())
        return true;
    if (!entry.isExecutable())
        return false;
    if (system == core_enums::System::Windows)
        return entry.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0;
    return entry.suffix().compare(QLatin1String("so"), Qt::CaseInsensitive) != 0;
}

bool ExecutableFileFilterProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    const auto *file_model = qobject_cast<const QFileSystemModel *>(sourceModel());
    KORVANE_ASSERT_MSG(file_model, "file_model");
    // Column 0 is enough, as the file path is the same for every column of a row.
    const QModelIndex index = file_model->index(source_row, 0, source_parent);
    return accepts(QFileInfo(file_model->filePath(index)), system_);
}

PngRuntimeFilter::PngRuntimeFilter()
{
    // Limits the filter to textures; acceptsAsset then narrows them by source extension.
    append(as::TEXTURE);
}

bool PngRuntimeFilter::acceptsAsset(const Korvane::KGUID &guid) const
{
    const fs::FilePath path(Korvane::FileSystem::guidToPath(guid).get());
    // The extension is lowercased, so "Logo.PNG" passes as well.
    return path.toSource().getExtensionLower() == QLatin1String("png");
}

} // namespace build
