#include <packages/addon/Manager.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

// The add-on manager over a generated project: metas of 1,000 plain-file entries each, half of
// the listed files present, in folders of 50. loadMetas reads and marks every entry of every
// meta; removeAddon loads them all again, counts the owners of one add-on's entries over all the
// others and deletes its meta file. Both should grow linearly with the number of entries.

namespace {

constexpr int EntriesPerMeta = 1000;
constexpr int FilesPerFolder = 50;
const char *const Hash = "8bd4391e640a65862e9006e179e76bd8be9ffd833a61853eceb13338d6bcafcb";

QByteArray metaText(const QString &store_id, int first, int count)
{
    QJsonArray files;
    for (int i = first; i < first + count; ++i) {
        const QString path = QString("data/addons/folder_%1/file_%2.txt").arg(i / FilesPerFolder).arg(i);
        files.append(QJsonObject{{"path", path}, {"size", 100}, {"hashsum_file", Hash}});
    }
    const QJsonObject root{{"version", 1}, {"store_id", store_id}, {"addon_name", store_id},
                           {"tabs", QJsonArray()}, {"files", files}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size();
}

// One project per size, kept for the whole run.
class Project
{
public:
    explicit Project(int metas)
    {
        const QString root = folder_.path() + "/";
        for (int m = 0; m < metas; ++m) {
            const QString id = QString("addon_%1").arg(m, 4, 10, QChar('0'));
            valid_ = valid_ && writeFile(root + ".zpackages_meta/" + id, metaText(id, m * EntriesPerMeta, EntriesPerMeta));
            for (int i = m * EntriesPerMeta; i < (m + 1) * EntriesPerMeta; i += 2) {
                const QString path = QString("data/addons/folder_%1/file_%2.txt").arg(i / FilesPerFolder).arg(i);
                valid_ = valid_ && writeFile(root + path, "x");
            }
        }
        manager_ = std::make_unique<pkg::addon::Manager>(root.toUtf8().constData(), nullptr);
    }

    bool isValid() const { return valid_ && folder_.isValid(); }
    pkg::addon::Manager &manager() { return *manager_; }
    QString path() const { return folder_.path() + "/"; }

    static Project &forSize(int metas)
    {
        static std::map<int, std::unique_ptr<Project>> projects;
        std::unique_ptr<Project> &project = projects[metas];
        if (!project)
            project = std::make_unique<Project>(metas);
        return *project;
    }

private:
    QTemporaryDir folder_;
    bool valid_ = true;
    std::unique_ptr<pkg::addon::Manager> manager_;
};

void BM_LoadMetas(benchmark::State &state)
{
    Project &project = Project::forSize(int(state.range(0)));
    if (!project.isValid()) {
        state.SkipWithError("the project could not be written");
        return;
    }
    for (auto _ : state) {
        const Korvane::Vector<pkg::addon::Meta> metas = project.manager().loadMetas();
        benchmark::DoNotOptimize(metas.size());
    }
    state.counters["entries"] = double(state.range(0) * EntriesPerMeta);
}

// Removes an add-on whose entries are all absent, so only its meta file goes; it is written
// again outside the timing.
void BM_RemoveAddon(benchmark::State &state)
{
    Project &project = Project::forSize(int(state.range(0)));
    const QString victim = project.path() + ".zpackages_meta/victim";
    const QByteArray text = metaText("victim", 10000000, EntriesPerMeta);
    for (auto _ : state) {
        state.PauseTiming();
        if (!writeFile(victim, text)) {
            state.SkipWithError("the meta could not be written");
            return;
        }
        state.ResumeTiming();
        if (project.manager().removeAddon("victim") != pkg::addon::Completely) {
            state.SkipWithError("the add-on was not removed");
            return;
        }
    }
    state.counters["entries"] = double(state.range(0) * EntriesPerMeta);
}

BENCHMARK(BM_LoadMetas)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RemoveAddon)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
