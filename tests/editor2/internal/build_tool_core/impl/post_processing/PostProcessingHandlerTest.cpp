/*
 * Tests PostProcessingHandler: the order in which queued operations run, operations queued while
 * the queue is running, and the assertion on an empty operation.
 */
#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(PostProcessingHandler, OperationAddedWhileRunning_NotRunAndTheQueueEndsEmpty)
{
    build::PostProcessingHandler handler;
    QStringList ran;
    handler.add([&ran] { ran << "A"; });
    handler.add([&] {
        ran << "B";
        handler.add([&ran] { ran << "late"; });
    });

    handler.run();
    handler.run();

    // The operations run last-added first. "late", queued while B was running, is run neither by
    // the first run() nor by the second, so it is dropped and the queue ends empty.
    EXPECT_EQ(ran, (QStringList{"B", "A"}));
}

TEST(PostProcessingHandlerDeathTest, EmptyOperation_HardAssertion)
{
    EXPECT_DEATH(
        {
            build::PostProcessingHandler handler;
            handler.add(nullptr);
        },
        "ASSERTION FAILED: operation_fn");
}

} // namespace
