/*
 * Builds benchmark projects on disk and opens them in the editor core. ProjectWriter writes the
 * assets in a repeating cycle of ten, filling sets of 500 per folder. It records the GUIDs it has
 * written so that later assets can refer to earlier ones. A GeneratedProject writes its content,
 * either this mix or a caller's ContentWriter, into a temporary folder. It then starts a
 * ProjectSession on that folder and is valid only if indexing finished with exactly `count`
 * assets. generatedProject keeps a single cached project and replaces it whenever the key changes.
 */
#include <support/GeneratedProject.h>
#include <support/ProjectFiles.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/testing/ProjectSession.h>

#include <korvane/KorvaneAssetMeta.h>

#include <cstdint>
#include <korvane/KorvaneGUID.h>

#include <QDir>

#include <vector>

namespace bench {

namespace {

using Korvane::AssetMeta;
using Korvane::AssetMetaRuntime;
using Korvane::KGUID;

// Writes the game mix: assets with metas, runtimes where imports would have made them.
class ProjectWriter
{
public:
    // data_ is project_ followed by "data/", so project_ must end in '/', as projectPath() does.
    ProjectWriter(QByteArray project, const ProjectShape &shape)
        : project_(std::move(project))
        , data_(project_ + "data/")
        , shape_(shape)
    {
    }

    bool write(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Asset i goes into folder set_<i/500>, which is created when the first asset of the
            // set is written. For example, i = 1234 gives set_2/asset_1234, and because 1234 % 10
            // = 4 it is a material.
            const QByteArray folder = "set_" + QByteArray::number(i / 500) + '/';
            if (i % 500 == 0 && !QDir().mkpath(QString::fromUtf8(data_ + folder)))
                return false;
            // The analysis' extras: an empty folder in every set.
            if (shape_.cleaner_extras && i % 500 == 0 && !QDir().mkpath(QString::fromUtf8(data_ + folder + "empty")))
                return false;
            const QByteArray name = folder + "asset_" + QByteArray::number(i);
            bool ok = true;
            // The order of the cycle matters. Textures (0–3) come before materials (4–7), and a
            // mesh (8) comes before the scene (9). This way textures_, materials_ and meshes_
            // already have entries when a later case picks from them modulo their size.
            switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
                ok = texture(name + ".png", i);
                break;
            case 4:
            case 5:
            case 6:
            case 7:
                ok = material(name + ".mat", i);
                break;
            case 8:
                ok = mesh(name + ".mesh");
                break;
            default:
                // One asset in a hundred (i = 99, 199, …) becomes a world with 40 nodes. The other
                // ninth-column assets are node files with 3 nodes each.
                ok = i % 100 == 99 ? scene(name + ".world", "world", i, 40) : scene(name + ".node", "nodes", i, 3);
                break;
            }
            if (!ok)
                return false;
        }
        return (!shape_.cleaner_extras || namingSources(count)) && (!shape_.quoted_sources || quotingSources());
    }

private:
    // The test runs before the push, so the 1st, 21st, 41st, … asset written is the one quoted.
    bool asset(const QByteArray &path, int type, const QByteArray &content, const std::vector<AssetMetaRuntime> &runtimes = {})
    {
        // The game code quotes one asset in twenty.
        if (shape_.quoted_sources && sources_.size() % 20 == 0)
            quoted_.push_back(path);
        AssetMeta meta;
        meta.guid = KGUID::generate();
        meta.type = type;
        meta.runtimes = runtimes;
        if (!writeAsset(data_ + path, meta, content))
            return false;
        // writeAsset inserts the asset's own runtime at the front of meta.runtimes, which is
        // passed by reference. So front() here is that new runtime, not the texture runtime passed
        // in.
        sources_.push_back(meta.runtimes.front().guid);
        return true;
    }

    bool texture(const QByteArray &path, int i)
    {
        const AssetMetaRuntime primary{KGUID::generate(), 4, QStringLiteral("texture"), false, true, QStringLiteral("texture"), {}};
        // The primary runtime file is written under .runtimes before the asset, and its GUID goes
        // into the asset's meta as its second runtime.
        if (!writeTextureRuntime(data_, primary.guid))
            return false;
        // One texture in fifty is a leaf that nothing references; one in a hundred leaves a
        // runtime behind that no asset owns any more.
        if (!shape_.cleaner_extras || i % 50 != 1)
            textures_.push_back(primary.guid);
        // This condition selects i = 2, 102, …, which are always textures because i % 10 is 2.
        if (shape_.cleaner_extras && i % 100 == 2 && !lostRuntime())
            return false;
        return asset(path, 6, shape_.large_textures ? largeTexture(i) : QByteArray(512, '\x7f'), {primary});
    }

    // 256 KiB of pseudo-random bytes, different for every texture.
    static QByteArray largeTexture(int i)
    {
        QByteArray bytes(256 << 10, Qt::Uninitialized);
        // Each texture's seed depends on i. The shift-and-xor steps below then give each byte the
        // top 8 bits of the state, so no two textures share content.
        uint32_t state = 2463534242u ^ uint32_t(i * 2654435761u);
        for (char &byte : bytes) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            byte = char(state >> 24);
        }
        return bytes;
    }

    bool lostRuntime()
    {
        const KGUID guid = KGUID::generate();
        // The meta names an asset GUID that is generated here and written nowhere else, so this
        // runtime has no owning asset.
        const QByteArray meta = "<runtime version=\"2.19.0.3\" guid=\"" + QByteArray(guid.makeString().get()) + "\" asset=\""
                                + KGUID::generate().makeString().get() + "\" type=\"4\"/>\n";
        return writeTextureRuntime(data_, guid, meta);
    }

    bool material(const QByteArray &path, int i)
    {
        QByteArray content = "<material version=\"2.19.0.3\" name=\"m" + QByteArray::number(i) + "\"";
        // The analysis' extras: every material of the second column derives from the one before
        // it, a chain through the whole project.
        const bool chained = shape_.cleaner_extras && i % 10 == 5 && !materials_.empty();
        // A chained material is at i % 10 == 5, so its parent is the material written just before
        // it at i % 10 == 4, and the chain runs through the whole project. Otherwise, when i % 3
        // == 0, the parent is materials_[i % size]; for example, i = 6 with 2 materials picks
        // index 0.
        if (chained)
            content += " parent=\"" + guidPath(materials_.back()) + "\"";
        else if (!materials_.empty() && i % 3 == 0)
            content += " parent=\"" + guidPath(materials_[size_t(i) % materials_.size()]) + "\"";
        // Textures are picked by i*7 and i*13 modulo the count. For i = 4 with 4 textures, both 28
        // % 4 and 52 % 4 give index 0.
        content += ">\n\t<texture name=\"albedo\">" + guidPath(textures_[size_t(i * 7) % textures_.size()]) + "</texture>\n";
        content += "\t<texture name=\"normal\">" + guidPath(textures_[size_t(i * 13) % textures_.size()]) + "</texture>\n";
        // One reference in a thousand is to something that no longer exists.
        if (i % 1000 == 4)
            content += "\t<texture name=\"lost\">" + guidPath(KGUID::generate()) + "</texture>\n";
        content += "\t<parameter name=\"albedo_color\">0.8 0.7 0.6 1</parameter>\n\t<parameter name=\"roughness\">0.5</parameter>\n</material>\n";
        if (!asset(path, 4, content))
            return false;
        // sources_.back() is the GUID that asset() just added for this material.
        materials_.push_back(sources_.back());
        return true;
    }

    bool mesh(const QByteArray &path)
    {
        if (!asset(path, 2, "<mesh version=\"2.19.0.3\">\n\t<surface name=\"body\" color=\"0.5 0.5 0.5 1\"><box min=\"-1 0 -1\" max=\"1 2 1\"/></surface>\n</mesh>\n"))
            return false;
        meshes_.push_back(sources_.back());
        return true;
    }

    bool scene(const QByteArray &path, const char *root, int i, int nodes)
    {
        QByteArray content = QByteArray("<") + root + " version=\"2.19.0.3\">\n";
        for (int n = 0; n < nodes; ++n) {
            // Nodes pick meshes and materials with the same index modulo each vector's size. For i
            // = 9 and n = 1, pick is 296.
            const size_t pick = size_t(i * 31 + n * 17);
            content += "\t<node type=\"36\" id=\"" + QByteArray::number(n + 1) + "\" name=\"node_" + QByteArray::number(n)
                       + "\" mesh=\"" + guidPath(meshes_[pick % meshes_.size()]) + "\">\n";
            content += "\t\t<transform>1 0 0 0 0 1 0 0 0 0 1 0 " + QByteArray::number(n) + " 0 0 1</transform>\n";
            content += "\t\t<surface index=\"0\" material=\"" + guidPath(materials_[pick % materials_.size()]) + "\"/>\n\t</node>\n";
        }
        content += QByteArray("</") + root + ">\n";
        return asset(path, i % 100 == 99 ? 18 : 1, content);
    }

    // Game code naming every tenth asset: by file name, or with its folder every other time,
    // a thousand names per file, between comments and other literals.
    bool namingSources(int count)
    {
        const QByteArray folder = project_ + "source/";
        if (!QDir().mkpath(QString::fromUtf8(folder)))
            return false;
        QByteArray content;
        // Starting at 6 and stepping by 10 hits only materials, which is why every name ends in
        // ".mat". Odd-numbered names add their set folder, giving "set_0/asset_16.mat" for i = 16.
        for (int i = 6, named = 0; i < count; i += 10, ++named) {
            const QByteArray name = "asset_" + QByteArray::number(i) + ".mat";
            const QByteArray quoted = named % 2 ? "set_" + QByteArray::number(i / 500) + '/' + name : name;
            content += "// Loaded by the level script.\nconst char *const Asset" + QByteArray::number(i) + " = \"" + quoted
                       + "\";\nconst char *const Label" + QByteArray::number(i) + " = \"label " + QByteArray::number(i) + "\";\n";
            // A file is flushed after every 1000 names or at the last name. For count 25, i = 16
            // is the last (26 ≥ 25), so names_0.cpp holds 2 names.
            if (named % 1000 == 999 || i + 10 >= count) {
                if (!writeFile(folder + "names_" + QByteArray::number(named / 1000) + ".cpp", content))
                    return false;
                content.clear();
            }
        }
        return true;
    }

    // The quoted data paths, a hundred string literals per file, ten files per subfolder.
    bool quotingSources() const
    {
        const QByteArray source_folder = project_ + "source/";
        QByteArray content;
        for (size_t i = 0; i < quoted_.size(); ++i) {
            content += "const char *const Path" + QByteArray::number(qulonglong(i)) + " = \"" + quoted_[i] + "\";\n";
            // The buffer is flushed after every 100 paths, or at the last one if fewer remain.
            // Path 1234 goes into file 12, which is written as part_1/game_12.cpp because
            // even-numbered files are .cpp and odd-numbered ones .hpp.
            if (i % 100 != 99 && i + 1 != quoted_.size())
                continue;
            const size_t file = i / 100;
            const QByteArray folder = source_folder + "part_" + QByteArray::number(qulonglong(file / 10)) + '/';
            if (!QDir().mkpath(QString::fromUtf8(folder))
                || !writeFile(folder + "game_" + QByteArray::number(qulonglong(file)) + (file % 2 ? ".hpp" : ".cpp"), content))
                return false;
            content.clear();
        }
        return true;
    }

    QByteArray project_, data_;
    ProjectShape shape_;
    std::vector<KGUID> sources_, textures_, materials_, meshes_;
    std::vector<QByteArray> quoted_;
};

// What a cached project was made from.
struct Key
{
    int count = 0;
    ProjectShape shape;
    ContentWriter writer = nullptr;

    bool operator==(const Key &other) const
    {
        return count == other.count && shape == other.shape && writer == other.writer;
    }
};

const GeneratedProject *cached(const Key &key)
{
    // A single slot holds the project, because only one engine can run per process.
    static Key current_key;
    static std::unique_ptr<GeneratedProject> current;
    if (!current || !(current_key == key)) {
        // The old project is destroyed before the new one is built, so its engine and session end
        // before another starts.
        current.reset();
        current = key.writer ? std::make_unique<GeneratedProject>(key.count, key.writer)
                             : std::make_unique<GeneratedProject>(key.count, key.shape);
        current_key = key;
    }
    // An invalid project stays cached, so repeated calls with the same key return null without
    // writing it again.
    return current->isValid() ? current.get() : nullptr;
}

} // namespace

GeneratedProject::GeneratedProject(int count, const ProjectShape &shape)
{
    // The project is opened only if the data folder was created and every file was written;
    // otherwise valid_ stays false.
    if (QDir().mkpath(dataPath()) && ProjectWriter(projectPath().toUtf8(), shape).write(count))
        open(count);
}

GeneratedProject::GeneratedProject(int count, ContentWriter write)
    : GeneratedProject(count, write, {QStringLiteral("-video_app"), QStringLiteral("null")})
{
}

GeneratedProject::GeneratedProject(int count, ContentWriter write, const QStringList &engine_arguments)
    : engine_arguments_(engine_arguments)
{
    if (QDir().mkpath(dataPath()) && write(dataPath().toUtf8(), count))
        open(count);
}

void GeneratedProject::open(int count)
{
    core::testing::ProjectSession::Options options;
    if (!engine_arguments_.isEmpty())
        options.engine_arguments = engine_arguments_;
    // The editor's settings file lives in the temporary folder. Engine arguments override the
    // session's defaults only when they are non-empty, which is the case only for the
    // ContentWriter constructors.
    session_ = std::make_unique<core::testing::ProjectSession>(projectPath(), folder_.filePath(QStringLiteral("editor.json")),
                                                               options);
    // An asset count that differs from `count` also makes the project invalid.
    valid_ = session_->isIndexed() && session_->assetManager()->getNumAssets() == size_t(count);
}

GeneratedProject::~GeneratedProject() = default;

as::AssetManager &GeneratedProject::assetManager() const
{
    return *session_->assetManager();
}

QString GeneratedProject::projectPath() const
{
    return folder_.path() + QStringLiteral("/");
}

QString GeneratedProject::dataPath() const
{
    return projectPath() + QStringLiteral("data/");
}

const GeneratedProject *generatedProject(int count, const ProjectShape &shape)
{
    return cached(Key{count, shape, nullptr});
}

const GeneratedProject *generatedProject(int count, ContentWriter write)
{
    return cached(Key{count, ProjectShape(), write});
}

} // namespace bench
