#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

#include <map>
#include <string>
#include <vector>

namespace Korvane {

class RenderTarget;
class Texture;

namespace detail {
class MaterialLibrary;
struct MaterialFileReader;
struct PostKernel;
} // namespace detail

// A material of the engine: one per ".mat" file that the file system indexes, a manual one of
// the engine's own, found by name, that draws a full-screen pass in C++ (the post kernels), or
// a named one made in code. Textures by slot, integer states and float4 parameters, each missing
// one taken from the parent.
//
//     <material version="2.19.0.3" name="wood" parent="guid://...">
//         <texture name="albedo">guid://...</texture>
//         <state name="lerp">0</state>
//         <parameter name="albedo_color">0.8 0.7 0.6 1</parameter>
//     </material>
//
// A file without a name gives the material its file name. Changes to a material of a ".mat"
// file (not a manual one) are written through to its file, so they outlive the run.
class Material : public APIInterface
{
public:
    // A material made in code, with no file, parent or pass.
    static Ptr<Material> create(const char *name);

    const char *getName() const { return name_.get(); }
    void setName(const char *name) { name_ = name; }
    // The ".mat" file's GUID; empty for other materials.
    const KGUID &getGUID() const { return guid_; }
    Ptr<Material> getParent() const;
    bool isManual() const { return kernel_ != nullptr || manual_; }
    // Types 32 and 36 to 41.
    bool isNodeTypeSupported(int type) const;

    // The texture path of a slot ("guid://..."), "" when neither it nor a parent sets one.
    const char *getTexturePath(const char *slot) const;
    // The slots that it or a parent sets a texture for, in name order, each once.
    std::vector<std::string> getTextureSlots() const;
    // The slot's index in getTextureSlots(), -1 when neither it nor a parent has the slot.
    int findTexture(const char *slot) const;
    void setTexturePath(const char *slot, const char *path);
    bool hasState(const char *name) const;
    int getState(const char *name) const;
    void setState(const char *name, int value);
    bool hasParameter(const char *name) const;
    // An index of the parameter (numbers or expression) of it or a parent; -1 when none has it.
    int findParameter(const char *name) const;
    float getParameterFloat(const char *name) const;
    void setParameterFloat(const char *name, float value);
    Math::vec4 getParameterFloat4(const char *name) const;
    void setParameterFloat4(const char *name, const Math::vec4 &value);
    // A parameter given as shader text ("vec3(0.00,1.25,-0.50)"); "" when it has none.
    const char *getParameterExpression(const char *name) const;
    void setParameterExpression(const char *name, const char *expression);
    // Blending: transparency mode and the source and destination blend functions (0 by default).
    int getTransparent() const { return transparent_; }
    void setTransparent(int transparent);
    int getBlendSrcFunc() const { return blend_src_; }
    void setBlendSrcFunc(int func);
    int getBlendDestFunc() const { return blend_dest_; }
    void setBlendDestFunc(int func);

    // "albedo_color" (white when unset) and the albedo texture in RGBA8, loaded once; empty
    // without one.
    Math::vec4 getAlbedoColor() const;
    Ptr<Image> getAlbedoImage() const;

    // One full-screen pass into the textures bound to `target` with the inputs in order. A
    // manual material runs its kernel; others fill the outputs with their albedo colour.
    void renderScreen(const Ptr<RenderTarget> &target, const std::vector<Ptr<Texture>> &inputs);

    // The virtual path of the material's ".mat" file; "" for other materials.
    const char *getFilePath() const { return file_path_.get(); }

    // Makes the render-side objects of the material. GUI thread.
    void createRenderMaterials();
    bool hasRenderMaterials() const { return render_materials_; }
    // Compiles the material's shaders into the engine's shader cache. Without `wait` the
    // compilation runs on (Materials::isShadersCompiling reports it) and this returns at once.
    // GUI thread.
    void createShaderCache(bool wait);

private:
    friend class Materials;
    friend class detail::MaterialLibrary;
    friend struct detail::MaterialFileReader;

    Material(const char *name, const char *file_path, const KGUID &guid);
    ~Material() override;

    // Writes the material's own items into its file (others in the file are kept).
    void writeThrough();

    String name_;
    String file_path_;
    KGUID guid_;
    bool render_materials_ = false;
    // When the file was last read (milliseconds since the epoch); -1 before.
    int64_t read_time_ = -1;
    // A Material; held through its base, as the class is not complete here.
    Ptr<APIInterface> parent_;
    std::map<std::string, std::string> textures_;
    std::map<std::string, int> states_;
    std::map<std::string, Math::vec4> parameters_;
    std::map<std::string, std::string> expressions_;
    int transparent_ = 0;
    int blend_src_ = 0;
    int blend_dest_ = 0;
    const detail::PostKernel *kernel_ = nullptr;
    bool manual_ = false;
    mutable bool albedo_loaded_ = false;
    mutable Ptr<Image> albedo_;
};

// The engine's material library: the materials of the indexed ".mat" files (material assets
// and the material primaries of material graphs), kept in step with the file system's index,
// the engine's manual materials, and the shader compilation that runs in the background.
// Thread-safe.
class Materials
{
public:
    // Whether the engine compiles every shader of every material ahead of use; off by default.
    static bool isPrecompileAllShaders();
    static void setPrecompileAllShaders(bool enabled);

    // The count follows the index: ask it again after files came or went. A material keeps its
    // place while the ones before it stay; new ones come after the known ones.
    static int getNumMaterials();
    // Empty for an index outside the list. The material's file is read on its first look-up
    // (here or by GUID), with its parent chain, and again once it changed.
    static Ptr<Material> getMaterial(int num);
    // The material of a ".mat" file GUID; empty when none. A parent that leads back into the
    // chain is dropped, logged.
    static Ptr<Material> findMaterialByGUID(const KGUID &guid);
    // The engine's own materials by name: the post kernels ("Editor::extrude_post", ...),
    // "Korvane::debug_lights" and the impostor bases ("Korvane::grass_impostor_base",
    // "Korvane::billboards_impostor_base", read from "core/materials/impostors/"). The same
    // object every time, so states set on it stay. Empty for other names.
    static Ptr<Material> findManualMaterial(const char *name);

    // A compilation started by Material::createShaderCache(false) runs for a few polls of this
    // and then writes its results to the shader caches in the engine's cache folder.
    static bool isShadersCompiling();
    // Finishes the running compilation at once.
    static void flushShadersCompiling();
};

} // namespace Korvane
