/*
 * Drives the whole editor, started on a copy of the sample with its city world open, through real
 * key presses, clicks, drags and wheel turns, and checks that each shortcut action does what its
 * name says. checks() builds a table from action name to a check that takes a binding, presses it
 * and inspects the result. The tests run those checks over the default preset's bindings, over
 * every loaded preset plus a user preset written to bind the keyboard actions no shipped preset
 * binds, and against the README's list of unsupported actions, which must share no name with the
 * table. Further tests cover a key with no behaviour reaching a text field, Batch Rename with
 * undo, redo and save, the preview Ctrl+S writes, and Ctrl with a Russian layout's letter in the
 * Console.
 */
#include "PresenterFixture.h"

#include <testsupport/ScriptedDialogs.h>
#include <testsupport/ShortcutKeys.h>

#include <editor_core/asset_browser/AssetPickerDialog.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/core/Keyboard.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/properties/FieldsView.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/shortcuts/EditorShortcuts.h>
#include <editor_core/shortcuts/ShortcutManager.h>
#include <editor_core/undo/SetNodeTransformAction.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/viewports/WorldWireframe.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneInput.h>
#include <korvane/KorvaneWorld.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

using Korvane::Input;
using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;
using testsupport::Kind;
using testsupport::qtModifiers;
using KorvaneEditor::Undo;

// The world every test opens, and the world the picker must offer in the world_open check.
const Korvane::KGUID City = presentertest::showcase("a050");
// The preset the freshly started editor has selected; the first test asserts this.
const QString DefaultPreset = QStringLiteral("KORVANE 2");

// A Qt key whose press the editor reads as this engine key.
Qt::Key qtKeyOf(int engine_key)
{
    // Printable keys are tried first and then the special keys from Escape to F35. The first Qt
    // key whose press core::korvaneKey maps to engine_key is returned.
    for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key) {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        if (core::korvaneKey(&event) == engine_key)
            return Qt::Key(key);
    }
    for (int key = Qt::Key_Escape; key <= Qt::Key_F35; ++key) {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        if (core::korvaneKey(&event) == engine_key)
            return Qt::Key(key);
    }
    // Records a failure and returns Key_unknown, so the caller still presses but the test is
    // already failed.
    ADD_FAILURE() << "no Qt key for engine key " << engine_key;
    return Qt::Key_unknown;
}

// The patterns of the README's list of preset actions the editor does not have.
QStringList notSupportedActions()
{
    QFile readme(QStringLiteral(KORVANE_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    QString item;
    bool inside = false;
    // A top-level bullet or a heading starts a new section, and collecting is on only inside the
    // bullet that begins "- Shortcut preset actions". Its wrapped continuation lines are appended
    // without newlines until the next bullet or heading.
    for (const QString &line : QString::fromUtf8(readme.readAll()).split('\n')) {
        if (line.startsWith(QLatin1String("- ")) || line.startsWith('#'))
            inside = line.startsWith(QLatin1String("- Shortcut preset actions"));
        if (inside)
            item += line;
    }
    QStringList patterns;
    // Each backquoted span in that item becomes one pattern.
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (auto it = quoted.globalMatch(item); it.hasNext();)
        patterns.append(it.next().captured(1));
    // An empty list would let every action pass as unlisted, so it fails the test instead.
    EXPECT_FALSE(patterns.isEmpty()) << "the README names them";
    return patterns;
}

bool isListed(const QStringList &patterns, const QString &action)
{
    for (const QString &pattern : patterns) {
        // Each pattern is a shell wildcard anchored to the whole name, e.g. "viewport_*" matches
        // viewport_context_menu but not a name that merely contains it.
        if (QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(pattern)))
                .match(action)
                .hasMatch())
            return true;
    }
    return false;
}

QStringList nodeNames(const KorvaneEditor::SelectorNodes *selected)
{
    QStringList names;
    // A null selector yields an empty list, so a selection that was cleared compares equal to
    // QStringList{}.
    if (selected) {
        for (const Ptr<Node> &node : selected->getNodes())
            names.append(QString::fromUtf8(node->getName()));
    }
    return names;
}

// The whole editor on a copy of the sample with its city open, pressed as a user presses.
class PresenterShortcutsTest : public presentertest::StartedEditorTest
{
protected:
    using Check = std::function<void(const sh::Shortcut &)>;

    void open(const QStringList &options = {})
    {
        ASSERT_TRUE(start(options));
        ASSERT_TRUE(depr::g.world_controls->openWorld(City));
        // Lets events posted while the world opened be handled before any press.
        QCoreApplication::processEvents();
    }

    QWidget *window(const char *name) const { return view_->findChild<QWidget *>(QLatin1String(name)); }
    ViewportWindowScene *scene() const
    {
        const auto scenes = depr::gui.viewports->getScenes(true);
        // The first shown scene, or null when no scene is shown.
        return scenes.empty() ? nullptr : scenes[0];
    }
    // dataPath() ends in a separator, so the file name is appended directly.
    QString worldFile() const { return project_.dataPath() + QStringLiteral("levels/city.world"); }
    QByteArray worldBytes() const
    {
        QFile file(worldFile());
        // An unreadable file yields an empty array, so the contains() checks on it fail instead of
        // crashing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The tests read " * - " in the window title as the unsaved-changes mark.
    bool titleMarked() const { return view_->windowTitle().contains(QLatin1String(" * - ")); }
    static Ptr<Node> node(const char *name) { return World::getNodeByName(name); }
    static void moveTree(double x)
    {
        // Applied through Undo, so it can be undone and marks the world. The undo check expects x
        // = 4 after moving to 7 and undoing, so 4 is where the tree starts.
        Undo::apply(std::make_unique<KorvaneEditor::SetNodeTransformAction>(node("tree"), Korvane::Math::translate({x, 0, 0})));
    }

    void pressKey(const sh::Shortcut &binding)
    {
        // Presses the Qt key that maps to the binding's engine key, with the binding's modifiers,
        // on the main window.
        QTest::keyClick(view_.get(), qtKeyOf(binding.key), qtModifiers(binding.modifiers));
    }
    static Qt::MouseButton button(const sh::Shortcut &binding) { return Qt::MouseButton(binding.buttons); }
    void clickAt(const sh::Shortcut &binding, const QPoint &at)
    {
        QTest::mouseClick(scene(), button(binding), qtModifiers(binding.modifiers), at);
    }
    void dragIn(const sh::Shortcut &binding, const QPoint &from, const QPoint &to)
    {
        ViewportWindowScene *view = scene();
        const Qt::KeyboardModifiers modifiers = qtModifiers(binding.modifiers);
        QTest::mousePress(view, button(binding), modifiers, from);
        // The moves go half way and then to the end. They are built by hand so that buttons()
        // carries the held button between press and release.
        for (const QPoint &pos : {(from + to) / 2, to}) {
            QMouseEvent move(QEvent::MouseMove, pos, view->mapToGlobal(pos), Qt::NoButton, button(binding), modifiers);
            QCoreApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, button(binding), modifiers, to);
    }
    void turnWheel(const sh::Shortcut &binding)
    {
        const QPointF at(20.0, 20.0);
        // wheel == 1 turns one notch (120) one way and any other value one notch the other way.
        QWheelEvent wheel(at, scene()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, binding.wheel == 1 ? 120 : -120),
                          Qt::NoButton, qtModifiers(binding.modifiers), Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scene(), &wheel);
    }
    // Two nodes a click in the viewport finds, with where to click.
    std::vector<std::pair<QString, QPoint>> clickableNodes() const
    {
        std::vector<std::pair<QString, QPoint>> found;
        const ViewportWindowScene *view = scene();
        Korvane::Vector<Ptr<Node>> nodes;
        World::getNodes(nodes);
        // A node counts only when its position projects inside the viewport and
        // WorldWireframe::nodeAt at that point returns that very node, so no other node covers it.
        // The first two found, in World::getNodes order, are kept.
        for (const Ptr<Node> &candidate : nodes) {
            const auto point = view->camera().project(candidate->getWorldPosition(), view->size());
            if (point && view->rect().contains(point->toPoint())
                && WorldWireframe::nodeAt(view->camera(), view->size(), *point).get() == candidate.get())
                found.emplace_back(QString::fromUtf8(candidate->getName()), point->toPoint());
            if (found.size() == 2)
                break;
        }
        EXPECT_EQ(found.size(), 2u);
        return found;
    }
    static QStringList selected() { return nodeNames(KorvaneEditor::Selection::getSelectorNodes()); }
    static const sh::Preset &preset(const QString &name)
    {
        for (const sh::Preset &candidate : depr::g.shortcut_manager->presets()) {
            if (candidate.name == name)
                return candidate;
        }
        // After the failure the first preset is returned, so the caller still gets a valid
        // reference.
        ADD_FAILURE() << "no preset " << name.toStdString();
        return depr::g.shortcut_manager->presets().first();
    }

    // Presses the binding twice: the window shows and hides again, or the other way round.
    Check togglesWindow(const char *name)
    {
        return [this, name](const sh::Shortcut &binding) {
            QWidget *widget = window(name);
            ASSERT_NE(widget, nullptr) << name;
            // The window's starting state is read first, so the check works whether the window
            // starts shown or hidden and leaves it as it was.
            const bool shown = KorvaneEditor::WindowManager::isVisible(widget);
            pressKey(binding);
            EXPECT_EQ(KorvaneEditor::WindowManager::isVisible(widget), !shown) << name;
            pressKey(binding);
            EXPECT_EQ(KorvaneEditor::WindowManager::isVisible(widget), shown) << name;
        };
    }

    // Every action with behaviour in this editor, and how pressing its binding shows it.
    std::map<QString, Check> checks()
    {
        std::map<QString, Check> table;
        table["undo"] = [this](const sh::Shortcut &binding) {
            // The move is the only change, so undoing it also clears the title's mark.
            moveTree(7);
            pressKey(binding);
            EXPECT_EQ(node("tree")->getWorldPosition().x, 4.0);
            EXPECT_FALSE(titleMarked());
        };
        table["redo"] = [this](const sh::Shortcut &binding) {
            moveTree(7);
            Undo::undo();
            pressKey(binding);
            EXPECT_EQ(node("tree")->getWorldPosition().x, 7.0);
            // A final undo puts the tree back where it started for the checks that follow.
            Undo::undo();
        };
        table["world_save"] = [this](const sh::Shortcut &binding) {
            moveTree(3);
            ASSERT_TRUE(titleMarked());
            pressKey(binding);
            EXPECT_FALSE(titleMarked());
            // The saved transform contains the 3 from the move.
            EXPECT_TRUE(worldBytes().contains("0 0 1 0 3 0 0 1</transform>"));
            // The move is undone and saved again, so the file and the mark end as they began.
            Undo::undo();
            pressKey(binding);
        };
        table["world_save_as"] = [this](const sh::Shortcut &binding) {
            // The Save As file dialog is expected and declined; allAnswered() proves the binding
            // opened it.
            dialogs_.expect(Kind::SaveFile, "Save World As").decline();
            pressKey(binding);
            EXPECT_TRUE(dialogs_.allAnswered());
        };
        table["world_open"] = [this](const sh::Shortcut &binding) {
            dialogs_.expect(Kind::Modal, "Open World").onDialog([](QDialog *dialog) {
                auto *picker = dynamic_cast<as::AssetPickerDialog *>(dialog);
                ASSERT_NE(picker, nullptr);
                EXPECT_EQ(picker->picked(), City) << "the open world offered";
                dialog->accept();
            });
            // A reload of the same world is detected by a changed revision, since the path stays
            // the same.
            const uint64_t revision = World::getRevision();
            pressKey(binding);
            EXPECT_TRUE(dialogs_.allAnswered());
            EXPECT_NE(World::getRevision(), revision) << "opened again";
            EXPECT_STREQ(World::getPath(), "levels/city.world");
        };
        table["world_close"] = [this](const sh::Shortcut &binding) {
            pressKey(binding);
            EXPECT_FALSE(World::isLoaded());
            // The city is reopened, so the checks that follow still have a world.
            ASSERT_TRUE(depr::g.world_controls->openWorld(City));
        };
        table["close_editor"] = [this](const sh::Shortcut &binding) {
            bool asked = false;
            const QMetaObject::Connection connection =
                QObject::connect(view_.get(), &View::closeRequest, view_.get(), [&asked](bool *accept) {
                    asked = true;
                    *accept = false;
                });
            pressKey(binding);
            QObject::disconnect(connection);
            EXPECT_TRUE(asked);
            EXPECT_TRUE(view_->isVisible());
        };
        table["toggle_skinned_mesh_world_visualizer"] = [this](const sh::Shortcut &binding) {
            const int helper = EditorShortcuts::HELPER_SKINNED_MESH_WORLD_VISUALIZER;
            const bool shown = depr::g.editor_shortcuts->isHelperGizmoShown(helper);
            pressKey(binding);
            EXPECT_NE(depr::g.editor_shortcuts->isHelperGizmoShown(helper), shown);
        };

        table["toggle_world_hierarchy_window"] = togglesWindow("nodes_w");
        table["toggle_material_hierarchy_window"] = togglesWindow("materials_w");
        table["toggle_property_hierarchy_window"] = togglesWindow("properties_w");
        table["toggle_settings_window"] = togglesWindow("settings_window");
        table["toggle_tracker_window"] = togglesWindow("Tracker");
        table["toggle_cleaner_window"] = togglesWindow("CleanerWindow");
        table["toggle_content_profiler_window"] = togglesWindow("ContentProfiler");
        table["toggle_assembly_window"] = togglesWindow("AssemblyWindow");
        // From hidden, the press shows the profiler on its Textures tab, index 1. On another tab
        // while shown, it switches to Textures and stays visible. On Textures while shown, it
        // hides the profiler.
        table["toggle_texture_profiler_window"] = [this](const sh::Shortcut &binding) {
            QWidget *profiler = window("ContentProfiler");
            ASSERT_NE(profiler, nullptr);
            KorvaneEditor::WindowManager::hide(profiler);
            pressKey(binding);
            ASSERT_TRUE(profiler->isVisible());
            auto *tabs = profiler->findChild<QTabWidget *>();
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Textures");
            tabs->setCurrentIndex(0);
            pressKey(binding);
            EXPECT_TRUE(profiler->isVisible()) << "the surfaces were shown: now the textures are";
            EXPECT_EQ(tabs->currentIndex(), 1);
            pressKey(binding);
            EXPECT_FALSE(profiler->isVisible());
        };
        table["toggle_asset_browser_window"] = [this](const sh::Shortcut &binding) {
            const size_t browsers = depr::g.asset_presenter->getAssetBrowsersIds().size();
            pressKey(binding);
            // Each press opens one more asset browser rather than toggling one.
            EXPECT_EQ(depr::g.asset_presenter->getAssetBrowsersIds().size(), browsers + 1);
        };
        table["toggle_engine_viewport_window"] = [this](const sh::Shortcut &binding) {
            auto *proxy = dynamic_cast<SystemProxyQt *>(Korvane::Engine::get()->getSystemProxy());
            ASSERT_NE(proxy, nullptr);
            const bool shown = proxy->isEngineViewportWindowShown();
            pressKey(binding);
            EXPECT_NE(proxy->isEngineViewportWindowShown(), shown);
            pressKey(binding);
            EXPECT_EQ(proxy->isEngineViewportWindowShown(), shown);
        };
        table["open_documentation"] = [this](const sh::Shortcut &binding) {
            QWidget *help = window("HelpWindow");
            ASSERT_NE(help, nullptr);
            help->hide();
            pressKey(binding);
            EXPECT_TRUE(help->isVisible());
            help->hide();
        };
        table["add_parameters_window"] = [this](const sh::Shortcut &binding) {
            const auto parameters = [this] {
                int count = 0;
                // Counts the FieldsView children whose object name starts with "parameters_"; the
                // bool adds as 0 or 1.
                for (const QWidget *view : view_->findChildren<prop::FieldsView *>())
                    count += view->objectName().startsWith(QLatin1String("parameters_"));
                return count;
            };
            const int before = parameters();
            pressKey(binding);
            EXPECT_EQ(parameters(), before + 1);
        };
        table["add_editor_viewport_window"] = [this](const sh::Shortcut &binding) {
            const int scenes = depr::gui.viewports->getSceneNames().size();
            pressKey(binding);
            EXPECT_EQ(depr::gui.viewports->getSceneNames().size(), scenes + 1);
        };
        table["close_editor_viewport_window"] = [this](const sh::Shortcut &binding) {
            // After this call, the press must leave exactly one shown scene fewer.
            depr::gui.viewports->showScene(QString(), true);
            const size_t shown = depr::gui.viewports->getScenes(true).size();
            pressKey(binding);
            EXPECT_EQ(depr::gui.viewports->getScenes(true).size(), shown - 1);
        };
        table["reset_windows_layout"] = [this](const sh::Shortcut &binding) {
            // Adds a scene first, so the reset must bring the layout back to one scene and one
            // asset browser, including any browser an earlier check opened.
            depr::gui.viewports->showScene(QString(), true);
            pressKey(binding);
            EXPECT_EQ(depr::gui.viewports->getSceneNames().size(), 1);
            EXPECT_EQ(depr::g.asset_presenter->getAssetBrowsersIds().size(), 1u);
        };

        table["orbit"] = [this](const sh::Shortcut &binding) {
            const double yaw = scene()->camera().yaw();
            // A horizontal drag of 80 pixels must change the yaw.
            dragIn(binding, QPoint(100, 100), QPoint(180, 100));
            EXPECT_NE(scene()->camera().yaw(), yaw);
        };
        table["track"] = [this](const sh::Shortcut &binding) {
            const Korvane::Math::dvec3 target = scene()->camera().target();
            dragIn(binding, QPoint(100, 100), QPoint(180, 130));
            EXPECT_FALSE(scene()->camera().target() == target);
        };
        table["dolly"] = [this](const sh::Shortcut &binding) {
            const double distance = scene()->camera().distance();
            // A 60-pixel downward drag must move the camera away from its target.
            dragIn(binding, QPoint(100, 100), QPoint(100, 160));
            EXPECT_GT(scene()->camera().distance(), distance);
        };
        table["zoom_in"] = [this](const sh::Shortcut &binding) {
            const double distance = scene()->camera().distance();
            // The direction comes from the binding's wheel value, so zoom_in and zoom_out share
            // turnWheel.
            turnWheel(binding);
            EXPECT_LT(scene()->camera().distance(), distance);
        };
        table["zoom_out"] = [this](const sh::Shortcut &binding) {
            const double distance = scene()->camera().distance();
            turnWheel(binding);
            EXPECT_GT(scene()->camera().distance(), distance);
        };
        table["selection"] = [this](const sh::Shortcut &binding) {
            // Framing the whole world first puts nodes in view for clickableNodes().
            scene()->frameWorld();
            const auto nodes = clickableNodes();
            ASSERT_EQ(nodes.size(), 2u);
            clickAt(binding, nodes[0].second);
            EXPECT_EQ(selected(), QStringList{nodes[0].first});
        };
        table["selection_extend"] = [this](const sh::Shortcut &binding) {
            scene()->frameWorld();
            const auto nodes = clickableNodes();
            ASSERT_EQ(nodes.size(), 2u);
            // The first node is selected in advance, so the click must add the second node rather
            // than replace the selection.
            KorvaneEditor::Selection::setSelector(
                KorvaneEditor::SelectorNodes::createObjectsSelector({World::getNodeByName(qUtf8Printable(nodes[0].first))}));
            clickAt(binding, nodes[1].second);
            EXPECT_EQ(selected(), (QStringList{nodes[0].first, nodes[1].first}));
        };
        table["selection_exclude"] = [this](const sh::Shortcut &binding) {
            scene()->frameWorld();
            const auto nodes = clickableNodes();
            ASSERT_EQ(nodes.size(), 2u);
            // Both nodes are selected in advance, and clicking the first must leave only the
            // second.
            KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorNodes::createObjectsSelector(
                {World::getNodeByName(qUtf8Printable(nodes[0].first)), World::getNodeByName(qUtf8Printable(nodes[1].first))}));
            clickAt(binding, nodes[0].second);
            EXPECT_EQ(selected(), QStringList{nodes[1].first});
        };
        // The context menu, or its node creation items alone.
        const auto menuItems = [this](const sh::Shortcut &binding) {
            // Opens a context menu at (30, 30) and reads the active popup. When no popup appears,
            // the list is empty and the caller's check fails.
            clickAt(binding, QPoint(30, 30));
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QStringList items;
            if (menu) {
                for (const QAction *action : menu->actions())
                    items.append(action->text());
                // The menu is closed and deferred deletions are flushed, so no popup is left open
                // for the next check.
                menu->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            return items;
        };
        table["viewport_context_menu"] = [menuItems](const sh::Shortcut &binding) {
            const QStringList items = menuItems(binding);
            EXPECT_TRUE(items.contains("Create") && items.contains("Frame World")) << items.join(", ").toStdString();
        };
        table["viewport_context_menu_create_node"] = [menuItems](const sh::Shortcut &binding) {
            const QStringList items = menuItems(binding);
            // The create-node binding must open the creation items alone, without the general
            // menu's Frame World.
            EXPECT_TRUE(items.contains("Node Dummy") && !items.contains("Frame World")) << items.join(", ").toStdString();
        };
        return table;
    }

    // A user's preset that binds every keyboard action of the table, for those no shipped preset
    // binds.
    QString writeEveryActionPreset(const std::map<QString, Check> &table) const
    {
        // Keys are taken in order from three runs, Q to P, A to L and Z to M, so the first action
        // gets KEY_Q, the next the key after it, and so on.
        std::vector<int> keys;
        for (int key = Input::KEY_Q; key <= Input::KEY_P; ++key)
            keys.push_back(key);
        for (int key = Input::KEY_A; key <= Input::KEY_L; ++key)
            keys.push_back(key);
        for (int key = Input::KEY_Z; key <= Input::KEY_M; ++key)
            keys.push_back(key);
        QJsonArray controls;
        size_t next = 0;
        for (const auto &entry : table) {
            // Actions the default preset binds to a mouse button or wheel are skipped; pressing
            // them needs the mouse, which the shipped presets already cover.
            const sh::Shortcut *shipped = preset(DefaultPreset).find(entry.first);
            if (shipped && (shipped->buttons || shipped->wheel))
                continue;
            // Running out of keys fails the test and stops, so no key is reused.
            if (next == keys.size()) {
                ADD_FAILURE() << "more actions than keys";
                break;
            }
            // Each entry uses all three modifiers, with no button and no wheel.
            controls.append(QJsonObject{{"name", entry.first}, {"key", keys[next++]},
                                        {"modifier", sh::MODIFIER_CTRL | sh::MODIFIER_ALT | sh::MODIFIER_SHIFT},
                                        {"button", 0}, {"wheel", 0}});
        }
        // Written inside the fixture's temporary folder, which lives as long as the test.
        const QString path = config_folder_.filePath(QStringLiteral("every_action.preset"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"name", "Every Action"}, {"controls", controls}}).toJson());
        return path;
    }

    QTemporaryDir config_folder_;
    testsupport::ScriptedDialogs dialogs_;
};

} // namespace

// Every action the default preset binds either does what it names when its binding is pressed,
// or the README lists it among the actions the editor does not have; never both.
TEST_F(PresenterShortcutsTest, DefaultPreset_EveryBoundActionActsOrIsListedAsNotSupported)
{
    open();
    const std::map<QString, Check> table = checks();
    // No action in the table may also appear in the README's list.
    const QStringList not_supported = notSupportedActions();
    for (const auto &entry : table)
        EXPECT_FALSE(isListed(not_supported, entry.first)) << entry.first.toStdString() << " acts, yet is listed";

    ASSERT_EQ(depr::g.shortcut_manager->getCurrentPresetName(), DefaultPreset);
    int acting = 0;
    for (const sh::Shortcut &binding : preset(DefaultPreset).shortcuts) {
        // Unbound bindings and listed actions are skipped; any other bound action must have a
        // check.
        if (!binding.isBound() || isListed(not_supported, binding.name))
            continue;
        SCOPED_TRACE(binding.name.toStdString());
        const auto check = table.find(binding.name);
        if (check == table.end()) {
            ADD_FAILURE() << binding.name.toStdString()
                          << " is bound, but neither acts nor is listed under \"Not supported\" in the README";
            continue;
        }
        check->second(binding);
        ++acting;
    }
    // At least 25 checks must have run, so an emptied preset or table can't pass.
    EXPECT_GE(acting, 25);
}

// The actions with behaviour act on their bindings in each shipped preset, and in a user's preset
// for those that no shipped preset binds.
TEST_F(PresenterShortcutsTest, EveryPreset_ActionsWithBehaviour_ActOnTheirBindings)
{
    open();
    const std::map<QString, Check> table = checks();
    // The user preset is added through the settings, and loadPresets() reads it alongside the
    // shipped ones.
    settings_.shortcuts().userPresets.set(QVariant(QStringList{writeEveryActionPreset(table)}));
    depr::g.shortcut_manager->loadPresets();
    // The shipped presets and the user's, five in all.
    ASSERT_EQ(depr::g.shortcut_manager->presets().size(), 5);

    std::set<QString> exercised;
    for (const sh::Preset &preset : depr::g.shortcut_manager->presets()) {
        SCOPED_TRACE(preset.name.toStdString());
        // Each preset is made current before its bindings are pressed, so the presses go through
        // that preset.
        ASSERT_TRUE(depr::g.shortcut_manager->setCurrentPreset(preset.name));
        for (const sh::Shortcut &binding : preset.shortcuts) {
            const auto check = table.find(binding.name);
            if (!binding.isBound() || check == table.end())
                continue;
            SCOPED_TRACE(binding.name.toStdString());
            check->second(binding);
            exercised.insert(binding.name);
        }
    }
    for (const auto &entry : table)
        EXPECT_EQ(exercised.count(entry.first), 1u) << entry.first.toStdString() << " was never pressed";
}

// A key whose action does nothing here reaches the focused widget untouched.
TEST_F(PresenterShortcutsTest, ActionWithoutBehaviour_KeyReachesTheTextField)
{
    open();
    QWidget *renamer = window("batch_renamer");
    ASSERT_NE(renamer, nullptr);
    auto *prefix = renamer->findChild<QLineEdit *>(QStringLiteral("prefix"));
    ASSERT_NE(prefix, nullptr);
    // The move gives Ctrl+Z something to undo in the world, so a world undo would show as a
    // changed x.
    moveTree(5);
    renamer->show();
    prefix->setFocus();
    // "Del" deletes nodes where that exists: here the text field's character goes.
    prefix->setText(QStringLiteral("ab"));
    prefix->setCursorPosition(0);
    // Delete at position 0 removes "a" in the field.
    QTest::keyClick(prefix, Qt::Key_Delete);
    EXPECT_EQ(prefix->text(), "b");
    // Ctrl+Z is the field's own while it has the text.
    QTest::keyClick(prefix, Qt::Key_Z, Qt::ControlModifier);
    // x stays 5, so the world undo never ran.
    EXPECT_EQ(node("tree")->getWorldPosition().x, 5.0);
}

// Batch Rename of world nodes, as a user meets it: the world is marked, the close asks, Ctrl+Z
// gives the names back and clears the mark, Ctrl+Y renames again, Ctrl+S saves the new names.
TEST_F(PresenterShortcutsTest, BatchRenameOfNodes_MarkedUndoneRedoneAndSaved)
{
    open();
    QWidget *renamer = window("batch_renamer");
    ASSERT_NE(renamer, nullptr);
    // Index 0 of the target box, with prefix "old_", renames the selected tree to old_tree.
    renamer->findChild<QComboBox *>(QStringLiteral("target"))->setCurrentIndex(0);
    renamer->findChild<QLineEdit *>(QStringLiteral("prefix"))->setText(QStringLiteral("old_"));
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorNodes::createObjectsSelector({node("tree")}));
    ASSERT_FALSE(titleMarked());

    QTest::mouseClick(renamer->findChild<QPushButton *>(QStringLiteral("rename")), Qt::LeftButton);
    EXPECT_TRUE(node("old_tree"));
    EXPECT_TRUE(titleMarked());
    // The close's save question is answered Cancel, so can_close() must report false.
    dialogs_.expect(Kind::Question, "Save World").answer(QMessageBox::Cancel);
    EXPECT_FALSE(presenter_->can_close()) << "the close asks about the renamed world";

    // Undoing restores the name and clears the mark, since the rename was the only change.
    QTest::keyClick(view_.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(node("tree"));
    EXPECT_FALSE(titleMarked());
    QTest::keyClick(view_.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(node("old_tree"));
    EXPECT_TRUE(titleMarked());
    QTest::keyClick(view_.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(titleMarked());
    EXPECT_TRUE(worldBytes().contains("name=\"old_tree\""));
    EXPECT_TRUE(presenter_->can_close()) << "nothing left to ask";
}

// Ctrl+S writes the world and, as on every save, its preview picture.
TEST_F(PresenterShortcutsTest, CtrlS_WritesTheWorldAndItsPreview_ClearsTheMark)
{
    open({QStringLiteral("-video_app"), QStringLiteral("software")});
    const QString preview = project_.dataPath() + QStringLiteral("../.thumbnails/world_preview/levels_city.png");
    // The old preview is removed, so its presence afterwards proves this save wrote it.
    QFile::remove(preview);
    moveTree(6);
    ASSERT_TRUE(titleMarked());

    QTest::keyClick(view_.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(titleMarked());
    EXPECT_TRUE(worldBytes().contains("0 0 1 0 6 0 0 1</transform>"));
    // The preview is checked only after one more engine iteration.
    Korvane::Engine::get()->iterate();
    // The preview must exist at exactly this size.
    EXPECT_EQ(QImage(preview).size(), QSize(270, 152));
}

// The Console as a user with a Russian layout meets it: Ctrl and the key at Z's place (typing Я)
// undo the world from the read-only output, and the command line's own typing in the command line.
TEST_F(PresenterShortcutsTest, RussianLayout_ConsoleOutputUndoesTheWorld_CommandLineItsText)
{
    open();
    QWidget *console = window("console_w");
    ASSERT_NE(console, nullptr);
    auto *output = console->findChild<QPlainTextEdit *>();
    auto *command_line = console->findChild<QLineEdit *>();
    ASSERT_TRUE(output && output->isReadOnly() && command_line);
    // Sends a press and a release carrying Ctrl, the letter's key code, the native scan code at
    // Z's place and the letter as text, as a Russian layout delivers it.
    const auto ctrl_ya = [](QWidget *widget) {
        const quint32 z_place = 52;
        const QString ya(QChar(0x44f));
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, 0x42f, Qt::ControlModifier, z_place, 0, 0, ya);
            QCoreApplication::sendEvent(widget, &event);
        }
    };

    moveTree(7);
    // The output is read-only, so the key falls to the world's undo and the tree goes back to 4.
    ctrl_ya(output);
    EXPECT_EQ(node("tree")->getWorldPosition().x, 4.0);

    moveTree(7);
    QTest::keyClicks(command_line, QStringLiteral("abc"));
    // The command line's own undo takes back the typed "abc", leaving the text empty.
    ctrl_ya(command_line);
    EXPECT_EQ(command_line->text(), "");
    // x stays 7, so the world was not undone.
    EXPECT_EQ(node("tree")->getWorldPosition().x, 7.0);
}
