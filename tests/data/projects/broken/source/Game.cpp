// Broken sample's game code: names assets by path in string literals.

namespace broken {

// Both files of this name are loaded, from whichever folder the level picks.
const char *const SharedMaterial = "wood.mat";
const char *const UnicodeMaterial = "unicode/木材_é.mat";

} // namespace broken
