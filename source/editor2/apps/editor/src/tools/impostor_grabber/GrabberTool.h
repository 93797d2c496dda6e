#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneVector.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace Impostors {

class MasterThread;
class SetupCameraThread;

// One impostor bake of one node, start to end: the camera fit, the master task that renders,
// saves and imports the maps, then a material that inherits an engine base material and uses
// them, and a grass (for a mesh clutter) or billboards node under the source, made, parented
// and selected in one undo step. Holds a background-update claim while a stage runs.
class GrabberTool : public QObject
{
    Q_OBJECT

public:
    enum Step
    {
        STEP_NEW = 0,
        STEP_READY = 1,
        STEP_GRABBING = 2,
        STEP_FINISHED = 3,
        // Memory ran out: nothing more runs, no material or node was made.
        STEP_FAILED = 4,
    };

    static constexpr int NUM_OUTPUTS = 14;

    // What the window sets before start().
    struct Params
    {
        Korvane::Ptr<Korvane::Node> source_node;
        // The node rendered: the source, or for a mesh clutter a static mesh made from it.
        Korvane::Ptr<Korvane::Node> grab_node;
        QString directory;
        // File name per task type; empty: not wanted.
        std::array<QString, NUM_OUTPUTS> outputs;
        int resolution = 0;
        int supersampling = 0;
        int numPhi = 0;
        int numTheta = 0;
        // Cell height / width.
        float aspect = 0.0f;
        int padding = 0;
    };

    // What the camera fit left.
    struct Camera
    {
        Korvane::Math::mat4 projection;
        Korvane::Vector<Korvane::Math::dmat4> modelviews;
        Korvane::Math::dvec3 centre;
        float distance = 0.0f;
        float fittedSize = 0.0f;
    };

    // What went wrong in a bake, for the window to tell.
    struct Outcome
    {
        // Maps whose file could not be written: nothing was imported for them.
        QStringList failedSaves;
        // No material (and so no node) could be made: its base, the base's asset or the copy.
        bool materialFailed = false;
        // Of a bake that memory stopped: the maps written and imported before it did.
        QStringList savedBeforeFailure;
    };

    explicit GrabberTool(QObject *parent);
    ~GrabberTool() override;

    void setNode(const Korvane::Ptr<Korvane::Node> &node);
    Params &params() { return params_; }
    const Params &params() const { return params_; }

    // False when the node has no usable bounds: nothing runs.
    bool start();
    // Stops the running stage (the camera fit or the master) and drops its claim.
    void cancel();

    Step step() const { return step_; }
    const Camera &camera() const { return camera_; }
    const std::array<Korvane::KGUID, NUM_OUTPUTS> &textures() const { return textures_; }
    const Outcome &outcome() const { return outcome_; }
    // The node and material made at the end; empty until then or when they could not be made.
    const Korvane::Ptr<Korvane::Node> &impostorNode() const { return impostor_node_; }
    const Korvane::Ptr<Korvane::Material> &material() const { return material_; }
    SetupCameraThread *setupTask() const { return setup_; }
    MasterThread *masterTask() const { return master_; }

    // The atlas of a resolution and the cell it holds numPhi x numTheta of.
    static void atlasGeometry(int resolution, int numPhi, int numTheta, float aspect, int *atlasWidth,
                              int *atlasHeight, int *cellWidth, int *cellHeight);
    // "vec3(%1,%2,%3)" with two decimals.
    static QString vec3Text(const Korvane::Math::vec3 &v);
    // The impostor node's name: the source's name + "_impostor", "???" for a nameless source.
    static QString impostorName(const Korvane::Ptr<Korvane::Node> &source);

signals:
    void progress(float v);
    void finished();
    // Memory ran out and the bake stopped (logged): the world is as it was, no material or node
    // was made; the outcome lists the maps already written.
    void failedOutOfMemory();

private:
    static Korvane::Ptr<Korvane::Node> makeGrabSource(const Korvane::Ptr<Korvane::Node> &node);
    void onCameraReady();
    void startGrab();
    void onGrabFinished();
    void onOutOfMemory();
    void createImpostorNode();
    Korvane::Ptr<Korvane::Node> createGrassImpostor();
    Korvane::Ptr<Korvane::Node> createBillboardsImpostor();
    Korvane::Ptr<Korvane::Material> createImpostorMaterial(const char *base, const QString &name);
    bool setMaterialTexture(const char *slot, const Korvane::KGUID &guid);
    void setMaterialFloat(const char *name, float value);
    void setMaterialVec3(const char *name, const Korvane::Math::vec3 &value);
    // The texture of the first present type of the two (-1: none), put into the slot.
    bool setTextureFrom(const char *slot, int first, int second = -1);
    bool present(int type) const { return textures_[size_t(type)].isValid(); }
    void claim();
    void disclaim();

    Step step_ = STEP_NEW;
    MasterThread *master_ = nullptr;
    SetupCameraThread *setup_ = nullptr;
    Params params_;
    Camera camera_;
    std::array<Korvane::KGUID, NUM_OUTPUTS> textures_;
    Outcome outcome_;
    Korvane::Ptr<Korvane::Node> impostor_node_;
    Korvane::Ptr<Korvane::Material> material_;
    bool claimed_ = false;
};

} // namespace Impostors
