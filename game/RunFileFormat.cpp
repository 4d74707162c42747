/*
 * Packs a transform into one tick's twelve floats and unpacks them with the same indexing, so
 * position and rotation come back unchanged while scale is dropped.
 */
#include "game/RunFileFormat.h"

#include <glm/mat3x3.hpp>

namespace runFileFormat {

TickFloats tickFloats(const Transform& place)
{
    TickFloats floats{};
    for (int axis = 0; axis < 3; ++axis)
        floats[static_cast<std::size_t>(axis)] = place.position[axis];
    // Column by column after the position: column 2, row 1 goes to 3 + 6 + 1 = 10.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            floats[static_cast<std::size_t>(3 + 3 * column + row)] = place.rotation[column][row];
    return floats;
}

Transform tickTransform(const TickFloats& floats)
{
    glm::mat3 rotation;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            rotation[column][row] = floats[static_cast<std::size_t>(3 + 3 * column + row)];
    return Transform{glm::mat4{rotation}, glm::vec3{floats[0], floats[1], floats[2]}, glm::vec3{1.0f}};
}

} // namespace runFileFormat
