/*
 * Serves as the base for the preset reader and writer suites: it owns a temporary folder, builds
 * paths inside and beside a project folder within it, reads and writes whole files byte for byte,
 * and assembles preset records with every field set. Paths from inBase lie inside base(). file()
 * puts the preset beside the project folder, so a path built by file() counts as outside base().
 * The fixture only names the project folder and never creates it.
 */
#pragma once

#include <packages/preset/PresetData.h>

#include <korvane/KorvaneString.h>
#include <korvane/testing/LogCapture.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace testsupport {

// A temporary folder for preset files, a project folder inside it that the stored paths are
// relative to, and the engine log of the test.
class PresetFixture : public ::testing::Test
{
protected:
    // Every path helper builds on root_, so a failed temporary folder stops the case here.
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }

    // The project folder, ending in "/" as the editor gives it.
    Korvane::String base() const { return Korvane::String((root_.path() + "/project/").toUtf8().constData()); }
    // E.g. inBase("data/readme.txt") is that file under base().
    Korvane::String inBase(const char *relative) const
    {
        return Korvane::String(Korvane::String::joinPaths(base().get(), relative));
    }
    // Lies in root_ next to project/, not inside it.
    Korvane::String file(const char *name = "selection.zpackagepreset") const
    {
        return Korvane::String((root_.path() + "/" + name).toUtf8().constData());
    }

    static std::string fileText(const Korvane::String &path)
    {
        // A file that cannot be opened yields an empty string.
        std::ifstream in(path.get(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void setFileText(const Korvane::String &path, const std::string &text)
    {
        std::ofstream out(path.get(), std::ios::binary | std::ios::trunc);
        out << text;
        // An ASSERT in a helper only returns from the helper; the failure is recorded, but the
        // caller keeps running.
        ASSERT_TRUE(out.good());
    }

    static pkg::preset::Data::AssetInfo asset(const char *guid, Korvane::String path, bool used, bool is_dependency)
    {
        pkg::preset::Data::AssetInfo info;
        // Parsed from text, so records can be written with the GUID as a preset file spells it.
        info.guid = Korvane::KGUID::fromString(guid);
        info.path = std::move(path);
        info.used = used;
        info.is_dependency = is_dependency;
        return info;
    }

    static pkg::preset::Data::FileInfo fileInfo(Korvane::String path, bool used)
    {
        pkg::preset::Data::FileInfo info;
        info.path = std::move(path);
        info.used = used;
        return info;
    }

    static pkg::preset::Data::DirInfo dir(Korvane::String path, bool used, bool expanded)
    {
        pkg::preset::Data::DirInfo info;
        info.path = std::move(path);
        info.used = used;
        info.expanded = expanded;
        return info;
    }

    // A selection with two records of each kind and every flag in both states.
    pkg::preset::Data selection() const
    {
        pkg::preset::Data data;
        data.version = pkg::preset::latestVersion();
        data.include_dependencies = false;
        data.assets.append(
            asset("5c0000000000000000000000000000000000a001", inBase("data/textures/a.png"), true, false));
        data.assets.append(
            asset("5c0000000000000000000000000000000000a002", inBase("data/meshes/tree.mesh"), false, true));
        data.files.append(fileInfo(inBase("data/readme.txt"), true));
        data.files.append(fileInfo(inBase("source/Main.cpp"), false));
        data.dirs.append(dir(inBase("data/textures"), true, false));
        data.dirs.append(dir(inBase("data/meshes"), false, true));
        return data;
    }

    // Removed together with its contents when the fixture is destroyed.
    QTemporaryDir root_;
    // Collects the engine log; cases read its lines by level through texts().
    Korvane::testing::LogCapture log_;
};

} // namespace testsupport
