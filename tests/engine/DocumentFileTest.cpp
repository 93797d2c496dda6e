/*
 * Tests that the engine's Xml and Json readers keep three limits: a size bound checked before any
 * byte is read, allocation failure at any point of a parse, and a heap peak that grows with the
 * file. Oversized inputs cost little because they are a sparse file and anonymous pages that are
 * never touched. Allocation failures are injected by the testing helper, which fails each
 * allocation in turn. Heap peaks are counted through address sanitizer hooks, so the peak test
 * skips in builds without them. Each case checks the return value and the exact warning line held
 * by LogCapture.
 */
#include <korvane/KorvaneJson.h>
#include <korvane/KorvaneWholeFile.h>
#include <korvane/KorvaneXml.h>
#include <korvane/testing/DocumentAllowance.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/LogCapture.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <sys/mman.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
// Defined only under address sanitizer, where the malloc and free hooks used by heapPeakOf exist;
// in other builds heapPeakOf just runs its function and reports zero.
#define KORVANE_ALLOCATION_HOOKS 1
#endif
#endif

namespace {

using Korvane::Json;
using Korvane::Ptr;
using Korvane::Xml;
using Korvane::testing::LogCapture;

// One byte past the bound, the smallest size every reader must refuse.
const long long JustOver = Korvane::MaxDocumentFileSize + 1;

// Pages of zeros that cost nothing until they are read.
class UntouchedPages
{
public:
    // PROT_READ with MAP_NORESERVE maps zero pages without reserving swap, so a mapping larger
    // than the bound costs nothing until it is read. A failed mmap leaves pages_ at MAP_FAILED,
    // and text() turns that into null.
    explicit UntouchedPages(long long size)
        : size_(size_t(size))
        , pages_(::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0))
    {
    }
    // Copying is deleted so that two owners never unmap the same range.
    ~UntouchedPages() { ::munmap(pages_, size_); }
    UntouchedPages(const UntouchedPages &) = delete;
    UntouchedPages &operator=(const UntouchedPages &) = delete;

    const char *text() const { return pages_ == MAP_FAILED ? nullptr : static_cast<const char *>(pages_); }

private:
    size_t size_;
    void *pages_;
};

// Each of the four entry points gets JustOver bytes and must return false with exactly one log
// line naming the size and the bound. The load lines come from opening the file, and the parse
// lines from the size passed in.
TEST(DocumentFile, DocumentsOverTheBound_RefusedBeforeAnythingIsRead)
{
    // A sparse file and untouched pages: neither is read, so neither costs its size.
    QTemporaryDir dir;
    const std::string path = dir.filePath("huge.world").toStdString();
    ASSERT_TRUE(QFile(QString::fromStdString(path)).open(QIODevice::WriteOnly));
    // resize grows the empty file to JustOver bytes as a hole, so the disk stores none of them.
    ASSERT_TRUE(QFile::resize(QString::fromStdString(path), JustOver));
    const UntouchedPages pages(JustOver);
    // Stops the test if mmap refused the mapping.
    ASSERT_TRUE(pages.text());
    // The shared middle of every expected line, e.g. with a bound of N it reads "N+1 bytes, more
    // than the N", and each case adds its own ending.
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
    // A fresh LogCapture for each case, so each case's single line is checked on its own.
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
    bool read_whole = false;
    LogCapture log;
    // The second callback checks each run in which an allocation failed; `succeeding` only labels
    // its failure messages.
    const int64_t failures = Korvane::testing::failEachAllocation(
        [&] {
            // Cleared before each run so that the warnings checked belong to that run alone.
            log.clear();
            read_whole = read();
        },
        [&](int64_t succeeding) {
            EXPECT_FALSE(read_whole) << succeeding;
            EXPECT_EQ(log.texts(Korvane::Log::Warning), std::vector<std::string>{line}) << succeeding;
            EXPECT_TRUE(kept()) << succeeding;
        });
    // The last run, with no allocation failing, must read the whole document.
    EXPECT_TRUE(read_whole);
    // A count above 3 makes sure the reader really allocated during the runs, so the failure paths
    // were exercised.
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
    // Named "kept" with no children; after every failed parse the target must still be exactly
    // this, so a failure neither renames it nor leaves partial children in it.
    const Ptr<Xml> xml = Xml::create("kept");
    const auto xmlKept = [&] { return std::string(xml->getName()) == "kept" && xml->getNumChildren() == 0; };
    failEachAllocation([&] { return xml->parse(world.c_str()); }, "Xml::parse(): out of memory\n", xmlKept);

    QTemporaryDir dir;
    const std::string path = dir.filePath("city.world").toStdString();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(world.c_str());
    file.close();
    // The last, successful parse filled xml, so it is reset to the same starting state before the
    // load runs are checked.
    xml->clear();
    xml->setName("kept");
    failEachAllocation([&] { return xml->load(path.c_str()); }, "Xml::load(): out of memory in \"" + path + "\" file\n",
                       xmlKept);

    const Ptr<Json> json = Json::create();
    // A string value that every failed parse must leave in place.
    json->setString("kept");
    failEachAllocation(
        [&] {
            return json->parse("{\"assets\": [{\"path\": \"/data/textures/wood.png\", "
                               "\"source_runtime_id\": \"5c0000000000000000000000000000000000b001\"}], "
                               "\"files\": 1, \"package_version\": 1, \"version\": \"2.19.0.3\"}");
        },
        "Json::parse(): out of memory\n", [&] { return json->isString() && std::string(json->getString()) == "kept"; });
}

#ifdef KORVANE_ALLOCATION_HOOKS
// The heap held by the program (as the sizes asked for), counted by the address sanitizer's
// allocation hooks, and its most since the last reset.
std::atomic<int64_t> heldBytes{0};
std::atomic<int64_t> mostHeldBytes{0};

void countAllocation(const volatile void *, size_t size)
{
    // Adds the size asked for, then raises the most with compare-exchange. If another thread has
    // already raised it past `held`, the loop ends. A spurious failure reloads `most` and tries
    // again.
    const int64_t held = heldBytes += int64_t(size);
    int64_t most = mostHeldBytes;
    while (held > most && !mostHeldBytes.compare_exchange_weak(most, held)) {
    }
}

void countRelease(const volatile void *block)
{
    // Subtracts the size the sanitizer recorded for the block, which is the size asked for, so
    // heldBytes stays consistent with countAllocation.
    heldBytes -= int64_t(__sanitizer_get_allocated_size(const_cast<const void *>(block)));
}
#endif

// The most heap held beyond what was held before while `read` runs.
int64_t heapPeakOf(const std::function<void()> &read)
{
#ifdef KORVANE_ALLOCATION_HOOKS
    // A function-local static installs the hooks once per process. The sanitizer returns nonzero
    // on success, which the next line checks.
    static const int installed = __sanitizer_install_malloc_and_free_hooks(countAllocation, countRelease);
    EXPECT_NE(installed, 0);
    const int64_t before = heldBytes;
    // Setting the most to the current level makes the result the rise during `read` alone, e.g. 10
    // MiB held before and 14 MiB at the peak gives 4 MiB.
    mostHeldBytes = before;
    read();
    return mostHeldBytes - before;
#else
    read();
    return 0;
#endif
}

// A document of `head`, `piece` as often as `size` bytes hold, and `tail`.
QByteArray repeated(const QByteArray &head, const QByteArray &piece, const QByteArray &tail, int size)
{
    // The piece count is the room left after head and tail divided by the piece size, at least
    // one. For example, head "[" (1 byte), tail "0]" (2) and piece "0," (2) with size 524288 give
    // 524285 / 2 = 262142 pieces, a document of 524287 bytes.
    return head + piece.repeated(std::max(1, int((size - head.size() - tail.size()) / piece.size()))) + tail;
}

TEST(DocumentFile, DenseShapes_PeakWithinSixteenTimesTheFileAndTheAllowance)
{
#ifndef KORVANE_ALLOCATION_HOOKS
    GTEST_SKIP() << "the heap is counted through the address sanitizer's allocation hooks, which this build lacks";
#endif
    // The fixed part made small, so a document of half a MiB reaches the bound: 15 bytes for
    // each of its bytes and half a MiB, which the reader must not pass by more than what it does
    // not count (Qt's reader buffers a few KiB).
    const int64_t fixed = 1 << 19;
    const Korvane::testing::ScopedDocumentAllowance allowance(fixed);
    const int size = 1 << 19;
    // Loads or Refused pins the outcome; Either leaves it open, and only the peak is checked, plus
    // the warning when the document is refused.
    enum Outcome { Loads, Refused, Either };
    const QByteArray node = "\t<node type=\"36\" id=\"7\" name=\"crate_7\" "
                            "mesh=\"guid://5c0000000000000000000000000000000000b031\">\n"
                            "\t\t<transform>1 0 0 0 0 1 0 0 0 0 1 0 7.25 -7.5 0 1</transform>\n"
                            "\t\t<surface index=\"0\" material=\"guid://5c0000000000000000000000000000000000b021\"/>\n"
                            "\t</node>\n";
    // A single empty element with 200 attributes, so attributes rather than elements fill the
    // document.
    QByteArray attributes = "<a";
    for (int i = 0; i < 200; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"0\"";
    attributes += "/>";
    const struct
    {
        const char *name;
        QByteArray text;
        Outcome outcome;
    } shapes[] = {
        {"zeros.json", repeated("[", "0,", "0]", size), Refused},
        {"empty_arrays.json", repeated("[", "[],", "[]]", size), Either},
        {"empty_objects.json", repeated("[", "{},", "{}]", size), Either},
        {"small_objects.json", repeated("[", "{\"a\":0},", "{}]", size), Either},
        {"short_strings.json", repeated("[", "\"\",", "\"\"]", size), Either},
        {"nested_arrays.json", repeated("[", QByteArray("[").repeated(1000) + QByteArray("]").repeated(1000) + ",", "0]", size),
         Refused},
        {"manifest.json", repeated("{\"assets\": [", "{\"path\": \"/data/textures/wood.png\", \"source_runtime_id\": "
                                                   "\"5c0000000000000000000000000000000000b001\"},", "{}]}", size),
         Loads},
        {"empty_elements.xml", repeated("<w>", "<a/>", "</w>", size), Refused},
        {"attributes.xml", repeated("<w>", attributes, "</w>", size), Loads},
        {"deep.xml", repeated("<w>", QByteArray("<a>").repeated(1000) + QByteArray("</a>").repeated(1000), "</w>", size),
         Either},
        {"texts.xml", repeated("<w>", "<a>x</a>", "</w>", size), Loads},
        {"mixed.xml", repeated("<w><a>", "x<b/>", "</a></w>", size), Either},
        {"meshes.world", repeated("<world version=\"2.19.0.3\">\n", node, "</world>\n", size), Loads},
    };
    QTemporaryDir dir;
    for (const auto &shape : shapes) {
        SCOPED_TRACE(shape.name);
        const std::string path = dir.filePath(shape.name).toStdString();
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(shape.text) == shape.text.size());
        file.close();
        // The extension picks the reader: .json files go to Json, and all others, .world included,
        // to Xml.
        const bool json = QByteArray(shape.name).endsWith(".json");
        LogCapture log;
        bool loaded = false;
        const int64_t peak = heapPeakOf([&] {
            loaded = json ? Json::create()->load(path.c_str()) : Xml::create()->load(path.c_str());
        });
        // For a 524287-byte document the bound is 16 * 524287 + 524288 = 8912880 bytes, and the
        // next check allows 64 KiB more for buffers the reader does not count.
        const int64_t bound = 16 * int64_t(shape.text.size()) + fixed;
        EXPECT_GT(peak, shape.text.size()) << "the file's bytes are read whole";
        EXPECT_LE(peak, bound + (64 << 10)) << "peak " << peak << " is " << double(peak) / shape.text.size() << " times";
        if (shape.outcome != Either) {
            EXPECT_EQ(loaded, shape.outcome == Loads);
        }
        if (!loaded) {
            // The warning gives the bound minus the file in whole MiB, rounded down by the shift.
            // For 524287 bytes, (8912880 - 524287) >> 20 = 8388593 >> 20 = 7.
            const std::string line = std::string(json ? "Json::load(): its values" : "Xml::load(): its elements")
                                     + " would take more than " + std::to_string((bound - shape.text.size()) >> 20)
                                     + " MiB of memory, the most for a document of "
                                     + std::to_string(shape.text.size()) + " bytes in \"" + path + "\" file\n";
            EXPECT_EQ(log.texts(Korvane::Log::Warning), std::vector<std::string>{line});
        }
    }
}

} // namespace
