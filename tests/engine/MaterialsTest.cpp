#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneMaterials.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Korvane::FileSystem;
using Korvane::Materials;

namespace {

class MaterialsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        write("materials/wood.mat");
        write("materials/rock.mat");
        write("textures/wood.png");
        ASSERT_TRUE(FileSystem::init(data_.path().toUtf8().constData()));
    }

    void TearDown() override { FileSystem::shutdown(); }

    void write(const QString &path)
    {
        const QString absolute = data_.filePath(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(absolute).path()));
        QFile file(absolute);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<material version=\"2.19.0.3\"/>");
    }

    static std::vector<std::string> paths()
    {
        std::vector<std::string> result;
        for (int i = 0; i < Materials::getNumMaterials(); ++i)
            result.push_back(Materials::getMaterial(i)->getFilePath());
        return result;
    }

    QTemporaryDir data_;
};

TEST_F(MaterialsTest, List_FollowsTheIndexAndKeepsKnownMaterialsInPlace)
{
    EXPECT_EQ(paths(), (std::vector<std::string>{"materials/rock.mat", "materials/wood.mat"}));
    const Korvane::Ptr<Korvane::Material> rock = Materials::getMaterial(0);
    EXPECT_STREQ(rock->getName(), "rock");
    EXPECT_EQ(Materials::findMaterialByGUID(FileSystem::getGUID("materials/rock.mat")).raw(), rock.raw());

    write("a/new.mat");
    FileSystem::notifyAdded("a/new.mat");
    EXPECT_EQ(paths(), (std::vector<std::string>{"materials/rock.mat", "materials/wood.mat", "a/new.mat"}));
    EXPECT_EQ(Materials::getMaterial(0).raw(), rock.raw());

    ASSERT_TRUE(QFile::remove(data_.filePath("materials/rock.mat")));
    FileSystem::notifyRemoved("materials/rock.mat");
    EXPECT_EQ(paths(), (std::vector<std::string>{"materials/wood.mat", "a/new.mat"}));
    EXPECT_TRUE(rock.isNull()) << "a material whose file went is gone";
    EXPECT_TRUE(Materials::getMaterial(5).isNull());
}

TEST_F(MaterialsTest, ShaderCompilation_RunsForSomePollsAndFlushEndsIt)
{
    const Korvane::Ptr<Korvane::Material> wood = Materials::getMaterial(1);
    wood->createShaderCache(false);
    int polls = 0;
    while (Materials::isShadersCompiling())
        ASSERT_LT(++polls, 100);
    EXPECT_GT(polls, 0);

    wood->createShaderCache(false);
    Materials::flushShadersCompiling();
    EXPECT_FALSE(Materials::isShadersCompiling());
}

} // namespace
