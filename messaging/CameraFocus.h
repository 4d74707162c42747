#pragma once

// A camera transform on the bus is the point looked at, turned as the camera looks (+z forward,
// -x right): the eye sits this far behind it along its forward axis. The renderer's view and the
// sound's listener both stand there.
inline constexpr float eyeBehindFocus = 1.0f;
