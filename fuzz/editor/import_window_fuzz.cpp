#include "EditorProject.h"
#include "InputFolder.h"
#include "ManifestArchive.h"

#include <packages/Package.h>
#include <packages/PackageImporter.h>
#include <packages/PackagePaths.h>
#include <packages/model/ModelUtils.h>
#include <packages/ui/ImportPackageWindow.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetStorageState.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTreeView>

#include <algorithm>
#include <string>
#include <vector>

// Every input is a package opened in the import window over a project that clashes with
// packages in every way the import knows (a known asset, a file at an asset's path, a read-only
// mount, existing plain files). Byte 0 gives how many of the next bytes are the user's actions
// in the window (a click on a row's check box, on the force-dependencies check box, "Enable All",
// "Disable All"); then come the names of the archive's entries before its manifest, one a line,
// up to an empty line (each entry holds its name; plain files are named "_/<path>"), and the
// manifest. Then "Import Package" is pressed. Every asset and plain file has a row of its own.
// What the window hands to the import holds only importable entries, each once: assets inside
// the data folder that the import check lets through, plain files inside the project that do not
// exist yet; with forcing on, every asset of the package that a handed asset depends on (by a
// GUID only one package asset carries) is handed too. The button is enabled exactly when
// something would be handed.

namespace {

using Korvane::KGUID;

constexpr int MaxActions = 16;

struct Handed
{
    Korvane::Vector<int> assets;
    Korvane::Vector<int> files;
};

std::vector<QModelIndex> allRows(const QAbstractItemModel &model)
{
    std::vector<QModelIndex> rows;
    pkg::forEachItem(model, QModelIndex(), [&rows](const QModelIndex &index) {
        rows.push_back(index);
        return true;
    });
    return rows;
}

// One action of the user, chosen by the byte.
void act(pkg::ImportPackageWindow &window, QAbstractItemModel &model, uint8_t action)
{
    switch (action % 4) {
    case 0:
        window.findChild<QCheckBox *>()->click();
        break;
    case 1: {
        // A click on a check box the view shows: it writes the opposite of the row's state.
        const std::vector<QModelIndex> rows = allRows(model);
        if (rows.empty())
            break;
        const QModelIndex row = rows[size_t(action / 4) % rows.size()];
        if (!(model.flags(row) & Qt::ItemIsUserCheckable))
            break;
        const bool checked = row.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model.setData(row, int(checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
        break;
    }
    case 2:
        window.setItemChecked(QModelIndex(), Qt::Checked);
        break;
    default:
        window.setItemChecked(QModelIndex(), Qt::Unchecked);
        break;
    }
}

bool isImportableAsset(const pkg::Package &package, int index, const as::AssetStorageState &state)
{
    using Kind = pkg::AssetImportStatus::Kind;
    if (!pkg::isSafeAssetPath(package.getAssetPath(index)))
        return false;
    const Kind kind = pkg::getAssetImportStatus(package, index, state).kind;
    return kind == Kind::Ok || kind == Kind::Renamed;
}

QSet<KGUID> ownGuids(const pkg::Package &package, int index)
{
    QSet<KGUID> own{package.getAssetGUID(index), package.getSourceRuntimeGUID(index)};
    for (const KGUID &descendant : package.getDescendants(index))
        own.insert(descendant);
    return own;
}

bool isUnique(Korvane::Vector<int> indexes, int count)
{
    std::sort(indexes.begin(), indexes.end());
    return std::adjacent_find(indexes.begin(), indexes.end()) == indexes.end()
        && std::all_of(indexes.begin(), indexes.end(), [count](int i) { return i >= 0 && i < count; });
}

void checkHanded(const EditorProject &project, const pkg::Package &package, const Handed &handed, bool forced)
{
    if (!isUnique(handed.assets, package.getNumAssets()) || !isUnique(handed.files, package.getNumFiles()))
        __builtin_trap();
    const as::AssetStorageState state = project.assetManager()->getAssetStorageState();
    for (int i : handed.assets) {
        if (!isImportableAsset(package, i, state))
            __builtin_trap();
    }
    for (int k : handed.files) {
        const QString path = QString::fromUtf8(package.getFilePath(k));
        if (!pkg::isSafeRelativePath(path) || QFile::exists(project.projectPath() + path))
            __builtin_trap();
    }
    if (!forced)
        return;
    // The assets carrying each GUID, and the GUIDs the handed assets carry.
    QHash<KGUID, QVector<int>> carriers;
    for (int i = 0; i < package.getNumAssets(); ++i) {
        for (const KGUID &guid : ownGuids(package, i))
            carriers[guid].append(i);
    }
    QSet<KGUID> handed_guids;
    for (int i : handed.assets)
        handed_guids += ownGuids(package, i);
    for (int i : handed.assets) {
        const QSet<KGUID> own = ownGuids(package, i);
        QVector<KGUID> needs(package.getUsedGUIDs(i).begin(), package.getUsedGUIDs(i).end());
        needs.append(package.getParentGUID(i));
        for (const KGUID &guid : needs) {
            const QVector<int> found = carriers.value(guid);
            if (!guid.isValid() || own.contains(guid) || found.size() != 1)
                continue;
            if (isImportableAsset(package, found.front(), state) && !handed_guids.contains(guid))
                __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static EditorProject project(EditorProject::testProject("import_target"), {QStringLiteral("readonly_mount/")});
    static const InputFolder folder;
    static const std::string path = folder.path("input.zpackage");
    if (!project.isValid() || size < 1)
        return 0;
    const size_t actions = std::min<size_t>(data[0] % MaxActions, size - 1);
    const std::string rest(reinterpret_cast<const char *>(data) + 1 + actions, size - 1 - actions);
    const size_t end_of_names = rest.find("\n\n");
    std::vector<std::string> names;
    size_t manifest = 0;
    if (end_of_names != std::string::npos) {
        for (size_t start = 0; start < end_of_names;) {
            const size_t end = std::min(rest.find('\n', start), end_of_names);
            names.push_back(rest.substr(start, end - start));
            start = end + 1;
        }
        manifest = end_of_names + 2;
    }
    if (!writeManifestArchive(path, names, reinterpret_cast<const uint8_t *>(rest.data()) + manifest,
                              rest.size() - manifest))
        return 0;
    pkg::Package package;
    if (!package.load(QString::fromStdString(path)))
        return 0;
    pkg::ImportPackageWindow window(project.assetManager(), nullptr, &package, QStringLiteral("input.zpackage"),
                                    nullptr);
    QAbstractItemModel &model = *window.findChild<QTreeView *>()->model();
    const std::vector<QModelIndex> rows = allRows(model);
    if (std::count_if(rows.begin(), rows.end(), pkg::isItemIndex) != package.getNumAssets() + package.getNumFiles())
        __builtin_trap();
    for (size_t i = 0; i < actions; ++i)
        act(window, model, data[1 + i]);

    Handed handed;
    QObject::connect(&window, &pkg::ImportPackageWindow::importAssets, &window,
                     [&handed](const Korvane::Vector<int> &assets, const Korvane::Vector<int> &files) {
                         handed = {assets, files};
                     });
    window.importClicked();
    checkHanded(project, package, handed, window.findChild<QCheckBox *>()->isChecked());
    const bool anything = !handed.assets.empty() || !handed.files.empty();
    if (window.findChild<QPushButton *>()->isEnabled() != anything)
        __builtin_trap();
    return 0;
}
