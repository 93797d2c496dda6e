#include <cleaner/ignore_list/IgnoreList.h>

#include <cleaner/ignore_list/IgnoreListCommon.h>
#include <cleaner/ignore_list/private/IgnoreListFile.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/fs/FileUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>


namespace IgnoreList {

namespace {

// Settings, tracks, paths, GUIs, worlds and C# files: loaded by name or at start, never
// referenced by another asset's file.
constexpr as::AssetType DefaultIgnoredTypes[] = {
    as::PROPERTY,        as::TRACK, as::PATH,  as::RENDER_SETTINGS,  as::SOUND_SETTINGS,          as::PHYSICS_SETTINGS,
    as::WORLD,           as::GUI,   as::CSHARP_COMPONENT, as::CSHARP_COMPONENT_PRESET,
};

// What a plain-text document makes of the text: every line end ("\n", "\r\n", a lone "\r",
// the line and paragraph separators, the frame marks) becomes "\n" and no-break spaces plain
// ones. Done here in one pass, as a document of a million empty lines takes a minute to build.
QString normalizedText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            result += QLatin1Char('\n');
            break;
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case 0xfdd0: // beginning of a frame
        case 0xfdd1: // end of a frame
            result += QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            result += QLatin1Char(' ');
            break;
        default:
            result += c;
        }
    }
    return result;
}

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
    return fromText(normalizedText(text));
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
