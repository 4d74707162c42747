/*
 * Both functions rescale travel through one dead-zone ramp; the stick then squares the result,
 * while the trigger leaves it linear.
 */
#include "app/GamepadResponse.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

// From 0 at the dead zone's edge to 1 at full travel.
double beyondDeadzone(double travel, double deadzone)
{
    return std::clamp((travel - deadzone) / (1.0 - deadzone), 0.0, 1.0);
}

} // namespace

glm::dvec2 stickResponse(glm::dvec2 stick, double deadzone)
{
    const double travel = glm::length(stick);
    if (travel <= deadzone || travel == 0.0)
        return glm::dvec2{0.0};
    const double response = beyondDeadzone(travel, deadzone);
    // With a dead zone of 0.2, travel 0.6 gives response 0.5 and a result of length 0.25.
    return stick / travel * (response * response);
}

double triggerAmount(double axis, double deadzone)
{
    return beyondDeadzone((axis + 1.0) / 2.0, deadzone);
}
