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
struct MaterialFileReader;
struct PostKernel;
} // namespace detail

// A material: textures by slot, integer states and float4 parameters, each missing one taken
// from the parent. Materials of ".mat" files carry the file's GUID; manual materials are the
// engine's own, found by name, and draw a full-screen pass in C++ (the post kernels).
//
//     <material version="2.19.0.3" name="wood" parent="guid://...">
//         <texture name="albedo">guid://...</texture>
//         <state name="lerp">0</state>
//         <parameter name="albedo_color">0.8 0.7 0.6 1</parameter>
//     </material>
class Material : public APIInterface
{
public:
    // A material of its own, with no file, parent or pass.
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
    bool hasState(const char *name) const;
    int getState(const char *name) const;
    void setState(const char *name, int value);
    bool hasParameter(const char *name) const;
    float getParameterFloat(const char *name) const;
    void setParameterFloat(const char *name, float value);
    Math::vec4 getParameterFloat4(const char *name) const;
    void setParameterFloat4(const char *name, const Math::vec4 &value);

    // "albedo_color" (white when unset) and the albedo texture in RGBA8, loaded once; empty
    // without one.
    Math::vec4 getAlbedoColor() const;
    Ptr<Image> getAlbedoImage() const;

    // One full-screen pass into the textures bound to `target` with the inputs in order. A
    // manual material runs its kernel; others fill the outputs with their albedo colour.
    void renderScreen(const Ptr<RenderTarget> &target, const std::vector<Ptr<Texture>> &inputs);

private:
    friend class Materials;
    friend struct detail::MaterialFileReader;

    explicit Material(const char *name);
    ~Material() override;

    String name_;
    KGUID guid_;
    // A Material; held through its base, as the class is not complete here.
    Ptr<APIInterface> parent_;
    std::map<std::string, std::string> textures_;
    std::map<std::string, int> states_;
    std::map<std::string, Math::vec4> parameters_;
    const detail::PostKernel *kernel_ = nullptr;
    bool manual_ = false;
    mutable bool albedo_loaded_ = false;
    mutable Ptr<Image> albedo_;
};

// The engine's material library.
class Materials
{
public:
    // Whether the engine compiles every shader of every material ahead of use; off by default.
    static bool isPrecompileAllShaders();
    static void setPrecompileAllShaders(bool enabled);

    // The material of the ".mat" file with that GUID, read once with its parent chain (a parent
    // that leads back into the chain is dropped, logged). Empty for an unknown GUID or a file
    // that is no material (logged).
    static Ptr<Material> findMaterialByGUID(const KGUID &guid);
    // The engine's own materials by name: the post kernels ("Editor::extrude_post", ...),
    // "Korvane::debug_lights" and the impostor bases ("Korvane::grass_impostor_base",
    // "Korvane::billboards_impostor_base", read from "core/materials/impostors/"). The same
    // object every time, so states set on it stay. Empty for other names.
    static Ptr<Material> findManualMaterial(const char *name);
};

} // namespace Korvane
