#pragma once

// The names under which the renderer files its built-in materials in its material registry.
// Imported models file the textures made for them under their file's stem instead.
namespace materialNames {

inline constexpr char grey[] = "greyMat";    // flat colours: the rings
inline constexpr char green[] = "greenMat";  // the target ring, bright enough to bloom
inline constexpr char red[] = "redMat";      // the sphere and the debug cylinders
inline constexpr char skydome[] = "skydome"; // the sky's texture, lit by ambient light only

} // namespace materialNames
