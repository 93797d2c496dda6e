// Showcase game code: what the game loads by name rather than through a world.
// A build keeps these files because they are named here.

namespace showcase {

// Overlay drawn over the HUD while the camera flies along its track.
const char *const OverlayTexture = "textures/stripes.png";
// Physics parameters shared by every crate spawned at run time.
const char *const CratePhysicsProperty = "crate_physics";

} // namespace showcase
