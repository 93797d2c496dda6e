#pragma once

#include <packages/addon/Manager.h>

#include "../ProjectFiles.h"

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// What the add-on tests share: meta files written from a list of entries, plug-in file names and
// a copy of the sample project with add-ons added.
namespace addon_testing {

using pkg::addon::Manager;
using testsupport::guidText;
using testsupport::ProjectFixture;
using testsupport::readBytes;
using testsupport::TreeDigest;
using testsupport::writeBytes;

inline const char *const Hash = "8bd4391e640a65862e9006e179e76bd8be9ffd833a61853eceb13338d6bcafcb";

// One listed asset (with a GUID) or plain file.
struct Listed
{
    QString path;
    Korvane::KGUID guid;
    int size = 1;
};

// A meta file named by its store id, with the given descriptive tabs.
inline QByteArray metaText(const QString &store_id, const std::vector<Listed> &entries,
                           const QJsonArray &tabs = QJsonArray())
{
    QJsonArray assets;
    QJsonArray files;
    for (const Listed &entry : entries) {
        QJsonObject object{{"path", entry.path}, {"size", entry.size}, {"hashsum_file", Hash}};
        if (entry.guid.isValid()) {
            object.insert("guid", guidText(entry.guid));
            object.insert("hashsum_meta", Hash);
            assets.append(object);
        } else {
            files.append(object);
        }
    }
    const QJsonObject root{{"version", 1},   {"store_id", store_id}, {"addon_name", store_id},
                           {"tabs", tabs}, {"assets", assets}, {"files", files}};
    return QJsonDocument(root).toJson();
}

inline QString enginePlugin(const QString &name)
{
    return name + QString::fromUtf8(pkg::addon::getEnginePluginSuffix().get());
}

inline QString editorPlugin(const QString &name)
{
    return name + QString::fromUtf8(pkg::addon::getEditorPluginSuffix().get());
}

// What a test adds to the sample project before the engine starts on it.
struct AddonSetup
{
    // Meta files to add, by file name.
    std::vector<std::pair<QString, QByteArray>> metas;
    // Plain files to add, relative to the project folder.
    QStringList files;
    QStringList engine_arguments;
    // Adds every meta file of tests/data/addons.
    bool test_data_metas = false;
    std::function<void(const QString &project)> prepare;
};

// A copy of the sample project with its "forest_pack" add-on; changes are judged on the whole
// temporary folder around the project, without what the engine and the asset manager keep for
// themselves.
class AddonProject
{
public:
    explicit AddonProject(const AddonSetup &setup = AddonSetup())
    {
        ProjectFixture::Options options;
        options.engine_arguments << setup.engine_arguments;
        options.prepare = [&setup](const QString &project) {
            const QString metas = project + ".zpackages_meta/";
            if (setup.test_data_metas) {
                const QDir data(testsupport::dataPath("addons"));
                for (const QString &name : data.entryList(QDir::Files))
                    writeBytes(metas + name, readBytes(data.filePath(name)));
            }
            for (const auto &meta : setup.metas)
                writeBytes(metas + meta.first, meta.second);
            for (const QString &file : setup.files)
                writeBytes(project + file, file.toUtf8());
            if (setup.prepare)
                setup.prepare(project);
        };
        fixture_ = std::make_unique<ProjectFixture>(QStringLiteral("Showcase"), options);
        root_ = QDir::cleanPath(fixture_->projectPath() + "..") + "/";
        manager_ = std::make_unique<Manager>(fixture_->projectPath().toUtf8().constData(), fixture_->assetManager());
    }

    bool isValid() const { return fixture_->isValid(); }
    Manager &manager() { return *manager_; }
    ProjectFixture &fixture() { return *fixture_; }
    QString project() const { return fixture_->projectPath(); }
    // The folder that holds the project, written "<t>/" in log lines.
    QString root() const { return root_; }

    TreeDigest digest() const
    {
        return testsupport::treeDigest(root_, {"editor.json", "Showcase/editor_log.txt", "Showcase/cache",
                                               "Showcase/.thumbnails", "Showcase/data/.runtimes",
                                               "Showcase/data/.editor2"});
    }

    // What went since `before`, relative to the temporary folder; anything added or changed
    // fails the test.
    static QStringList removedSince(const TreeDigest &before, const TreeDigest &after)
    {
        QStringList removed;
        for (const auto &entry : before) {
            const auto now = after.find(entry.first);
            if (now == after.end())
                removed << entry.first;
            else
                EXPECT_EQ(now->second, entry.second) << "changed: " << qPrintable(entry.first);
        }
        for (const auto &entry : after)
            EXPECT_TRUE(before.count(entry.first)) << "added: " << qPrintable(entry.first);
        return removed;
    }

private:
    std::unique_ptr<ProjectFixture> fixture_;
    QString root_;
    std::unique_ptr<Manager> manager_;
};

} // namespace addon_testing
