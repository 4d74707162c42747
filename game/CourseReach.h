#pragma once

#include "game/Course.h"
#include "game/CourseFile.h"
#include "game/GameState.h"
#include "game/Player.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>

// Whether every ring of a course can be reached from the one before at full thrust.
//
// The flyer at top speed turns no tighter than tightestTurn: topSpeed (1.5 units a tick) over
// turnRate, the fastest turn a course may ask for: Player::turnRate (2 rad/s, the gamepad stick
// at full travel, about a brisk hand on the mouse) in radians a tick, which makes 45 units. A ring
// is flown through along its own Z axis (its yaw; level, pointing along the leg into it), and the
// flyer leaves the start along the start heading.
//
// A leg is reachable when the next ring lies outside the flyer's tightest turning circle as it
// leaves the last ring: turning as hard as it can toward the ring, it can then fly straight to it.
// Equivalently, the arc that leaves along the flyer's heading and meets the ring turns with a
// radius of tightestTurn or more. Since a ring is hit anywhere on its disc, the ring's centre may
// lie up to `allowance` (the ring's radius) inside that circle. The same must hold backwards, from
// the next ring along its own axis to the last, so that the flyer arrives facing the way the ring
// is turned; a ring turned across its legs fails there. A ring behind the flyer but outside that
// circle passes: a loop reaches it. What fails is the hairpin, a ring close beside or behind.
// The course reader can call check() beside its other checks of a file.
class CourseReach {
public:
    static constexpr double turnRate = Player::turnRate / GameState::ticksPerSecond;         // radians per tick
    static constexpr double tightestTurn = static_cast<double>(Player::topSpeed) / turnRate; // units
    static constexpr double allowance = ringRadius;                                          // units

    // How far `to` lies outside the tightest turning circle of a flyer at `from` heading along the
    // unit vector `heading`, less the allowance: negative when it cannot be reached.
    static double slack(glm::vec3 from, glm::vec3 heading, glm::vec3 to);

    // The least slack of any leg of the course, either way; positive when every ring is reachable.
    static double leastSlack(const Course& course);

    // The first leg that cannot be flown, described in one line ("ring 3 lies 5.20 units inside
    // the tightest turn from ring 2", rings counted from 0 in flying order); nothing when the
    // whole course can be flown.
    static std::optional<std::string> check(const Course& course);
};
