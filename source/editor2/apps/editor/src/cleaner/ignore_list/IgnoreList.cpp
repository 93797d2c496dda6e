#include <cleaner/ignore_list/IgnoreList.h>

#include <cleaner/ignore_list/IgnoreListCommon.h>
#include <cleaner/ignore_list/private/IgnoreListFile.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/fs/FileUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>

#include <QTextDocument>

namespace IgnoreList {

namespace {

// Settings, tracks, paths, GUIs, worlds and C# files: loaded by name or at start, never
// referenced by another asset's file.
constexpr as::AssetType DefaultIgnoredTypes[] = {
    as::PROPERTY,        as::TRACK, as::PATH,  as::RENDER_SETTINGS,  as::SOUND_SETTINGS,          as::PHYSICS_SETTINGS,
    as::WORLD,           as::GUI,   as::CSHARP_COMPONENT, as::CSHARP_COMPONENT_PRESET,
};

} // namespace

QStringList defaults()
{
    QStringList patterns;
    for (const as::AssetType type : DefaultIgnoredTypes) {
        const QStringList extensions = as::getRegisteredExtensions(type);
        KORVANE_ASSERT(!extensions.empty());
        for (const QString &extension : extensions)
            patterns.append(QStringLiteral("*.") + extension);
    }
    patterns.append(QStringLiteral("*.brush"));
    patterns.sort(Qt::CaseSensitive);
    patterns.prepend(QStringLiteral("/screenshots/*"));
    return patterns;
}

QStringList load()
{
    QString text;
    if (!IgnoreListFile::read(text))
        return defaults();
    // Through a plain-text document, so every kind of line end becomes "\n" and no-break
    // spaces plain ones.
    QTextDocument document;
    document.setPlainText(text);
    return fromText(document.toPlainText());
}

bool save(const QStringList &patterns)
{
    const bool stored = patterns == defaults() ? IgnoreListFile::remove() : IgnoreListFile::write(toText(patterns));
    if (stored)
        return true;
    Korvane::Log::warning("Cleaner: could not save the ignore list to %s\n",
                          fs::absDataPath(IgnoreListCommon::FilePath).toUtf8().constData());
    return false;
}

QStringList fromText(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString toText(const QStringList &patterns)
{
    return patterns.join(QLatin1Char('\n'));
}

QString toIgnorePath(const QString &file_path)
{
    return QLatin1Char('/') + fs::relDataPath(file_path);
}

QString filePathOf(const as::AssetManager *asset_manager, const Korvane::KGUID &asset_guid)
{
    return toIgnorePath(asset_manager->filePath(asset_guid));
}

} // namespace IgnoreList
