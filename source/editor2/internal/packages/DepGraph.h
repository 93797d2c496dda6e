#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QObject>

namespace as {
class AssetManager;
}

namespace deps {
class FileDependencies;
}

namespace pkg {

class UserSelection;

// The dependency closure of an export selection: the selected assets (chosen directly, as
// files or through folders), the assets they depend on, transitively, over the project's
// file-dependency records, and the selected files that are no assets. It follows the selection
// and updates inside each change. Marks persist between updates, so growing a large selection
// walks only what no earlier update reached.
class DepGraph : public QObject
{
    Q_OBJECT

public:
    // Neither the selection nor the asset manager is owned; both outlive the graph. Without an
    // asset manager every selected file counts as a plain file.
    DepGraph(UserSelection *selection, as::AssetManager *asset_manager, QObject *parent = nullptr);
    ~DepGraph() override;

    // The project's records, owned by the caller and unchanged until the next setFiles. Keeps
    // the selection's seeds and plain files and recomputes their dependencies.
    void setFiles(const Korvane::Vector<deps::FileDependencies> *records);

    const Korvane::Hash<Korvane::KGUID> &selectedAssets() const { return seeds_; }
    const Korvane::Hash<Korvane::KGUID> &dependencies() const { return dependencies_; }
    const Korvane::Hash<Korvane::String> &plainFiles() const { return plain_files_; }
    bool containsAsset(const Korvane::KGUID &guid) const;
    bool containsFile(const Korvane::String &path) const;

signals:
    void onChanged();
    void onReseted();

private slots:
    void assets_added(int n);
    void paths_added(int n);
    void added(int assets_num, int paths_num);
    void removed();
    void reset();

private:
    void addAsset(const Korvane::KGUID &guid);
    void addFile(const Korvane::String &path);
    void addDirectory(const Korvane::String &path);
    void addPath(const Korvane::String &path);
    bool isDataMetaFile(const Korvane::String &path) const;
    void addLastAssets(int n);
    void addLastPaths(int n);
    void buildIndex();
    void reseed();
    void clearMarks();
    void updateClosure();
    void connectSelection();

    UserSelection *selection_;
    as::AssetManager *asset_manager_;
    const Korvane::Vector<deps::FileDependencies> *records_ = nullptr;
    Korvane::Hash<Korvane::KGUID> seeds_;
    Korvane::Hash<Korvane::KGUID> dependencies_;
    Korvane::Hash<Korvane::String> plain_files_;
    Korvane::HashMap<Korvane::KGUID, int> index_;
    Korvane::Vector<Korvane::KGUID> queue_;
    Korvane::Vector<Korvane::Vector<int>> edges_;
    Korvane::Vector<char> visited_;
    // The data folder as UTF-8, taken once per setFiles: a meta file inside it is no content.
    Korvane::String data_path_;
};

} // namespace pkg
