#pragma once

// Small Wavefront files written into a temp directory by the import tests.
namespace obj {

// One triangle in the z = 0 plane facing +z, with texture coordinates and its normal.
inline constexpr const char* triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                        "vt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
                                        "f 1/1/1 2/2/1 3/3/1\n";

// The same triangle without texture coordinates or normals.
inline constexpr const char* bareTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

// Three objects, each one triangle, the i-th between x = 10 i and x = 10 i + 1.
inline constexpr const char* threeObjects = "o first\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"
                                            "o second\nv 10 0 0\nv 11 0 0\nv 10 1 0\nf 4 5 6\n"
                                            "o third\nv 20 0 0\nv 21 0 0\nv 20 1 0\nf 7 8 9\n";

// Points only: Assimp makes no normals for it.
inline constexpr const char* points = "v 0 0 0\nv 1 0 0\nv 0 1 0\np 1 2 3\n";

// A face naming a vertex that does not exist.
inline constexpr const char* badIndex = "v 0 0 0\nv 1 0 0\nf 1 2 7\n";

} // namespace obj
