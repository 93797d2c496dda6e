#include <korvane/KorvaneThread.h>
#include <korvane/KorvaneVector.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Korvane::Log;
using Korvane::testing::LogCapture;
using Korvane::testing::ScopedFailingAllocation;
using Korvane::testing::ScopedQtMessagesTakeMemory;
using Korvane::testing::Shortage;
using Korvane::testing::ShortThreads;

// What a body throws ends in it, told by one error line that begins with the subject; running
// out of memory is told while memory is still out and a Qt message would need it.
TEST(RunThreadBody, WhatTheBodyThrows_EndsThereWithOneLine)
{
    struct Case
    {
        const char *name;
        std::function<void()> body;
        bool memory_out;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"returns", [] {}, false, {}},
        {"memory runs out",
         [] {
             Korvane::Vector<int> values;
             values.resize(64);
         },
         true,
         {"Saver: an image ran out of memory\n"}},
        {"an exception", [] { throw std::runtime_error("disk full"); }, false,
         {"Saver: an image failed with an exception: disk full\n"}},
        {"anything else", [] { throw 42; }, false, {"Saver: an image failed with an unknown exception\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LogCapture log;
        const ScopedQtMessagesTakeMemory messages;
        std::unique_ptr<ScopedFailingAllocation> failing;
        if (c.memory_out)
            failing = std::make_unique<ScopedFailingAllocation>(0, Shortage::Lasting, ShortThreads::Calling);
        EXPECT_EQ(Korvane::runThreadBody("Saver: an image", c.body), c.lines.empty());
        failing.reset();
        EXPECT_EQ(log.texts(Log::Error), c.lines);
    }
}
