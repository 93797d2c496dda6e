#include <korvane/KorvaneJson.h>
#include <korvane/KorvaneWholeFile.h>
#include <korvane/KorvaneXml.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/mman.h>

namespace {

using Korvane::Json;
using Korvane::Ptr;
using Korvane::Xml;
using Korvane::testing::LogCapture;

const long long JustOver = Korvane::MaxDocumentFileSize + 1;

// Pages of zeros that cost nothing until they are read.
class UntouchedPages
{
public:
    explicit UntouchedPages(long long size)
        : size_(size_t(size))
        , pages_(::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0))
    {
    }
    ~UntouchedPages() { ::munmap(pages_, size_); }
    UntouchedPages(const UntouchedPages &) = delete;
    UntouchedPages &operator=(const UntouchedPages &) = delete;

    const char *text() const { return pages_ == MAP_FAILED ? nullptr : static_cast<const char *>(pages_); }

private:
    size_t size_;
    void *pages_;
};

TEST(DocumentFile, DocumentsOverTheBound_RefusedBeforeAnythingIsRead)
{
    // A sparse file and untouched pages: neither is read, so neither costs its size.
    QTemporaryDir dir;
    const std::string path = dir.filePath("huge.world").toStdString();
    ASSERT_TRUE(QFile(QString::fromStdString(path)).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::resize(QString::fromStdString(path), JustOver));
    const UntouchedPages pages(JustOver);
    ASSERT_TRUE(pages.text());
    const std::string over = std::to_string(JustOver) + " bytes, more than the "
                             + std::to_string(Korvane::MaxDocumentFileSize);
    const struct
    {
        const char *name;
        std::function<bool()> read;
        std::string line;
    } cases[] = {
        {"Xml::load", [&] { return Xml::create("kept")->load(path.c_str()); },
         "Xml::load(): can't open \"" + path + "\" file (" + over + " read)\n"},
        {"Json::load", [&] { return Json::create()->load(path.c_str()); },
         "Json::load(): can't open \"" + path + "\" file (" + over + " read)\n"},
        {"Xml::parse", [&] { return Xml::create("kept")->parse(pages.text(), JustOver); },
         "Xml::parse(): " + over + " a document may hold\n"},
        {"Json::parse", [&] { return Json::create()->parse(pages.text(), JustOver); },
         "Json::parse(): " + over + " a document may hold\n"},
    };
    for (const auto &c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.read()) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].text, c.line) << c.name;
    }
}

// Makes each allocation of the engine's allocator fail in turn while `read` runs, until one run
// makes no allocation fail: every failing run returns false with the one `line`, and `kept`
// tells whether the target still holds what it held before.
void failEachAllocation(const std::function<bool()> &read, const std::string &line, const std::function<bool()> &kept)
{
    int failures = 0;
    for (int64_t succeeding = 0;; ++succeeding) {
        LogCapture log;
        bool read_whole = false;
        bool failed = false;
        {
            const Korvane::testing::ScopedFailingAllocation failing(succeeding);
            read_whole = read();
            failed = failing.failed();
        }
        if (!failed) {
            EXPECT_TRUE(read_whole);
            break;
        }
        ++failures;
        EXPECT_FALSE(read_whole) << succeeding;
        EXPECT_EQ(log.texts(Korvane::Log::Warning), std::vector<std::string>{line}) << succeeding;
        EXPECT_TRUE(kept()) << succeeding;
        ASSERT_LT(succeeding, 10000);
    }
    EXPECT_GT(failures, 3);
}

TEST(DocumentFile, AllocationFailsAnywhereInTheParse_DocumentRefusedAndTargetKept)
{
    const std::string world = "<world version=\"2.19.0.3\">\n"
                              "\t<node type=\"36\" id=\"101\" name=\"ground_plane\">\n"
                              "\t\t<transform>40 0 0 0 0 40 0 0 0 0 0.2 0 0 0 -0.1 1</transform>\n"
                              "\t\t<surface index=\"0\" material=\"guid://5c0000000000000000000000000000000000b021\"/>\n"
                              "\t</node>\n"
                              "</world>\n";
    const Ptr<Xml> xml = Xml::create("kept");
    const auto xmlKept = [&] { return std::string(xml->getName()) == "kept" && xml->getNumChildren() == 0; };
    failEachAllocation([&] { return xml->parse(world.c_str()); }, "Xml::parse(): out of memory\n", xmlKept);

    QTemporaryDir dir;
    const std::string path = dir.filePath("city.world").toStdString();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(world.c_str());
    file.close();
    xml->clear();
    xml->setName("kept");
    failEachAllocation([&] { return xml->load(path.c_str()); }, "Xml::load(): out of memory in \"" + path + "\" file\n",
                       xmlKept);

    const Ptr<Json> json = Json::create();
    json->setString("kept");
    failEachAllocation(
        [&] {
            return json->parse("{\"assets\": [{\"path\": \"/data/textures/wood.png\", "
                               "\"source_runtime_id\": \"5c0000000000000000000000000000000000b001\"}], "
                               "\"files\": 1, \"package_version\": 1, \"version\": \"2.19.0.3\"}");
        },
        "Json::parse(): out of memory\n", [&] { return json->isString() && std::string(json->getString()) == "kept"; });
}

} // namespace
