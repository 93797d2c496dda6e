#pragma once

#include <editor_core/assets/AssetFilter.h>
#include <editor_core/widgets/FileNameValidator.h>

#include <launcher_utils/BuildEnums.h>

#include <QSortFilterProxyModel>

class QFileInfo;

namespace build {

// The Project Name field's validator: the file-name rule rewrites what is typed, and the field
// never blocks an edit.
class AssemblyFileNameValidator : public core::FileNameValidator
{
public:
    using core::FileNameValidator::FileNameValidator;

    State validate(QString &input, int &pos) const override;
};

// What the executable file dialog lists: folders always, and the files that can be an engine
// executable of the target system.
class ExecutableFileFilterProxyModel : public QSortFilterProxyModel
{
public:
    ExecutableFileFilterProxyModel(core_enums::System system, QObject *parent = nullptr);

    // Not a file (a folder, a drive): yes. On Windows an executable file with the suffix "exe"
    // in any case; on Linux, where engine executables have no suffix, an executable file that
    // is not a ".so" library.
    static bool accepts(const QFileInfo &entry, core_enums::System system);

protected:
    // The source model must be a QFileSystemModel; with any other no row is accepted.
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;

private:
    core_enums::System system_;
};

// Textures whose source file is a ".png": what the icon and banner fields offer.
class PngRuntimeFilter : public as::AssetFilter
{
public:
    PngRuntimeFilter();

    bool acceptsAsset(const Korvane::KGUID &guid) const override;
};

} // namespace build
