#pragma once

#include <glm/vec3.hpp>

#include "Image.h"

namespace assetgen {

// Unit vector from the dome's centre towards the middle of the painted sun.
glm::vec3 sunDirection();

// Sky colour seen along a unit direction of the dome's model space: blue sky with clouds and the
// sun above the horizon, hazy sea below it.
glm::vec3 skyColour(glm::vec3 direction);

// Equirectangular picture of skyColour: column x shows longitude u = (x + 0.5) / width and row y
// latitude v = 1 - (y + 0.5) / height through skyDirection, so the top row is the sky's top pole.
// Being a function of direction, the picture runs on seamlessly from its right edge to its left.
Image makeSkyTexture(int width = 2048, int height = 1024);

} // namespace assetgen
