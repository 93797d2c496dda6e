#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

namespace Korvane {

namespace detail {
class MaterialLibrary;
} // namespace detail

// A material of the engine: one per ".mat" file that the file system indexes, or a named one
// made in code (shader compilation reports which material it works on).
class Material : public APIInterface
{
public:
    // A material made in code, with no file.
    static Ptr<Material> create(const char *name);

    const char *getName() const { return name_.get(); }
    void setName(const char *name) { name_ = name; }

    // The virtual path of the material's ".mat" file; "" for a material made in code.
    const char *getFilePath() const { return file_path_.get(); }
    // The ".mat" file's GUID; empty for a material made in code.
    const KGUID &getGUID() const { return guid_; }

    // Makes the render-side objects of the material. GUI thread.
    void createRenderMaterials();
    bool hasRenderMaterials() const { return render_materials_; }
    // Compiles the material's shaders into the engine's shader cache. Without `wait` the
    // compilation runs on (Materials::isShadersCompiling reports it) and this returns at once.
    // GUI thread.
    void createShaderCache(bool wait);

private:
    friend class detail::MaterialLibrary;

    Material(const char *name, const char *file_path, const KGUID &guid);
    ~Material() override;

    String name_;
    String file_path_;
    KGUID guid_;
    bool render_materials_ = false;
};

// The engine's material library: the materials of the indexed ".mat" files (material assets
// and the material primaries of material graphs), kept in step with the file system's index,
// and the shader compilation that runs in the background. Thread-safe.
class Materials
{
public:
    // Whether the engine compiles every shader of every material ahead of use; off by default.
    static bool isPrecompileAllShaders();
    static void setPrecompileAllShaders(bool enabled);

    // The count follows the index: ask it again after files came or went. A material keeps its
    // place while the ones before it stay; new ones come after the known ones.
    static int getNumMaterials();
    // Empty for an index outside the list.
    static Ptr<Material> getMaterial(int num);
    // The material of a ".mat" file GUID; empty when none.
    static Ptr<Material> findMaterialByGUID(const KGUID &guid);

    // A compilation started by Material::createShaderCache(false) runs for a few polls of this
    // and then writes its results to the shader caches in the engine's cache folder.
    static bool isShadersCompiling();
    // Finishes the running compilation at once.
    static void flushShadersCompiling();
};

} // namespace Korvane
