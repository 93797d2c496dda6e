/*
 * Converts world and texture import settings to and from a parameter Collection. It also picks
 * texture presets from file-name postfixes. createFromFile starts a texture's settings from the
 * matching postfix. fromParams and toParams round-trip the fields under fixed keys; missing or
 * wrong-typed keys fall back to defaults.
 */
#include <editor_core/assets/ImportParams.h>

#include <QFileInfo>

namespace as {

void WorldImportParams::fromParams(const Collection &params)
{
    // A missing or non-text key yields getString's default.
    viewport_settings = params.getString(VIEWPORT_SETTINGS);
}

void WorldImportParams::toParams(Collection &params) const
{
    params.setString(VIEWPORT_SETTINGS, viewport_settings);
}

namespace {

// What a file name's postfix calls for. The impostor baker's maps are here too, so that a baked
// map is imported as what it holds.
struct TexturePreset
{
    const char *postfix;
    const char *preset;
    int image_format;
    int mipmap;
    bool srgb;
};

// Matched case-blind against the end of the base name; where several postfixes match, the longest
// wins.
constexpr TexturePreset texturePresets[] = {
    {"_alb", "Albedo", TextureImportParams::FORMAT_RGBA8, TextureImportParams::MIPMAP_LINEAR, true},
    {"_n", "Normal", TextureImportParams::FORMAT_RG8, TextureImportParams::MIPMAP_LINEAR, false},
    {"_sh", "Shading", TextureImportParams::FORMAT_RGBA8, TextureImportParams::MIPMAP_LINEAR, false},
    {"_e", "Emission", TextureImportParams::FORMAT_RGB8, TextureImportParams::MIPMAP_LINEAR, true},
    {"_ao", "Occlusion", TextureImportParams::FORMAT_R8, TextureImportParams::MIPMAP_LINEAR, false},
    {"_baked_ao", "Occlusion", TextureImportParams::FORMAT_R8, TextureImportParams::MIPMAP_LINEAR, false},
    {"_t", "Translucence", TextureImportParams::FORMAT_R8, TextureImportParams::MIPMAP_LINEAR, false},
    {"_opacity", "Opacity", TextureImportParams::FORMAT_R8, TextureImportParams::MIPMAP_LINEAR, false},
    {"_depth", "Depth", TextureImportParams::FORMAT_R32F, TextureImportParams::MIPMAP_NONE, false},
    {"_final", "Final", TextureImportParams::FORMAT_RGBA8, TextureImportParams::MIPMAP_LINEAR, true},
};

const TexturePreset *presetOf(const QString &path)
{
    // completeBaseName drops only the last suffix, so "rock.v2_n.png" is tested as "rock.v2_n" and
    // matches "_n".
    const QString base = QFileInfo(path).completeBaseName();
    const TexturePreset *best = nullptr;
    for (const TexturePreset &entry : texturePresets) {
        const QLatin1String postfix(entry.postfix);
        // "wall_baked_ao.png" ends with both "_ao" and "_baked_ao"; the longer "_baked_ao" is
        // kept. "Wall_N.tga" matches "_n" despite the case.
        if (base.endsWith(postfix, Qt::CaseInsensitive) && (!best || postfix.size() > int(qstrlen(best->postfix))))
            best = &entry;
    }
    return best;
}

} // namespace

TextureImportParams TextureImportParams::createFromFile(const QString &path)
{
    TextureImportParams params;
    // With no matching postfix the default-constructed settings are returned unchanged.
    if (const TexturePreset *entry = presetOf(path)) {
        params.preset_ = QLatin1String(entry->preset);
        params.image_format_ = entry->image_format;
        params.mipmap_ = entry->mipmap;
        params.srgb_ = entry->srgb;
    }
    return params;
}

QString TextureImportParams::getPostfix(const QString &path)
{
    const TexturePreset *entry = presetOf(path);
    // Returns the postfix as written in the table (lowercase), not as it appears in the path.
    return entry ? QLatin1String(entry->postfix) : QString();
}

void TextureImportParams::fromParams(const Collection &params)
{
    // Each key missing or stored under another type takes the default given here, e.g. mipmaps off
    // and sRGB on.
    image_format_ = params.getInt(IMAGE_FORMAT, DEFAULT_IMAGE_FORMAT);
    mipmap_ = params.getInt(MIPMAP, MIPMAP_NONE);
    preset_ = params.getString(PRESET, QLatin1String(DEFAULT_PRESET));
    srgb_ = params.getBool(SRGB, true);
}

void TextureImportParams::toParams(Collection &params) const
{
    params.setInt(IMAGE_FORMAT, image_format_);
    params.setInt(MIPMAP, mipmap_);
    params.setString(PRESET, preset_);
    params.setBool(SRGB, srgb_);
}

} // namespace as
