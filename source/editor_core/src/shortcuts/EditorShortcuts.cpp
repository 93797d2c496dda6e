#include <editor_core/shortcuts/EditorShortcuts.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/shell/Shell.h>
#include <editor_core/shortcuts/ShortcutManager.h>
#include <editor_core/widgets/HelpButton.h>

#include <korvane/KorvaneLog.h>

#include <QUrl>

namespace {

const char discordAddress[] = "https://discord.gg/korvane";
const char videoTutorialsAddress[] = "https://www.youtube.com/@korvane";
const char forumsAddress[] = "https://developer.korvane.com/forum/";

QString documentationAddress(const char *key)
{
    return QString::fromUtf8(core::makeDocsLink(key).get());
}

// A page that does not open leaves a line in the log, so a click without effect can be traced.
void openPage(const QString &address)
{
    if (!core::openUrl(address))
        Korvane::Log::warning("EditorShortcuts: the web page \"%s\" could not be opened\n", qUtf8Printable(address));
}

} // namespace

EditorShortcuts::EditorShortcuts(QObject *parent)
    : QObject(parent)
{
}

void EditorShortcuts::init()
{
    sh::ShortcutManager *shortcuts = depr::g.shortcut_manager;
    if (!shortcuts)
        return;
    connect(shortcuts, &sh::ShortcutManager::triggered, this, [this](const QString &action) {
        if (action == QLatin1String("toggle_skinned_mesh_world_visualizer"))
            toggleHelpersGizmo({HELPER_SKINNED_MESH_WORLD_VISUALIZER});
    });
}

void EditorShortcuts::toggleHelpersGizmo(const QSet<int> &helper_types)
{
    for (int type : helper_types) {
        if (!shown_helpers_.remove(type))
            shown_helpers_.insert(type);
    }
    emit helpersGizmoToggled(helper_types);
}

void EditorShortcuts::openDiscordUrl()
{
    openPage(QString::fromLatin1(discordAddress));
}

void EditorShortcuts::openGettingStartedUrl()
{
    openPage(documentationAddress("getting_started/"));
}

void EditorShortcuts::openVideoTutorialsUrl()
{
    openPage(QString::fromLatin1(videoTutorialsAddress));
}

void EditorShortcuts::openDocumentationUrl()
{
    openPage(documentationAddress(""));
}

void EditorShortcuts::openForumsUrl()
{
    openPage(QString::fromLatin1(forumsAddress));
}

QString EditorShortcuts::documentationHost()
{
    return QUrl(documentationAddress("")).host();
}

QString EditorShortcuts::forumsHost()
{
    return QUrl(QString::fromLatin1(forumsAddress)).host();
}
