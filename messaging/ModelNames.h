#pragma once

// The names by which the game asks for a model and the renderer registers it: an actor's
// modelName and debugModelName, a ModelChange's modelName. A name the renderer does not have is
// reported and ignored, so both sides spell it from here.
namespace modelNames {

inline constexpr char pelorin[] = "pelorin";     // the flyer
inline constexpr char greyRing[] = "greyRing";   // a ring that is not the target
inline constexpr char greenRing[] = "greenRing"; // the ring to fly through next
inline constexpr char skydome[] = "skydome";
inline constexpr char ghost[] = "ghost"; // the best run's replay, drawn as the flyer, see-through
inline constexpr char cube[] = "cube";   // the wood crate
inline constexpr char sphere[] = "sphere";
inline constexpr char cylinderX[] = "cylinderX"; // debug cylinders, axis along x, y or z
inline constexpr char cylinderY[] = "cylinderY";
inline constexpr char cylinderZ[] = "cylinderZ";

} // namespace modelNames

// Size of the debug cylinders, which the game scales over its collision volumes.
inline constexpr float debugCylinderRadius = 1.0f;
inline constexpr float debugCylinderLength = 1.0f;
