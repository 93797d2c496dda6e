/*
 * Reads the four embedded shortcut presets as JSON and checks their content without the shortcut
 * manager. readPreset parses each file's name and controls rows into a map from action name to
 * Binding, and also keeps the rows' file order. The tests check each file's name, row count,
 * sorted order and value ranges, and that together the files use exactly ALL_ACTIONS. They also
 * pin several default rows and describe how the QWERTZ and AZERTY files differ from the default,
 * using actions() and differences().
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace {

// Every action that one of the four presets binds.
const QSet<QString> ALL_ACTIONS = {
    "KeyLeft", "KeyRight", "KorvaneEditor.Preview.Focus", "add_editor_viewport_window", "add_parameters_window",
    "apply_snap_to_surface", "brush_decrease", "brush_decrease_h_opacity", "brush_decrease_step",
    "brush_decrease_t_opacity", "brush_draw", "brush_enable_brush", "brush_enable_erase", "brush_enable_invert",
    "brush_enable_select", "brush_enable_smooth", "brush_increase", "brush_increase_h_opacity",
    "brush_increase_step", "brush_increase_t_opacity", "brush_pick", "camera_decrease_speed",
    "camera_decrease_speed_n", "camera_decrease_speed_t", "camera_flashlight_switch", "camera_increase_speed",
    "camera_increase_speed_n", "camera_increase_speed_t", "camera_speed_1", "camera_speed_2", "camera_speed_3",
    "camera_speed_switch", "cancel_snap_to_surface", "change_direction", "clone_move", "clone_move_repeat",
    "clone_nodes", "clone_spline_objects", "close_editor", "close_editor_viewport_window", "cluster_paint_draw",
    "cluster_paint_enable_erase", "cluster_paint_enable_replace", "cluster_paint_mode",
    "cluster_paint_radius_decrease", "cluster_paint_radius_decrease_step", "cluster_paint_radius_increase",
    "cluster_paint_radius_increase_step", "clutter_mask_paint_mode", "convert_into_node_reference", "copy_nodes",
    "curve_editor_focus", "curve_editor_key_delete", "curve_editor_redo", "curve_editor_undo", "decrease_offset",
    "delete_nodes", "delete_spline_objects", "dolly", "drop_node_to_ground", "focus_node", "focus_node_bound_based",
    "group_nodes", "increase_offset", "invert_selection", "invert_snap_controls", "landscape_paint_mode",
    "make_parent_materials", "make_parent_nodes", "make_parent_properties", "manipulator_basis",
    "manipulator_pivot", "manipulator_rotator", "manipulator_scaler", "manipulator_selector",
    "manipulator_translator", "material_graph_copy", "material_graph_delete", "material_graph_duplicate",
    "material_graph_paste", "materials_reload", "move_backward", "move_crouch", "move_forward",
    "move_ignore_hierarchy", "move_jump", "move_left", "move_right", "move_run", "move_to_camera", "next_node_kb",
    "next_node_m", "object_mode", "off_post_buffer", "open_documentation", "orbit", "paste_nodes",
    "previous_node_kb", "previous_node_m", "push_down", "push_left", "push_right", "push_up", "redo",
    "repeat_clone_nodes", "reset_editor_selection", "reset_focus", "reset_offset", "reset_selection",
    "reset_windows_layout", "roll_left", "roll_right", "select_all", "select_segments", "select_segments_cross",
    "selection", "selection_exclude", "selection_extend", "set_relative_transform", "show_final_image",
    "show_post_deferred_albedo", "show_post_deferred_normal", "show_post_deferred_scene_depth", "show_unlit",
    "snap_by_angle_mode", "snap_by_grid_mode", "snap_by_scale_mode", "snap_to_surface", "start_instance",
    "switch_profiler_mode", "terrain_global_paint_mode", "terravok_redo", "terravok_undo",
    "texture_paint_angle_dec", "texture_paint_angle_inc", "texture_paint_blur", "texture_paint_brush",
    "texture_paint_draw", "texture_paint_draw_second", "texture_paint_erase", "texture_paint_mode",
    "texture_paint_opacity_dec", "texture_paint_opacity_inc", "texture_paint_pick_data", "texture_paint_radius_dec",
    "texture_paint_radius_decrease_step", "texture_paint_radius_inc", "texture_paint_radius_increase_step",
    "texture_paint_switch_colors", "toggle_assembly_window", "toggle_asset_browser_window", "toggle_bones",
    "toggle_cleaner_window", "toggle_content_profiler_window", "toggle_engine_viewport_window", "toggle_fps",
    "toggle_icons_decals", "toggle_icons_effects", "toggle_icons_geodetics", "toggle_icons_lights",
    "toggle_icons_nodes", "toggle_icons_objects", "toggle_icons_paths", "toggle_icons_players",
    "toggle_icons_sounds", "toggle_icons_worlds", "toggle_landscape_terrain_vt_streaming",
    "toggle_material_hierarchy_window", "toggle_objects_bounds", "toggle_objects_wireframe", "toggle_physics_gizmo",
    "toggle_property_hierarchy_window", "toggle_render_buffers", "toggle_selected_node_info",
    "toggle_settings_window", "toggle_skinned_mesh_world_visualizer", "toggle_texture_profiler_window",
    "toggle_tracker_window", "toggle_triangles", "toggle_unlit_final_image", "toggle_visualizer",
    "toggle_world_hierarchy_window", "track", "two_side_resize", "undo", "unparent_materials", "unparent_nodes",
    "unparent_properties", "use_manipulator", "viewport_context_menu", "viewport_context_menu_create_node",
    "world_close", "world_create", "world_open", "world_pause", "world_reload", "world_save", "world_save_as",
    "zoom_in", "zoom_out"};
// Bound by the AZERTY preset alone.
const QSet<QString> AZERTY_ONLY = {
    "KorvaneEditor.Preview.Focus", "brush_decrease_step", "brush_increase_step",
    "cluster_paint_radius_decrease_step", "cluster_paint_radius_increase_step", "terrain_global_paint_mode",
    "terravok_redo", "terravok_undo", "texture_paint_radius_decrease_step", "texture_paint_radius_increase_step",
    "toggle_content_profiler_window"};

// One row's four integer fields, zero by default. Equality compares all four, and the differences
// and pinned-row checks depend on it.
struct Binding
{
    int button = 0;
    int key = 0;
    int modifier = 0;
    int wheel = 0;

    // No operator!= exists, so callers write !(a == b).
    bool operator==(const Binding &other) const
    {
        return button == other.button && key == other.key && modifier == other.modifier && wheel == other.wheel;
    }
};

// controls is a std::map and so iterates sorted by name. order keeps the names in file order,
// which is what the sorting check needs.
struct Preset
{
    QString name;
    QStringList order;
    std::map<QString, Binding> controls;
};

// Opens through the same double-slash path the manager uses. It checks with EXPECT because ASSERT
// cannot be used in a function returning a value. A file that fails to open or parse gives an
// empty root, so a Preset with no name and no rows, which later checks then flag.
Preset readPreset(const QString &file)
{
    QFile preset("://presets/" + file);
    EXPECT_TRUE(preset.open(QIODevice::ReadOnly)) << file.toStdString();
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(preset.readAll(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << file.toStdString();
    Preset result;
    result.name = root.value("name").toString();
    for (const QJsonValue &value : root.value("controls").toArray()) {
        const QJsonObject row = value.toObject();
        // QJsonObject::keys returns the keys sorted, so every row must have exactly these five
        // keys, no more and no fewer.
        EXPECT_EQ(row.keys(), QStringList({"button", "key", "modifier", "name", "wheel"})) << file.toStdString();
        const QString name = row.value("name").toString();
        // toInt(-1) turns a missing or non-integer field into -1, which the range checks in the
        // first test reject.
        const Binding binding{row.value("button").toInt(-1), row.value("key").toInt(-1),
                              row.value("modifier").toInt(-1), row.value("wheel").toInt(-1)};
        // emplace does not overwrite. A repeated name returns false and is flagged, and the first
        // binding is kept.
        EXPECT_TRUE(result.controls.emplace(name, binding).second) << name.toStdString() << " twice";
        // Appended even for a duplicate, so order can hold more names than controls.
        result.order.append(name);
    }
    return result;
}

// The actions bound differently in `b`, among those both bind.
QSet<QString> differences(const Preset &a, const Preset &b)
{
    // Only actions that a binds are visited, so actions bound by b alone, such as AZERTY_ONLY,
    // never appear in the result.
    QSet<QString> changed;
    for (const auto &[name, binding] : a.controls) {
        const auto other = b.controls.find(name);
        if (other != b.controls.end() && !(other->second == binding))
            changed.insert(name);
    }
    return changed;
}

// Only the names are kept, so two presets compare equal here even when their bindings differ.
QSet<QString> actions(const Preset &preset)
{
    QSet<QString> names;
    for (const auto &entry : preset.controls)
        names.insert(entry.first);
    return names;
}

TEST(ShortcutPresets, Files_HaveTheirNamesCountsAndKnownActions)
{
    const struct
    {
        const char *file;
        const char *name;
        size_t count;
    } presets[] = {{"korvane2.preset", "KORVANE 2", 189},
                   {"korvane2 QWERTZ.preset", "KORVANE 2 QWERTZ", 189},
                   {"korvane2 AZERTY.preset", "KORVANE 2 AZERTY", 198},
                   {"3dsmax.preset", "3ds Max", 61}};
    QSet<QString> used;
    for (const auto &expected : presets) {
        const Preset preset = readPreset(expected.file);
        EXPECT_EQ(preset.name, expected.name);
        EXPECT_EQ(preset.controls.size(), expected.count) << expected.file;
        QStringList sorted = preset.order;
        sorted.sort();
        // QStringList::sort is case-sensitive by default, so upper-case names such as "KeyLeft"
        // must come before lower-case ones.
        EXPECT_EQ(preset.order, sorted) << expected.file << ": rows out of order";
        for (const auto &[name, binding] : preset.controls) {
            EXPECT_TRUE(ALL_ACTIONS.contains(name)) << expected.file << ": " << name.toStdString();
            // button may use only its low four bits (0 to 15). modifier may combine only 1, 2, 4
            // and 32, so 33 passes and 8 fails.
            EXPECT_TRUE(binding.button >= 0 && (binding.button & ~15) == 0) << name.toStdString();
            EXPECT_TRUE(binding.key >= 0 && binding.key <= 88) << name.toStdString();
            EXPECT_TRUE(binding.modifier >= 0 && (binding.modifier & ~(1 | 2 | 4 | 32)) == 0) << name.toStdString();
            EXPECT_TRUE(binding.wheel >= 0 && binding.wheel <= 4) << name.toStdString();
            used.insert(name);
        }
    }
    // The union over all four files must equal ALL_ACTIONS, so the table lists no action that no
    // preset uses.
    EXPECT_EQ(used, ALL_ACTIONS);
}

TEST(ShortcutPresets, Default_PinnedRows)
{
    const Preset preset = readPreset("korvane2.preset");
    // Fields go in declaration order: button, key, modifier, wheel. So {0, 0, 33, 1} is modifier
    // 33 with wheel 1 and no key.
    const std::map<QString, Binding> pinned = {
        {"brush_enable_brush", {0, 64, 0, 0}}, {"camera_increase_speed", {0, 0, 33, 1}},
        {"reset_offset", {2, 0, 0, 0}},        {"orbit", {1, 0, 4, 0}},
        {"undo", {0, 60, 2, 0}},               {"redo", {0, 37, 2, 0}}};
    for (const auto &[name, binding] : pinned) {
        // The count is checked first, because at() throws on a missing name.
        ASSERT_EQ(preset.controls.count(name), 1u) << name.toStdString();
        EXPECT_TRUE(preset.controls.at(name) == binding) << name.toStdString();
    }
}

TEST(ShortcutPresets, Qwertz_SameActionsThreeRebound_UndoAndRedoSwapped)
{
    const Preset base = readPreset("korvane2.preset");
    const Preset qwertz = readPreset("korvane2 QWERTZ.preset");
    // QWERTZ binds the same actions as the default; exactly three of its bindings differ, and the
    // keys of undo and redo are exchanged.
    EXPECT_EQ(actions(qwertz), actions(base));
    EXPECT_EQ(differences(base, qwertz), QSet<QString>({"undo", "redo", "brush_enable_invert"}));
    EXPECT_EQ(qwertz.controls.at("undo").key, base.controls.at("redo").key);
    EXPECT_EQ(qwertz.controls.at("redo").key, base.controls.at("undo").key);
}

TEST(ShortcutPresets, Azerty_ElevenMoreTwoFewerFiveRebound)
{
    const Preset base = readPreset("korvane2.preset");
    const Preset azerty = readPreset("korvane2 AZERTY.preset");
    // AZERTY adds the eleven AZERTY_ONLY actions, drops two others and rebinds five that both
    // share. The counts agree: 189 + 11 - 2 = 198.
    EXPECT_EQ(actions(azerty) - actions(base), AZERTY_ONLY);
    EXPECT_EQ((actions(base) - actions(azerty)).size(), 2);
    EXPECT_EQ(differences(base, azerty).size(), 5);
}

} // namespace
