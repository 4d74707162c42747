#pragma once

#include "render/resources/MeshData.h"

// Generated shapes centred on the origin, counter-clockwise seen from outside, with normals and
// texture coordinates. Radii must be positive, extents non-negative.

// 24 vertices (four per face: front, back, right, left, top, bottom), 36 indices.
MeshData createCubeGeometry(float width, float height, float depth);

// 12 azimuth segments by 12 polar bands: 169 vertices, 792 indices.
MeshData createSphereGeometry(float radius);

// Axis along y, 12 segments, capped: 54 vertices, 144 indices.
MeshData createCylinderGeometry(float height, float radius);

// The y-axis cylinder turned +90 degrees about z, so its axis lies along x.
MeshData createCylinderXGeometry(float height, float radius);

// The y-axis cylinder turned +90 degrees about x, so its axis lies along z.
MeshData createCylinderZGeometry(float height, float radius);
