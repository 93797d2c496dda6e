#pragma once

#include <editor_core/assets/Collection.h>

#include <QString>

namespace as {

// A typed view of an asset's import parameters for one asset type: read from the asset's
// collection, changed, and written back before a reimport.
class ImportParams
{
public:
    virtual ~ImportParams() = default;

    virtual void fromParams(const Collection &params) = 0;
    // Sets this view's values on `params`, keeping the others.
    virtual void toParams(Collection &params) const = 0;
};

// A world's import parameters: the viewport set-up kept with the world.
class WorldImportParams : public ImportParams
{
public:
    static constexpr const char *VIEWPORT_SETTINGS = "viewport_settings";

    void fromParams(const Collection &params) override;
    void toParams(Collection &params) const override;

    QString viewport_settings;
};

// A texture's import parameters: the image format of its runtime (an import code, as the
// "image_format" parameter holds it), its mipmaps, the preset its file name's postfix called
// for ("_n" a normal map, "_alb" an albedo, ...) and whether its colours are sRGB encoded.
class TextureImportParams : public ImportParams
{
public:
    static constexpr const char *IMAGE_FORMAT = "image_format";
    static constexpr const char *MIPMAP = "mipmap";
    static constexpr const char *PRESET = "preset";
    static constexpr const char *SRGB = "srgb";
    // What the importer does for the "mipmap" parameter.
    enum MipmapType { MIPMAP_NONE = 0, MIPMAP_POINT = 1, MIPMAP_LINEAR = 2 };
    // Import codes of "image_format".
    enum ImageFormatCode { FORMAT_R8 = 24, FORMAT_RG8 = 25, FORMAT_RGB8 = 21, FORMAT_RGBA8 = 23, FORMAT_R32F = 8 };
    static constexpr const char *DEFAULT_PRESET = "Default";
    static constexpr int DEFAULT_IMAGE_FORMAT = FORMAT_RGBA8;

    // The parameters the postfix of the file's base name calls for; the defaults without one.
    static TextureImportParams createFromFile(const QString &path);
    // The longest known postfix the file's base name ends with, compared without regard to case
    // and given as the table spells it; "" when none fits.
    static QString getPostfix(const QString &path);

    void fromParams(const Collection &params) override;
    void toParams(Collection &params) const override;

    void setMipmapType(int type) { mipmap_ = type; }
    int getMipmapType() const { return mipmap_; }
    void setImageFormat(int import_code) { image_format_ = import_code; }
    int getImageFormat() const { return image_format_; }
    const QString &getPreset() const { return preset_; }
    // True for pictures whose colours are sRGB encoded, as photographs, albedos and frames grabbed
    // from the screen are; false for data (normals, depth, masks). The runtime is sampled with
    // sRGB decoding when it is set.
    void setSRGB(bool srgb) { srgb_ = srgb; }
    bool isSRGB() const { return srgb_; }

private:
    QString preset_ = QLatin1String(DEFAULT_PRESET);
    int image_format_ = DEFAULT_IMAGE_FORMAT;
    int mipmap_ = MIPMAP_NONE;
    bool srgb_ = true;
};

} // namespace as
