#pragma once

#include <packages/archive/PackageImpl.h>

#include <korvane/testing/LogCapture.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A temporary folder for archive files, the engine log of the test, and the few ways of
// looking at an archive that the archive tests share.
class ArchiveFixture : public ::testing::Test
{
protected:
    using Contents = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override { ASSERT_TRUE(root_.isValid()); }

    std::string path(const char *name = "test.zpackage") const { return (root_.path() + "/" + name).toStdString(); }

    static std::string fileBytes(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void setFileBytes(const std::string &file, const std::string &bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        ASSERT_TRUE(out.good());
    }

    // The entry's content, or nothing when the container refuses to read it.
    static std::optional<std::string> read(pkg::PackageImpl &archive, int num)
    {
        std::string content(size_t(archive.getFileSize(num)), '\0');
        if (!archive.readFile(num, content.data(), content.size()))
            return std::nullopt;
        return content;
    }

    // Every entry's name and content in entry order; nothing when one cannot be read.
    static std::optional<Contents> readAll(pkg::PackageImpl &archive)
    {
        Contents all;
        for (int i = 0; i < archive.getNumFiles(); ++i) {
            std::optional<std::string> content = read(archive, i);
            if (!content)
                return std::nullopt;
            all.emplace_back(archive.getFileName(i), *content);
        }
        return all;
    }

    static std::optional<Contents> loadAll(const std::string &file, const char *key = nullptr)
    {
        pkg::PackageImpl archive(key);
        if (!archive.load(file.c_str()))
            return std::nullopt;
        return readAll(archive);
    }

    static void writeAll(pkg::PackageImpl &archive, const Contents &contents)
    {
        for (const auto &[name, content] : contents)
            ASSERT_TRUE(archive.writeFile(name.c_str(), content.data(), content.size())) << name;
    }

    static std::string randomBytes(size_t count, unsigned seed)
    {
        std::mt19937 generator(seed);
        std::string bytes(count, '\0');
        for (char &byte : bytes)
            byte = char(generator());
        return bytes;
    }

    // Three entries of the kinds a package holds: compressible text, noise and nothing.
    static Contents sampleContents()
    {
        std::string text;
        for (int i = 0; i < 200; ++i)
            text += "<node name=\"tree_" + std::to_string(i) + "\" mesh=\"meshes/tree.mesh\"/>\n";
        return {{"_/data/levels/city.world", text}, {"_/data/textures/noise.png", randomBytes(3000, 7)}, {"meta", ""}};
    }

    std::vector<std::string> errors() const { return log_.texts(Korvane::Log::Error); }

    QTemporaryDir root_;
    Korvane::testing::LogCapture log_;
};

} // namespace testsupport
