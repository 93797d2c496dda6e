#pragma once

#include <korvane/KorvaneEditorLogic.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvanePtr.h>

#include <QList>
#include <QObject>

// The editor's side of the engine: the engine calls its hooks on every frame and around every
// world, and the editor hears them as Qt signals. Signals the engine stand-in has no hook for
// (node, property and material changes) are emitted by whoever changes those objects.
class EditorLogic : public QObject, public Korvane::EditorLogic
{
    Q_OBJECT

public:
    explicit EditorLogic(QObject *parent = nullptr);
    ~EditorLogic() override;

    void init() override;
    void shutdown() override;
    void update() override;
    void postUpdate() override;
    void worldInit() override;
    void worldShutdown() override;
    void worldSave() override;

    // The materials the editor reported as moved on disk, oldest first.
    const QList<Korvane::KGUID> &movedMaterials() const { return moved_materials_; }

public slots:
    // A material's file moved: the engine keeps the material under its GUID and only has to
    // look up its new path, which the stand-in notes.
    void onMaterialMoved(const Korvane::KGUID &guid);

signals:
    void onInit();
    void onUpdate();
    void onPostUpdate();
    void onClear();
    void onWorldInit();
    void onWorldShutdown();
    void onWorldSave();
    void onWorldSaved();
    void onNodeAdded(int id);
    void onNodeRemoved(int id);
    void onNodeRenamed(int id);
    void onNodeUpdated(int id);
    void onMaterialRemoved(const Korvane::KGUID &guid);
    void onPropertyAdded(const Korvane::KGUID &guid);
    void onPropertyRemoved(const Korvane::KGUID &guid);
    void onPropertyMoved(const Korvane::KGUID &guid);
    void onPropertyChanged(const Korvane::KGUID &guid);
    void onPropertyReplaced(const Korvane::KGUID &old_guid, const Korvane::KGUID &new_guid);
    void onPropertyReparented(const Korvane::KGUID &guid, const Korvane::KGUID &old_parent,
                              const Korvane::KGUID &new_parent);
    void onMaterialCompileShadersBegin();
    void onMaterialCompileShadersEnd();
    void onMaterialCompileShaders(Korvane::Ptr<Korvane::Material> material, int remaining);

private:
    QList<Korvane::KGUID> moved_materials_;
};
