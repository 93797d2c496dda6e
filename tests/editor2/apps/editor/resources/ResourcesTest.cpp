/*
 * Checks the files embedded as Qt resources. A table of folders and file names lists every file
 * expected. One test opens each listed file with the Qt class that reads its kind, and another
 * requires each folder to hold exactly the listed files. The remaining tests pin properties that
 * the users of these files depend on: picture sizes and alpha, the font families, zlib compression
 * of the text files, and that the double-slash spelling of a resource path opens the same files.
 */
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QResource>
#include <QTranslator>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A resource folder path without a trailing slash, plus the plain names of the files directly in
// it.
struct Folder
{
    const char *path;
    std::vector<const char *> files;
};

// Every embedded file the editor and the editor-core library load by path.
const std::vector<Folder> FOLDERS = {
    {":/fonts",
     {"Roboto-Regular.ttf", "Roboto-Light.ttf"}},
    {":/images",
     {"accordion-caret-bottom.png", "accordion-caret-right.png", "action_edit.png", "action_material_clone.png",
      "action_material_inherit.png", "action_propertie_clone.png", "action_propertie_inherit.png",
      "background.png", "editor_icon.png", "grey_star.png", "help_icon.png", "icon_add.png",
      "icon_ambient_occlusion.png", "icon_blur.png", "icon_brush.png", "icon_burger.png", "icon_clone.png",
      "icon_color_picker.png", "icon_curvature.png", "icon_delete_cross.png", "icon_delete_trash.png",
      "icon_dice.png", "icon_down.png", "icon_eraser.png", "icon_fill.png", "icon_filter.png",
      "icon_flashlight.png", "icon_folder.png", "icon_gear_small.png", "icon_geometry_data.png",
      "icon_go_to_asset.png", "icon_gradient.png", "icon_hierarhy_close.png", "icon_hierarhy_open.png",
      "icon_human_run.png", "icon_invert.png", "icon_leaks.png", "icon_left.png", "icon_line.png",
      "icon_lock_off.png", "icon_lock_on.png", "icon_rectangle.png", "icon_replace_color.png", "icon_revert.png",
      "icon_right.png", "icon_roller.png", "icon_saturation.png", "icon_script.png",
      "icon_script_children_only.png", "icon_script_with_children.png", "icon_select.png", "icon_stamp.png",
      "icon_stroke_default.png", "icon_subtract.png", "icon_up.png", "icons_brightness.png", "icons_contrast.png",
      "icons_eye_off.png", "icons_eye_on.png", "icons_flowmap.png", "icons_pencil.png", "icons_smudge.png",
      "korvane2_logo.png", "pause.png", "play.png", "processing_icon.gif", "processing_icon.png",
      "splashscreen_editor.png", "stop.png", "symbol.svg", "treemap_colors.png"}},
    {":/images/assets",
     {"file_anim.png", "file_bitmask.png", "file_cfg.png", "file_csharp.png", "file_empty.png", "file_font.png",
      "file_landscape_map.png", "file_launch_settings.png", "file_material.png", "file_material_graph.png",
      "file_material_subgraph.png", "file_package.png", "file_physics_settings.png", "file_property.png",
      "file_render_settings.png", "file_script.png", "file_sound.png", "file_sound_settings.png",
      "file_splinegraph.png", "file_terravok.png", "file_texture.png", "file_track.png", "file_video.png",
      "file_world.png", "folder.png", "folder_configs.png", "folder_configs_empty.png", "folder_configs_home.png",
      "folder_configs_home_empty.png", "folder_configs_warning.png", "folder_coral.png", "folder_coral_empty.png",
      "folder_core.png", "folder_core_empty.png", "folder_core_home.png", "folder_empty.png", "folder_home.png",
      "folder_mount.png", "folder_mount_empty.png", "folder_mount_empty_lock.png", "folder_mount_link.png",
      "folder_mount_link_lock.png", "folder_mount_lock.png", "package.png", "search.png", "too_large_mesh.png",
      "too_large_texture.png"}},
    {":/images/brush",
     {"brush_circle_sprite.png", "brush_square_sprite.png", "mode_heights.png", "mode_mask.png"}},
    {":/images/help_window",
     {"button_discord_blue.png", "button_discord_green.png", "button_docs_blue.png", "button_docs_green.png",
      "button_forum_blue.png", "button_forum_green.png", "button_start_blue.png", "button_start_green.png",
      "button_video_blue.png", "button_video_green.png"}},
    {":/images/mods",
     {"icon_cluster_mode.png", "icon_clutter_mode.png", "icon_landscape_layer_mode.png", "icon_object_mode.png",
      "icon_terrain_global_mode.png", "texture_paint_mode.png"}},
    {":/images/nodes",
     {"DecalMesh.png", "DecalOrtho.png", "DecalProj.png", "DefaultType.png", "FieldAnimation.png",
      "FieldHeight.png", "FieldShoreline.png", "FieldSpacer.png", "FieldWeather.png", "GeodeticPivot.png",
      "LandscapeLayerMap.png", "LightEnvironmentProbe.png", "LightOmni.png", "LightPlanarProbe.png",
      "LightProj.png", "LightVoxelProbe.png", "LightWorld.png", "NavigationMesh.png", "NavigationSector.png",
      "NodeDummy.png", "NodeExtern.png", "NodeLayer.png", "NodeReference.png", "NodeReference_editable.png",
      "NodeTrigger.png", "ObjectBillboards.png", "ObjectCloudLayer.png", "ObjectDummy.png", "ObjectDynamic.png",
      "ObjectExtern.png", "ObjectGrass.png", "ObjectGui.png", "ObjectGuiMesh.png", "ObjectLandscapeTerrain.png",
      "ObjectMeshCluster.png", "ObjectMeshClutter.png", "ObjectMeshDynamic.png", "ObjectMeshSkinned.png",
      "ObjectMeshStatic.png", "ObjectParticles.png", "ObjectSky.png", "ObjectTerrain.png",
      "ObjectTerrainGlobal.png", "ObjectText.png", "ObjectVolumeBox.png", "ObjectVolumeOmni.png",
      "ObjectVolumeProj.png", "ObjectVolumeSphere.png", "ObjectWaterGlobal.png", "ObjectWaterMesh.png",
      "ObstacleBox.png", "ObstacleCapsule.png", "ObstacleSphere.png", "ParticlesFieldDeflector.png",
      "ParticlesFieldSpacer.png", "PhysicalForce.png", "PhysicalNoise.png", "PhysicalTrigger.png",
      "PhysicalWater.png", "PhysicalWind.png", "PlayerActor.png", "PlayerDummy.png", "PlayerPersecutor.png",
      "PlayerSpectator.png", "SoundReverb.png", "SoundSource.png", "UnknownType.png", "WorldClutter.png",
      "WorldExpression.png", "WorldExtern.png", "WorldOccluder.png", "WorldOccluderMesh.png",
      "WorldSplineGraph.png", "WorldSwitcher.png", "WorldTransformBone.png", "WorldTransformPath.png",
      "WorldTrigger.png"}},
    {":/images/tools",
     {"icon_drop_to_ground.png", "icon_gear.png", "icon_play_game.png", "icon_play_particles.png",
      "icon_play_physics.png", "icon_play_sound.png", "icon_rotate.png", "icon_scale.png", "icon_select.png",
      "icon_snap_to_surface.png", "icon_snapping_rotate.png", "icon_snapping_scale.png",
      "icon_snapping_translate.png", "icon_translate.png"}},
    {":/presets",
     {"korvane2.preset", "korvane2 QWERTZ.preset", "korvane2 AZERTY.preset", "3dsmax.preset"}},
    {":/qdarkstyle",
     {"style.qss"}},
    {":/qss_icons/rc",
     {"Hmovetoolbar.png", "Hsepartoolbar.png", "Vmovetoolbar.png", "Vsepartoolbar.png", "arrows_for_slider.png",
      "arrows_for_slider_light.png", "branch_closed-on.png", "branch_closed.png", "branch_open-on.png",
      "branch_open.png", "checkbox_checked.png", "checkbox_checked_disabled.png", "checkbox_checked_focus.png",
      "checkbox_indeterminate.png", "checkbox_indeterminate_focus.png", "checkbox_not_state.png",
      "checkbox_not_state_focus.png", "checkbox_unchecked.png", "checkbox_unchecked_disabled.png",
      "checkbox_unchecked_focus.png", "close-hover.png", "close-pressed.png", "close.png", "close_btn.png",
      "close_btn_black.png", "close_btn_dark_gray.png", "close_btn_gray.png", "down_arrow.png",
      "down_arrow_disabled.png", "left_arrow.png", "left_arrow_disabled.png", "radio_checked.png",
      "radio_checked_disabled.png", "radio_checked_focus.png", "radio_unchecked.png",
      "radio_unchecked_disabled.png", "radio_unchecked_focus.png", "right_arrow.png", "right_arrow_disabled.png",
      "sizegrip.png", "stylesheet-branch-end.png", "stylesheet-branch-more.png", "stylesheet-vline.png",
      "tab_close_normal.png", "tab_close_normal.svg", "tab_close_over.png", "tab_close_over.svg",
      "tab_close_press.png", "tab_close_press.svg", "transparent.png", "undock.png", "up_arrow.png",
      "up_arrow_disabled.png"}},
    {":/translations",
     {"de.qm", "ru.qm", "zh.qm"}},
};

// Joins with one slash. For example, ":/presets" and "korvane2 QWERTZ.preset" give
// ":/presets/korvane2 QWERTZ.preset", with the space kept. The file name is taken as UTF-8 and the
// folder as Latin-1.
QString filePath(const Folder &folder, const char *file)
{
    return QString::fromLatin1(folder.path) + QLatin1Char('/') + QString::fromUtf8(file);
}

// Whether the file opens the way its users open it.
::testing::AssertionResult loads(const QString &path)
{
    // The check is chosen by extension. Pictures must decode both as a QImage and as a QIcon. A
    // GIF must be an animation of at least two frames whose first frame decodes.
    if (path.endsWith(".png") || path.endsWith(".svg")) {
        const QImage image(path);
        if (image.isNull() || QIcon(path).isNull())
            return ::testing::AssertionFailure() << "not an image";
    } else if (path.endsWith(".gif")) {
        QImageReader reader(path);
        // imageCount below two fails a GIF that decodes but holds a single frame.
        if (!reader.supportsAnimation() || reader.imageCount() < 2 || reader.read().isNull())
            return ::testing::AssertionFailure() << "not an animation";
    } else if (path.endsWith(".ttf")) {
        // addApplicationFont returns -1 when the data is not a usable font.
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            return ::testing::AssertionFailure() << "not a font";
        // The font is removed again, so this check leaves the application font database as it
        // found it.
        QFontDatabase::removeApplicationFont(id);
    } else if (path.endsWith(".qm")) {
        QTranslator translator;
        // isEmpty is true when the catalogue holds no translations, so a file that loads but is
        // empty still fails.
        if (!translator.load(path) || translator.isEmpty())
            return ::testing::AssertionFailure() << "not a catalogue";
    } else if (path.endsWith(".preset")) {
        QFile file(path);
        // Malformed JSON yields a null document whose isObject is false, so both a parse error and
        // a top-level array fail here.
        if (!file.open(QIODevice::ReadOnly) || !QJsonDocument::fromJson(file.readAll()).isObject())
            return ::testing::AssertionFailure() << "not a JSON object";
    } else {
        // Any other kind, such as the stylesheet, only has to open and be non-empty.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
            return ::testing::AssertionFailure() << "empty";
    }
    return ::testing::AssertionSuccess();
}

TEST(EmbeddedResources, EveryListedFile_Loads)
{
    // The full path is printed with each failure, since one test covers every file.
    for (const Folder &folder : FOLDERS) {
        for (const char *file : folder.files)
            EXPECT_TRUE(loads(filePath(folder, file))) << filePath(folder, file).toStdString();
    }
}

TEST(EmbeddedResources, EachFolder_HoldsExactlyTheListedFiles)
{
    for (const Folder &folder : FOLDERS) {
        QStringList expected;
        for (const char *file : folder.files)
            expected.append(QString::fromUtf8(file));
        // QDir::Files lists only files. Subfolders such as ":/images/assets" therefore do not
        // count against ":/images", and each has its own row in the table.
        QStringList actual = QDir(QString::fromLatin1(folder.path)).entryList(QDir::Files);
        // Both lists are sorted because neither the directory listing nor the table promises an
        // order. Any extra or missing file then shows up as a mismatch.
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual, expected) << folder.path;
    }
}

TEST(EmbeddedResources, PicturesWithAStatedSize_HaveIt)
{
    // Exact pixel sizes, so a replaced picture at another resolution fails here.
    EXPECT_EQ(QImage(":/images/editor_icon.png").size(), QSize(128, 128));
    EXPECT_EQ(QImage(":/images/splashscreen_editor.png").size(), QSize(960, 540));
}

TEST(EmbeddedResources, OpaquePictures_StoredWithoutAlpha)
{
    // The splash reads without alpha and is drawn as read; the icon has transparent parts.
    EXPECT_FALSE(QImage(":/images/splashscreen_editor.png").hasAlphaChannel());
    // The icon is the opposite case: it must keep its alpha channel.
    EXPECT_TRUE(QImage(":/images/editor_icon.png").hasAlphaChannel());
}

TEST(EmbeddedResources, Fonts_ProvideTheFamiliesWidgetsAskFor)
{
    // Both faces register under the same family name. They are not removed afterwards, and the
    // QFontInfo check below relies on that.
    for (const char *path : {":/fonts/Roboto-Regular.ttf", ":/fonts/Roboto-Light.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(path);
        ASSERT_GE(id, 0) << path;
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList({"Roboto"})) << path;
    }
    // The light face also answers to its own family name, which the splash's notice line uses.
    const QFontInfo light(QFont("Roboto Light", 11));
    EXPECT_EQ(light.family(), "Roboto Light");
    EXPECT_EQ(light.styleName(), "Light");
}

TEST(EmbeddedResources, TextStoredCompressed_ReadsBackAsText)
{
    // These four files must be stored zlib-compressed inside the resource data.
    for (const char *path : {":/qdarkstyle/style.qss", ":/presets/korvane2.preset", ":/presets/3dsmax.preset",
                             ":/translations/de.qm"}) {
        EXPECT_EQ(QResource(path).compressionAlgorithm(), QResource::ZlibCompression) << path;
    }
    // QFile decompresses transparently, so the compressed files still read back as plain text.
    QFile sheet(":/qdarkstyle/style.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sheet.readAll().contains("QWidget {"));
    QFile preset(":/presets/korvane2.preset");
    ASSERT_TRUE(preset.open(QIODevice::ReadOnly));
    EXPECT_TRUE(preset.readAll().startsWith("{"));
}

TEST(EmbeddedResources, DoubleSlashPresetPath_NamesTheSameFile)
{
    // Qt treats "://" and ":/" as the same resource root. The shortcut manager is given the
    // double-slash form, so that form is tested directly.
    QFile doubled("://presets/korvane2.preset");
    QFile single(":/presets/korvane2.preset");
    ASSERT_TRUE(doubled.open(QIODevice::ReadOnly));
    ASSERT_TRUE(single.open(QIODevice::ReadOnly));
    EXPECT_EQ(doubled.readAll(), single.readAll());
    // Listing through the double-slash folder finds the same four presets.
    EXPECT_EQ(QDir("://presets/").entryList(QDir::Files).size(), 4);
}

} // namespace
