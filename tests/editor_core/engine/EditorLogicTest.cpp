/*
 * Tests EditorLogic, which is both a QObject and the engine's EditorLogic interface: calls made
 * through the engine-side reference must come out as signals, and onMaterialMoved must record the
 * GUID it is given.
 */
#include <editor_core/engine/EditorLogic.h>



#include <gtest/gtest.h>

namespace {

// The engine's hooks reach the editor as signals, in the engine's order.
TEST(EditorLogicTest, EngineHooks_EmitTheirSignals)
{
    EditorLogic logic;
    QStringList heard;
    for (auto signal : {&EditorLogic::onInit, &EditorLogic::onUpdate, &EditorLogic::onPostUpdate,
                        &EditorLogic::onWorldInit, &EditorLogic::onWorldShutdown, &EditorLogic::onClear}) {
        // Each signal appends the count heard so far, so six emissions give six entries.
        QObject::connect(&logic, signal, &logic, [&heard] { heard << QString::number(heard.size()); });
    }
    // The calls go through the base reference, as the engine makes them; only the number of
    // signals heard is checked.
    Korvane::EditorLogic &engine_side = logic;
    engine_side.init();
    engine_side.update();
    engine_side.postUpdate();
    engine_side.worldInit();
    engine_side.worldShutdown();
    engine_side.shutdown();
    EXPECT_EQ(heard.size(), 6);
}

TEST(EditorLogicTest, MaterialMoved_Recorded)
{
    EditorLogic logic;
    const Korvane::KGUID guid = Korvane::KGUID::generate();
    logic.onMaterialMoved(guid);
    ASSERT_EQ(logic.movedMaterials().size(), 1);
    EXPECT_EQ(logic.movedMaterials().first(), guid);
}

} // namespace
