#pragma once

#include <cstdint>
#include <string>

// Asks the renderer to drop one actor's instance of one model.
struct ModelChange {
    std::int32_t actorId = 0;
    std::string modelName;
};
