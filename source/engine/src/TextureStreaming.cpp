/*
 * Tracks which texture files the materials of the scene's enabled surfaces use, and records load
 * statistics for them. Each update walks the surfaces, reads each material's texture files once
 * per frame, and passes each file to use(). use() adds the file to the list the first time it is
 * seen and loads its image while it is not loaded. The list and its runtime-path index live in one
 * process-wide state: unloadAll() marks every entry unloaded, reset() empties it, and printList()
 * writes it to the log in first-use order.
 */
#include "TextureStreaming.h"

#include "SceneGraph.h"

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFileSystemAssets.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneRender.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Korvane::detail {

namespace {

// One entry of the list, kept in first-use order; unloadAll() rebuilds each entry from its path
// and runtime fields alone.
struct StreamedTexture
{
    StreamedTexture(std::string file, std::string runtime_file)
        : path(std::move(file))
        , runtime(std::move(runtime_file))
    {
    }

    // The virtual path of the texture's asset file (of the file itself when it is no asset's).
    std::string path;
    // The virtual path of the file the renderer loads.
    std::string runtime;
    // load() sets this only when the image gave a nonzero video size, so a failed entry stays
    // unloaded and is tried again on its next use.
    bool loaded = false;
    // The size on disk of the runtime file, not the size of the decoded pixels.
    uint64_t ram = 0;
    // An estimate from videoMemory(), not a measured allocation.
    uint64_t vram = 0;
    std::string format;
    int width = 0;
    int height = 0;
};

// A texture file a material names: what the list shows and what the renderer loads.
struct TextureFile
{
    std::string path;
    std::string runtime;
};

// The indices in by_path point into textures, which only grows between resets, so both must be
// cleared together, as reset() does.
struct StreamingState
{
    std::vector<StreamedTexture> textures;
    // By runtime path.
    std::unordered_map<std::string, size_t> by_path;
    // Texture files of each material path, read once per frame.
    std::unordered_map<std::string, std::vector<TextureFile>> material_textures;
};

StreamingState &streaming()
{
    static StreamingState *instance = new StreamingState; // never destroyed, like the other services
    return *instance;
}

// Gives nothing for a path without a valid GUID or a material that cannot be found, and skips
// slots whose texture is invalid or missing on disk. Each kept file pairs the virtual path of its
// asset, when the texture resolves to one, with the texture file's own path, which the renderer
// loads.
std::vector<TextureFile> texturesOf(const char *material_path)
{
    std::vector<TextureFile> files;
    const KGUID guid = guidOfPath(material_path);
    const Ptr<Material> material = guid.isValid() ? Materials::findMaterialByGUID(guid) : Ptr<Material>();
    if (!material)
        return files;
    for (const std::string &slot : material->getTextureSlots()) {
        const KGUID texture = guidOfPath(material->getTexturePath(slot.c_str()));
        if (!texture.isValid() || !FileSystem::isFileExist(texture))
            continue;
        std::string runtime = FileSystem::getVirtualPath(texture).get();
        const KGUID asset = FileSystemAssets::resolveAsset(texture);
        std::string path = asset.isValid() ? FileSystem::getVirtualPath(asset).get() : std::string();
        files.push_back({path.empty() ? runtime : std::move(path), std::move(runtime)});
    }
    return files;
}

// Video memory with a full mip chain: a third on top of the largest level.
uint64_t videoMemory(int width, int height, int pixel_size)
{
    // Multiplies in 64 bits before dividing: 1024x1024 at 4 bytes is 4194304 bytes, and times 4 /
    // 3 that gives 5592405.
    return uint64_t(width) * uint64_t(height) * uint64_t(pixel_size) * 4 / 3;
}

void load(StreamedTexture &texture)
{
    // The image is read from disk here, on the calling thread; an empty result leaves the entry
    // unloaded.
    const Ptr<Image> image = Image::create(texture.runtime.c_str());
    if (image->isEmpty())
        return;
    texture.width = image->getWidth();
    texture.height = image->getHeight();
    texture.format = image->getFormatName();
    texture.ram = FileSystem::getFileSize(texture.runtime.c_str());
    texture.vram = videoMemory(texture.width, texture.height, Image::getFormatPixelSize(image->getFormat()));
    texture.loaded = texture.vram != 0;
}

// A runtime path seen before reuses its entry, so several materials that share a file give one
// line in the list.
void use(StreamingState &state, const TextureFile &file)
{
    auto found = state.by_path.find(file.runtime);
    if (found == state.by_path.end()) {
        // The new index is the entry's position before emplace_back, which is why the map entry is
        // made first.
        found = state.by_path.emplace(file.runtime, state.textures.size()).first;
        state.textures.emplace_back(file.path, file.runtime);
    }
    StreamedTexture &texture = state.textures[found->second];
    if (!texture.loaded)
        load(texture);
}

} // namespace

void TextureStreaming::update(uint64_t frame)
{
    StreamingState &state = streaming();
    // Cleared each frame so that a material whose texture slots change is read again; within one
    // frame each material path is read once.
    state.material_textures.clear();
    const bool forced = Render::isForceStreaming();
    SceneGraph::visitEnabledSurfaces([&](const Node &, const SceneSurface &surface) {
        // Under forced streaming, only surfaces whose statistics show they were drawn in this
        // frame count.
        if (forced && surface.statistics.frame != frame)
            return;
        const char *material = surface.texts[Node::SURFACE_MATERIAL].get();
        // Surfaces with no material name are skipped.
        if (!*material)
            return;
        auto found = state.material_textures.find(material);
        if (found == state.material_textures.end())
            found = state.material_textures.emplace(material, texturesOf(material)).first;
        for (const TextureFile &file : found->second)
            use(state, file);
    });
}

void TextureStreaming::unloadAll()
{
    for (StreamedTexture &texture : streaming().textures)
        texture = StreamedTexture(texture.path, texture.runtime);
}

void TextureStreaming::reset()
{
    StreamingState &state = streaming();
    state.textures.clear();
    state.by_path.clear();
    state.material_textures.clear();
}

void TextureStreaming::printList()
{
    const std::vector<StreamedTexture> &textures = streaming().textures;
    Log::message("---- Streaming textures ----\n");
    for (const StreamedTexture &texture : textures) {
        // An unloaded entry shows only its path; a loaded one shows its memory sizes, formatted by
        // String::memory, and its image format and size.
        if (!texture.loaded) {
            Log::message("  %s: not loaded\n", texture.path.c_str());
            continue;
        }
        Log::message("  %s: RAM:%s VRAM:%s (%s %dx%d)\n", texture.path.c_str(), String::memory(texture.ram).get(),
                     String::memory(texture.vram).get(), texture.format.c_str(), texture.width, texture.height);
    }
    Log::message("---- Total: %d textures ----\n", int(textures.size()));
}

} // namespace Korvane::detail
